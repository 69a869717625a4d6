#pragma once
namespace engine {
class Registry;
}
namespace game::login {
// Registers the login answer ("LoginSuccess") on NetworkManager::Ops().
void Register(engine::Registry& registry);
}  // namespace game::login
