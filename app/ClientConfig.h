#pragma once
// The client's configuration values (config/client.json): server hosts,
// scheme, cipher bases and other values the game reads at start-up.
// Secret values are held here and handed to the game; never log them.

#include <optional>
#include <string>

namespace app {

struct ClientConfig {
  std::string scheme;               // "https" for players; "http" for the local server
  std::string signInHost;           // host[:port] of the sign-in server
  std::string caFile;               // extra CA bundle for TLS (empty: system store)
  std::string clientVersion;        // sent with the game-server login
  std::string requestKeyBase;       // 22 printable ASCII characters (secret)
  std::string requestIvBase;        // 6 printable ASCII characters (secret)
  std::string credentialPassphrase; // pass phrase of the stored credentials (secret)
  std::string adminId;              // administrator account id
  std::string rewardedAdUnitId;     // rewarded advertisement unit
  std::string interstitialAdUnitId; // interstitial advertisement unit
  std::string replayHost;           // host of the replay upload
  // Time limits of the transfers, whole numbers from 1 (a missing key keeps
  // the default): sign-in, plain and road requests, then package and
  // picture downloads (no total there, but a floor on the speed).
  long requestConnectTimeoutMs = 10000;
  long requestTimeoutMs = 20000;
  long downloadConnectTimeoutMs = 10000;
  long downloadLowSpeedBytesPerSecond = 1024;
  long downloadLowSpeedSeconds = 20;
};

struct ConfigResult {
  std::optional<ClientConfig> config;
  std::string error;  // one line naming the file and the fault
};

ConfigResult LoadClientConfig(const std::string& path);
ConfigResult ParseClientConfig(const std::string& text, const std::string& name);

}  // namespace app
