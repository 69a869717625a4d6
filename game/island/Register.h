#pragma once
// The island subsystem's component types, by name.

namespace engine {
class Registry;
}

namespace game::island {

void Register(engine::Registry& registry);

}  // namespace game::island
