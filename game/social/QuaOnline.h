#pragma once
// The online-time gift menu (menu "MenuNhanQuaOnline"): its slots. The
// amounts text and the claim come with the user-interface controls.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuaOnline : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaOnline>& r) { r.Field("imgQua", &QuaOnline::imgQua); }

  // 12 gift slots: child 0 the picture, child 1 the claimable highlight,
  // child 2 the claimed mark.
  engine::Ref<engine::SceneObject> imgQua;
};

}  // namespace game
