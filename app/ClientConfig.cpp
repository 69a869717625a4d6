#include "app/ClientConfig.h"

#include <cstdint>
#include <limits>

#include "app/Startup.h"
#include "engine/json/Json.h"

namespace app {
namespace {

bool PrintableAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

ConfigResult ParseClientConfig(const std::string& text, const std::string& name) {
  engine::Result<engine::json::JsonValue> parsed = engine::json::Parse(text);
  if (!parsed) return {std::nullopt, name + ": " + parsed.error()};
  const engine::json::JsonValue& j = *parsed;
  if (!j.IsObject()) return {std::nullopt, name + ": the top level must be an object"};

  ClientConfig c;
  std::string err;
  auto str = [&](const char* key, std::string& out, bool required) {
    if (!err.empty()) return;
    const engine::json::JsonValue* v = j.Find(key);
    if (!v) {
      if (required) err = name + ": missing \"" + key + "\"";
      return;
    }
    if (!v->IsString()) {
      err = name + ": \"" + key + "\" must be a string";
      return;
    }
    out = std::string(v->Str());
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
  str("replayHost", c.replayHost, false);
  auto count = [&](const char* key, long& out) {
    if (!err.empty()) return;
    const engine::json::JsonValue* v = j.Find(key);
    if (!v) return;
    // A whole number reads as an Int, or as an Unsigned when it is not negative.
    using Kind = engine::json::JsonValue::Kind;
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long n = 0;
    if (v->kind() == Kind::Int) {
      n = v->Int();
    } else if (v->kind() == Kind::Unsigned && v->Unsigned() <= static_cast<std::uint64_t>(kMax)) {
      n = static_cast<long long>(v->Unsigned());
    }
    if (n < 1 || n > kMax) {
      err = name + ": \"" + key + "\" must be a whole number from 1";
      return;
    }
    out = static_cast<long>(n);
  };
  count("requestConnectTimeoutMs", c.requestConnectTimeoutMs);
  count("requestTimeoutMs", c.requestTimeoutMs);
  count("downloadConnectTimeoutMs", c.downloadConnectTimeoutMs);
  count("downloadLowSpeedBytesPerSecond", c.downloadLowSpeedBytesPerSecond);
  count("downloadLowSpeedSeconds", c.downloadLowSpeedSeconds);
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
