#pragma once
// Component types of the battle modes library.

namespace engine {
class Registry;
}

namespace game::modes {

void Register(engine::Registry& registry);

}  // namespace game::modes
