#pragma once
// Component types of the connection and sign-in library.

namespace engine {
class Registry;
}

namespace game::net {

void Register(engine::Registry& registry);

}  // namespace game::net
