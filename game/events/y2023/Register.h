#pragma once
// Component types of the 2023 events library.

namespace engine {
class Registry;
}

namespace game::events::y2023 {

void Register(engine::Registry& registry);

}  // namespace game::events::y2023
