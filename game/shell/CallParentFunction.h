#pragma once
// CallParentFunction: lets an animation reach the screen's code. Its
// animation events call CallOfName(name), which runs that method on every
// component of the parent object that registered it as a bindable method
// (reflection); a name none of them registered is logged and ignored.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class CallParentFunction : public engine::Component {
 public:
  static void Reflect(engine::Reflector<CallParentFunction>& r);

  // Returns how many components ran it.
  int CallOfName(const std::string& functionName);
};

}  // namespace game
