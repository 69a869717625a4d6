#pragma once
// ThuyenThucAn: the food boat of the game scene, on the main camera object
// beside CrGame. The boat's flights, food choice and upgrades come with the
// islands; this is the component the scene and the shell refer to, with
// the feeding-reward pop-up that the older island dragons show.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ThuyenThucAn : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThuyenThucAn>& r) {
    r.Field("ObjThuongAn", &ThuyenThucAn::ObjThuongAn);
  }

  // The feeding-reward pop-up copied above a dragon that ate (child 0 the
  // player's experience, child 1 the dragon's), kept hidden.
  engine::Ref<engine::SceneObject> ObjThuongAn;
};

}  // namespace game
