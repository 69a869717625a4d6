#pragma once
// Component types of the battle engine library.

namespace engine {
class Registry;
}

namespace game::battle {

void Register(engine::Registry& registry);

}  // namespace game::battle
