#pragma once
// The game shell's component types, by name.

namespace engine {
class Registry;
}

namespace game::shell {

void Register(engine::Registry& registry);

}  // namespace game::shell
