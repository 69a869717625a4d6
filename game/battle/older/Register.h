#pragma once
// Component types of the older battle units (ChiSo, their attackers, skill
// objects and the older boss); called by the battle library's Register.

namespace engine {
class Registry;
}

namespace game::battle::older {

void Register(engine::Registry& registry);

}  // namespace game::battle::older
