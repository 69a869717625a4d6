/*
 * Calls methods and sets fields by name through a component's type information. Both functions
 * refuse a null component or one without type information, then pass the engine's status back as a
 * bool, so a caller that ignores the result still leaves a warning in the log.
 */
#include "game/shell/Reflected.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/debug.h"

namespace game {

bool CallReflected(engine::Component* target, std::string_view method, const engine::Value& arg) {
  if (target == nullptr || target->typeInfo() == nullptr) {
    debug::LogWarning("no component to call " + std::string(method) + " on");
    return false;
  }
  engine::ReflectStatus status = target->typeInfo()->Call(*target, method, arg);
  // The status message is logged as it comes, without the component's name added here.
  if (!status) debug::LogWarning(status.message);
  return status.ok();
}

bool SetReflected(engine::Component* target, std::string_view field, const engine::Value& value) {
  if (target == nullptr || target->typeInfo() == nullptr) {
    debug::LogWarning("no component to set " + std::string(field) + " on");
    return false;
  }
  engine::ReflectStatus status = target->typeInfo()->SetField(*target, field, value);
  if (!status) debug::LogWarning(status.message);
  return status.ok();
}

}  // namespace game
