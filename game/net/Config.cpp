/*
 * Keeps one process-wide copy of the configuration and passes parts of it on. Configure stores it,
 * hands the cipher bases to AesEncryption and the scheme to Session, then checks the bases;
 * ApplyTimeLimits later reads the stored copy. Until Configure runs, the limits are the defaults
 * of TimeLimits.
 */
#include "game/net/Config.h"

#include "engine/http/IHttpClient.h"
#include "game/net/AesEncryption.h"
#include "game/net/Session.h"
#include "game/net/debug.h"

namespace game {
namespace {

Config g_config;

bool PrintableAscii(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

bool Configure(const Config& config) {
  g_config = config;
  AesEncryption::Keyyy = config.requestKeyBase;
  AesEncryption::IVvvv = config.requestIvBase;
  if (!config.scheme.empty()) Session::http = config.scheme;
  // Both bases are checked before returning, so one run logs each unfit value.
  bool ok = true;
  if (!PrintableAscii(config.requestKeyBase, 22)) {
    debug::LogError("configuration: the request key base must be 22 printable ASCII characters");
    ok = false;
  }
  if (!PrintableAscii(config.requestIvBase, 6)) {
    debug::LogError("configuration: the request IV base must be 6 printable ASCII characters");
    ok = false;
  }
  return ok;
}

const Config& CurrentConfig() {
  return g_config;
}

void ApplyTimeLimits(engine::HttpRequest& request, TransferKind kind) {
  const TimeLimits& t = g_config.timeLimits;
  if (kind == TransferKind::Request) {
    request.connectTimeout = t.requestConnect;
    request.timeout = t.requestTotal;
  } else {
    // request.timeout is left as it came: a download is limited by its speed, not by how long it
    // takes.
    request.connectTimeout = t.downloadConnect;
    request.lowSpeedBytesPerSecond = t.downloadLowSpeedBytesPerSecond;
    request.lowSpeedTime = t.downloadLowSpeedTime;
  }
}

}  // namespace game
