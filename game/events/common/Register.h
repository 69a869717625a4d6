#pragma once
// Component types of the event framework library.

namespace engine {
class Registry;
}

namespace game::events::common {

void Register(engine::Registry& registry);

}  // namespace game::events::common
