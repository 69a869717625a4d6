/*
 * Turns the JSON text of the client configuration into a checked ClientConfig, or into a one-line
 * error that begins with the source's name. Loading reads the file and hands its text to parsing,
 * with the path as that name. Parsing copies the known keys through two helpers that share one
 * error string, then checks the values that have a fixed form. Keys it does not know are ignored.
 */
#include "app/ClientConfig.h"

#include <cstdint>
#include <limits>

#include "app/Startup.h"
#include "engine/json/Json.h"
#include "engine/json/Read.h"

namespace app {
namespace {

// Accepts 0x20 (space) to 0x7e (~), so any byte of a multi-byte UTF-8 character fails. An empty
// string passes; the callers check the length first.
bool PrintableAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

ConfigResult ParseClientConfig(const std::string& text, const std::string& name) {
  namespace json = engine::json;
  // A parse error names only the place, never the text there.
  const engine::Result<json::JsonValue> parsed = json::Parse(text);
  if (!parsed) return {std::nullopt, name + ": " + parsed.error()};
  const json::JsonValue& j = *parsed;
  if (!j.IsObject()) return {std::nullopt, name + ": the top level must be an object"};

  ClientConfig c;
  std::string err;
  // The first fault wins: once err is set, later calls return at once. A missing optional key
  // leaves out as it was, but a key that is present must hold a string, even an optional one.
  auto str = [&](const char* key, std::string& out, bool required) {
    if (!err.empty()) return;
    const json::JsonValue* it = j.Find(key);
    if (!it) {
      if (required) err = name + ": missing \"" + key + "\"";
      return;
    }
    if (!it->IsString()) {
      err = name + ": \"" + key + "\" must be a string";
      return;
    }
    out = std::string(it->Str());
  };
  str("scheme", c.scheme, true);
  str("signInHost", c.signInHost, true);
  str("caFile", c.caFile, false);
  str("clientVersion", c.clientVersion, false);
  str("requestKeyBase", c.requestKeyBase, true);
  str("requestIvBase", c.requestIvBase, true);
  str("credentialPassphrase", c.credentialPassphrase, true);
  str("adminId", c.adminId, false);
  str("rewardedAdUnitId", c.rewardedAdUnitId, false);
  str("interstitialAdUnitId", c.interstitialAdUnitId, false);
  str("replayHost", c.replayHost, false);
  auto count = [&](const char* key, long& out) {
    if (!err.empty()) return;
    const json::JsonValue* it = j.Find(key);
    if (!it) return;
    // The upper limit lets the value fit a long even where long has 32 bits. 0 is refused, and a
    // missing key has already returned above with its default kept.
    const std::optional<std::int64_t> n = json::WholeNumber(*it);
    if (!n || *n < 1 || *n > std::numeric_limits<int>::max()) {
      err = name + ": \"" + key + "\" must be a whole number from 1";
      return;
    }
    out = static_cast<long>(*n);
  };
  count("requestConnectTimeoutMs", c.requestConnectTimeoutMs);
  count("requestTimeoutMs", c.requestTimeoutMs);
  count("downloadConnectTimeoutMs", c.downloadConnectTimeoutMs);
  count("downloadLowSpeedBytesPerSecond", c.downloadLowSpeedBytesPerSecond);
  count("downloadLowSpeedSeconds", c.downloadLowSpeedSeconds);
  // This has to come before the checks below: a missing "scheme" leaves an empty string, which
  // would otherwise be reported as a wrong scheme.
  if (!err.empty()) return {std::nullopt, err};

  if (c.scheme != "http" && c.scheme != "https") {
    return {std::nullopt, name + ": \"scheme\" must be \"http\" or \"https\""};
  }
  if (c.signInHost.empty()) return {std::nullopt, name + ": \"signInHost\" is empty"};
  // Lengths only: the values themselves are secret and never echoed.
  if (c.requestKeyBase.size() != 22 || !PrintableAscii(c.requestKeyBase)) {
    return {std::nullopt, name + ": \"requestKeyBase\" must be 22 printable ASCII characters"};
  }
  if (c.requestIvBase.size() != 6 || !PrintableAscii(c.requestIvBase)) {
    return {std::nullopt, name + ": \"requestIvBase\" must be 6 printable ASCII characters"};
  }
  if (c.credentialPassphrase.empty()) {
    return {std::nullopt, name + ": \"credentialPassphrase\" is empty"};
  }
  return {c, {}};
}

ConfigResult LoadClientConfig(const std::string& path) {
  std::string why;
  std::optional<std::string> text = ReadWholeFile(path, &why);
  if (!text) return {std::nullopt, path + ": cannot be read: " + why};
  return ParseClientConfig(*text, path);
}

}  // namespace app
