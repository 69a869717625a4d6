#pragma once
// Component types of the transport library.

namespace engine {
class Registry;
}

namespace game::net {

void Register(engine::Registry& registry);

}  // namespace game::net
