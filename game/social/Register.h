#pragma once
// Component types of the social, rewards and tutorial library.

namespace engine {
class Registry;
}

namespace game::social {

void Register(engine::Registry& registry);

}  // namespace game::social
