#pragma once
// Configuration values the game receives from the app at start-up, before
// the first scene loads. Some of them are secret: never log or show them.
//
//   game::Configure({.requestKeyBase = cfg.requestKeyBase,
//                    .requestIvBase = cfg.requestIvBase,
//                    .credentialPassphrase = cfg.credentialPassphrase, ...});

#include <string>

namespace game {

struct Config {
  // Bases of the request cipher's key (22 printable ASCII characters) and
  // initialisation vector (6); they must equal the game server's.
  std::string requestKeyBase;
  std::string requestIvBase;
  // Pass phrase of the stored credentials (secret). Every write and read of
  // the enciphered account keys uses it; without it nothing is stored.
  std::string credentialPassphrase;
  // Account id for which the sign-in screen shows its administrator control.
  std::string adminId;
  // The application's version, sent with every login.
  std::string clientVersion;
  // Scheme of every server address ("https"; "http" for the local server)
  // and host[:port] of the main server. Empty: the sign-in holder keeps its
  // built-in scheme and its scene value.
  std::string scheme;
  std::string signInHost;
};

// Takes the values into the game (AesEncryption's bases, the scheme of
// Session::http when one is given). Returns false, and
// logs which value is unfit (never the value itself), when a base has the
// wrong length or characters; the values are taken all the same, and
// requests then fail as transport failures.
bool Configure(const Config& config);

// The values last given to Configure.
const Config& CurrentConfig();

}  // namespace game
