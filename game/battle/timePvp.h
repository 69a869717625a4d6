#pragma once
// The battle clock on the battle screen's clock text. Its countdown comes
// with the towers; the stage switches it on when a set-up arrives.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class timePvp : public engine::Component {
 public:
  static void Reflect(engine::Reflector<timePvp>& r) {}
};

}  // namespace game
