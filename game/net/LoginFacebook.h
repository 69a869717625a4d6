#pragma once
// LoginFacebook: the sign-in holder. It lives on the scene object
// "facebookManager" of the sign-in scene for the whole run and holds the
// player's session: the account id, the chosen game server, the scheme of
// every server address and the game-server login token. This header holds
// what the request road and the push channel read; the sign-in screen
// itself comes with the sign-in feature.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class LoginFacebook : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LoginFacebook>& r);

  // The current holder, set when it is created.
  static inline engine::Ref<LoginFacebook> ins;
  // Token of the game-server login; held in memory only, never logged or stored.
  static inline std::string token;
  // Scheme of every server address.
  static inline std::string http = "https";
  // Display name of the chosen game server.
  static inline std::string thisServer;

  // Account id of the signed-in player.
  std::string id;
  // The chosen game server, host and port joined by a colon.
  std::string NameServer;
  // Host of the main server; a value of the scene object.
  std::string ServerChinh;

  // Key and IV strings of the request cipher for the current channel
  // manager's counter (0 when there is none) and the token.
  static std::string keyAes();
  static std::string IVAes();

 protected:
  void Awake() override;
};

}  // namespace game
