#pragma once
// Session: the signed-in session as the transport reads it. The sign-in
// holder (a component of a later library) implements it and makes itself
// the current one when it is created; the request roads, the push channel
// and the request cipher read the account id, the server hosts, the scheme
// and the token through it.
//
// The token is held in memory only: never log it or store it.

#include <string>


namespace game {

class Session {
 public:
  // Token of the game-server login.
  static inline std::string token;
  // Scheme of every server address.
  static inline std::string http = "https";

  // Key and IV strings of the request cipher for the current channel
  // manager's counter (0 when there is none) and the token.
  static std::string keyAes();
  static std::string IVAes();

  // The current holder (Link<Session>), or null once it is gone or before
  // one was made.
  static Session* Current();

  // Account id of the signed-in player.
  virtual const std::string& AccountId() const = 0;
  // Host of the main server (sign-in, account service, news board).
  virtual const std::string& MainServerHost() const = 0;
  // The chosen game server, host and port joined by a colon.
  virtual const std::string& GameServerHost() const = 0;

 protected:
  Session() = default;
  Session(const Session&) = default;
  Session& operator=(const Session&) = default;
  virtual ~Session() = default;
};

}  // namespace game
