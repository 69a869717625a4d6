#pragma once

namespace engine {
class Registry;
}

namespace game::events::earlier {

// Adds the earlier event screens' component types.
void Register(engine::Registry& registry);

}  // namespace game::events::earlier
