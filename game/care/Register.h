#pragma once
// Component types of the dragon care library.

namespace engine {
class Registry;
}

namespace game::care {

void Register(engine::Registry& registry);

}  // namespace game::care
