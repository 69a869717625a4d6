#pragma once
// ThuyenThucAn: the food boat of the game scene, on the main camera object
// beside CrGame. The boat's flights, food choice and upgrades come with the
// islands; this is the component the scene and the shell refer to.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ThuyenThucAn : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThuyenThucAn>& r) {}
};

}  // namespace game
