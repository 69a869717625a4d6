#pragma once
// Component types of the 2024 events library.

namespace engine {
class Registry;
}

namespace game::events::y2024 {

void Register(engine::Registry& registry);

}  // namespace game::events::y2024
