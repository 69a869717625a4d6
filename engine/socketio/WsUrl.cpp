#include "engine/socketio/WsUrl.h"

#include <charconv>

namespace engine::socketio {

// The parser stores an IPv6 host without brackets; they are put back here to keep the port apart,
// so ::1 with port 80 reads [::1]:80.
std::string WsUrl::Where() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

Result<WsUrl> ParseWsUrl(std::string_view url) {
  using R = Result<WsUrl>;
  WsUrl out;
  if (url.starts_with("wss://")) {
    out.secure = true;
    url.remove_prefix(6);
  } else if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else {
    return R::Fail("address is not ws:// or wss://");
  }
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      return R::Fail("address holds spaces or control characters");
    }
  }
  const std::size_t slash = url.find_first_of("/?#");
  std::string_view authority = url.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : url.substr(slash);
  if (authority.find('@') != std::string_view::npos) return R::Fail("address holds credentials");

  std::string_view portText;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return R::Fail("unterminated IPv6 address");
    out.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return R::Fail("bad text after the IPv6 address");
      portText = after.substr(1);
    }
  } else {
    const std::size_t colon = authority.rfind(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (out.host.empty()) return R::Fail("address has no host");
  // A bare trailing colon, as in "host:", gets the default port too.
  if (portText.empty()) {
    out.port = out.secure ? 443 : 80;
  } else {
    unsigned value = 0;
    const auto [end, ec] =
        std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The end check refuses trailing text such as "80x", and an overflowing number sets ec.
    if (ec != std::errc() || end != portText.data() + portText.size() || value == 0 ||
        value > 65535) {
      return R::Fail("bad port");
    }
    out.port = static_cast<std::uint16_t>(value);
  }
  // A fragment is not part of an HTTP request target, so it is cut off.
  const std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) rest = rest.substr(0, hash);
  out.target = rest.empty() ? "/" : std::string(rest);
  if (out.target.front() == '?') out.target.insert(0, "/");
  return R::Ok(std::move(out));
}

}  // namespace engine::socketio
