#pragma once
// One reel of the dragon wheel. The "Info" push writes the won cell; the
// spinning itself (scroll content, the won picture) comes with the
// user-interface controls.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuayRong>& r) {
    r.Field("RongQuayDuoc", &QuayRong::RongQuayDuoc);
  }

  // The reel cell showing the won dragon.
  engine::Ref<engine::SceneObject> RongQuayDuoc;
};

}  // namespace game
