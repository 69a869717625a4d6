/*
 * Publishes the holder as ins on Awake and derives the cipher strings on demand: each call reads
 * the counter and the token afresh, so neither string is cached here.
 */
#include "game/net/LoginFacebook.h"

#include "game/net/AesEncryption.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

int CurrentCounter() {
  NetworkManager* nm = NetworkManager::ins.Get();
  return nm ? nm->solanrequest : 0;
}

}  // namespace

void LoginFacebook::Reflect(engine::Reflector<LoginFacebook>& r) {
  r.Field("ServerChinh", &LoginFacebook::ServerChinh);
}

void LoginFacebook::Awake() {
  ins = this;
}

std::string LoginFacebook::keyAes() {
  return AesEncryption::KeyFor(CurrentCounter(), token);
}

std::string LoginFacebook::IVAes() {
  return AesEncryption::IvFor(CurrentCounter(), token);
}

}  // namespace game
