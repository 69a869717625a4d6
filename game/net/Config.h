#pragma once
// Configuration values the game receives from the app at start-up, before
// the first scene loads. Some of them are secret: never log or show them.
//
//   game::Configure({.requestKeyBase = cfg.requestKeyBase,
//                    .requestIvBase = cfg.requestIvBase,
//                    .credentialPassphrase = cfg.credentialPassphrase, ...});

#include <chrono>
#include <string>

namespace engine {
struct HttpRequest;
}

namespace game {

// Time limits of the game's transfers. A transfer that runs into one is a
// transport failure, exactly like a refused connection.
struct TimeLimits {
  // Sign-in, plain and road requests: connection set-up and the whole transfer.
  std::chrono::milliseconds requestConnect{10000};
  std::chrono::milliseconds requestTotal{20000};
  // Package and picture downloads: connection set-up, then no total but a
  // floor on the speed (fewer bytes a second than this for that long fails).
  std::chrono::milliseconds downloadConnect{10000};
  long downloadLowSpeedBytesPerSecond = 1024;
  std::chrono::seconds downloadLowSpeedTime{20};
};

// What a transfer is, for its time limits.
enum class TransferKind { Request, Download };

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
  // Advertisement unit ids of the game's advertising account.
  std::string rewardedAdUnitId;
  std::string interstitialAdUnitId;
  // host[:port] of the replay upload server.
  std::string replayHost;
  TimeLimits timeLimits;
};

// Takes the values into the game (AesEncryption's bases, the scheme of
// Session::http when one is given). Returns false, and
// logs which value is unfit (never the value itself), when a base has the
// wrong length or characters; the values are taken all the same, and
// requests then fail as transport failures.
bool Configure(const Config& config);

// The values last given to Configure.
const Config& CurrentConfig();

// Puts the configured limits of `kind` on `request`.
void ApplyTimeLimits(engine::HttpRequest& request, TransferKind kind);

}  // namespace game
