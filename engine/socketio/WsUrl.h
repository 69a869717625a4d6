#pragma once
// "ws://host[:port]/path?query" and "wss://..." split for the connection.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::socketio {

struct WsUrl {
  bool secure = false;
  std::string host;  // without brackets for an IPv6 literal
  std::uint16_t port = 0;
  std::string target;  // path and query, at least "/"

  // "host:port" for log lines: never the query, which may carry a token.
  std::string Where() const;
};

Result<WsUrl> ParseWsUrl(std::string_view url);

}  // namespace engine::socketio
