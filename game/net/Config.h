#pragma once
// Configuration values the game receives from the app at start-up, before
// the first scene loads. Some of them are secret: never log or show them.
//
//   game::Configure({.requestKeyBase = cfg.requestKeyBase,
//                    .requestIvBase = cfg.requestIvBase});

#include <string>

namespace game {

struct Config {
  // Bases of the request cipher's key (22 printable ASCII characters) and
  // initialisation vector (6); they must equal the game server's.
  std::string requestKeyBase;
  std::string requestIvBase;
};

// Takes the values into the game (AesEncryption's bases). Returns false, and
// logs which value is unfit (never the value itself), when a base has the
// wrong length or characters; the values are taken all the same, and
// requests then fail as transport failures.
bool Configure(const Config& config);

// The values last given to Configure.
const Config& CurrentConfig();

}  // namespace game
