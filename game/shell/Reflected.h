#pragma once
// Calls of reflected methods by name on components the shell holds only as
// engine::Component (types of later libraries).

#include <string_view>

#include "engine/data/reflection/Value.h"

namespace engine {
class Component;
}

namespace game {

// Calls `method` of `target` with `arg`; a null target, or a method the
// type did not register, is logged and nothing runs. True when it ran.
bool CallReflected(engine::Component* target, std::string_view method, const engine::Value& arg = {});
// Sets the reflected field `field` of `target`; failures are logged as
// above. True when it was set.
bool SetReflected(engine::Component* target, std::string_view field, const engine::Value& value);

}  // namespace game
