#pragma once
// Component types of the mid-autumn and birthday events library.

namespace engine {
class Registry;
}

namespace game::events::autumn_birthday {

void Register(engine::Registry& registry);

}  // namespace game::events::autumn_birthday
