/*
 * Derives the request cipher's key and IV strings from the same two inputs, the channel manager's
 * counter and the login token, and finds the current session and game screen through Link. Neither
 * string is cached, so a changed token or counter shows in the next call.
 */
#include "game/net/Session.h"

#include "game/net/AesEncryption.h"
#include "game/net/GameScreen.h"
#include "game/net/Link.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

int CurrentCounter() {
  NetworkManager* nm = NetworkManager::ins.Get();
  return nm ? nm->solanrequest : 0;
}

}  // namespace

std::string Session::keyAes() {
  return AesEncryption::KeyFor(CurrentCounter(), token);
}

std::string Session::IVAes() {
  return AesEncryption::IvFor(CurrentCounter(), token);
}

Session* Session::Current() {
  return Link<Session>::Get();
}

GameScreen* GameScreen::Current() {
  return Link<GameScreen>::Get();
}

}  // namespace game
