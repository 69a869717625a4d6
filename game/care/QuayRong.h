#pragma once
// One reel of the dragon wheel: the won cell and picture that the "Info"
// push writes. The spinning itself comes with dragon care (it flies the won
// picture with the shell's flying reward).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuayRong>& r) {
    r.Field("RongQuayDuoc", &QuayRong::RongQuayDuoc).Field("imgRongQuay", &QuayRong::imgRongQuay);
  }

  // The reel cell showing the won dragon.
  engine::Ref<engine::SceneObject> RongQuayDuoc;
  // That cell's picture.
  engine::Ref<engine::Image> imgRongQuay;
};

}  // namespace game
