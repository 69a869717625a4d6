#pragma once
// Component types of the flower-garden and enchanted-forest events library.

namespace engine {
class Registry;
}

namespace game::events::garden_forest {

void Register(engine::Registry& registry);

}  // namespace game::events::garden_forest
