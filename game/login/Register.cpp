/*
 * Enters LoginSuccess in the network operation table under its own name, passing the push event
 * through.
 */
#include "game/login/Register.h"

#include "game/login/LoginSnapshot.h"
#include "game/net/NetworkManager.h"

namespace game::login {

void Register(engine::Registry&) {
  NetworkManager::Ops().Set("LoginSuccess",
                            Operations::WithEvent([](const PushEvent& e) { LoginSuccess(e); }));
}

}  // namespace game::login
