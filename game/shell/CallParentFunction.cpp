/*
 * Forwards a method name, without an argument, to the components of the parent object and reports
 * how many ran it.
 */
#include "game/shell/CallParentFunction.h"

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"

namespace game {

void CallParentFunction::Reflect(engine::Reflector<CallParentFunction>& r) {
  r.Method("CallOfName", &CallParentFunction::CallOfName);
}

int CallParentFunction::CallOfName(const std::string& functionName) {
  engine::SceneObject* parent = sceneObject()->parent();
  // Without a parent the result is also 0, but no warning is logged.
  if (parent == nullptr) return 0;
  const int called = parent->SendMessage(functionName, engine::Value(), false);
  if (called == 0) {
    debug::LogWarning("CallParentFunction: no component of \"" + parent->name() + "\" has \"" +
                      functionName + "\"; ignored");
  }
  return called;
}

}  // namespace game
