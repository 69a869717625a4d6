#pragma once
// The sign-in screens' component types, by name, and the operations they
// offer the shell (signing out).

namespace engine {
class Registry;
}

namespace game::signin {

void Register(engine::Registry& registry);

}  // namespace game::signin
