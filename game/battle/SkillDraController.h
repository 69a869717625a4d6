#pragma once
// The base of a fighter's skill objects: what runs when the object lands.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class SkillDraController : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SkillDraController>& r) {}
  // The hit callback: run in order when the object lands; empty means it
  // lands without a hit.
  std::vector<std::function<void()>> skillmoveok;
};

}  // namespace game
