/*
 * Runs ParseWsUrl over a table of addresses and compares the secure flag, host, port and request
 * target, or expects a refusal. Each row becomes a test of its own, named by its label. A separate
 * test checks the short form of an address that Where gives.
 */
#include "engine/socketio/WsUrl.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::socketio {
namespace {

struct UrlCase {
  const char* label;
  const char* url;
  bool ok;
  bool secure;
  const char* host;
  int port;
  const char* target;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of UrlCase.
void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.label;
}

class WsUrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(WsUrlTable, Parses) {
  const UrlCase& c = GetParam();
  const auto r = ParseWsUrl(c.url);
  ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? "parsed" : r.error());
  // A refused address has no parts to read; the remaining columns of such rows are fillers.
  if (!c.ok) return;
  EXPECT_EQ(r->secure, c.secure);
  EXPECT_EQ(r->host, c.host);
  EXPECT_EQ(r->port, c.port);
  EXPECT_EQ(r->target, c.target);
}

// A missing port becomes 443 for wss and 80 for ws, and a missing path becomes "/", also in front
// of a bare query. The host of an IPv6 address loses its brackets. "port_text" has a letter o
// after the 8.
INSTANTIATE_TEST_SUITE_P(
    Urls, WsUrlTable,
    ::testing::Values(UrlCase{"game_channel",
                              "ws://127.0.0.1:8760/socket.io/?EIO=4&transport=websocket&token=ab",
                              true, false, "127.0.0.1", 8760,
                              "/socket.io/?EIO=4&transport=websocket&token=ab"},
                      UrlCase{"secure_default_port", "wss://game.example/socket.io/?EIO=4", true,
                              true, "game.example", 443, "/socket.io/?EIO=4"},
                      UrlCase{"plain_default_port", "ws://h", true, false, "h", 80, "/"},
                      UrlCase{"query_only", "ws://h:1?x=1", true, false, "h", 1, "/?x=1"},
                      UrlCase{"fragment_dropped", "ws://h/p#frag", true, false, "h", 80, "/p"},
                      UrlCase{"ipv6", "ws://[::1]:9000/s", true, false, "::1", 9000, "/s"},
                      UrlCase{"http_scheme", "http://h/", false, false, "", 0, ""},
                      UrlCase{"no_host", "ws://:80/", false, false, "", 0, ""},
                      UrlCase{"bad_port", "ws://h:99999/", false, false, "", 0, ""},
                      UrlCase{"port_text", "ws://h:8o/", false, false, "", 0, ""},
                      UrlCase{"credentials", "ws://u:p@h/", false, false, "", 0, ""},
                      UrlCase{"space", "ws://h/a b", false, false, "", 0, ""},
                      UrlCase{"newline", "ws://h/a\r\nX: y", false, false, "", 0, ""}),
    [](const ::testing::TestParamInfo<UrlCase>& p) { return std::string(p.param.label); });

TEST(WsUrl, WhereNeverShowsTheQuery) {
  const auto r = ParseWsUrl("ws://127.0.0.1:5/socket.io/?token=secret");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->Where(), "127.0.0.1:5");
  // The brackets come back here, or the port could not be told from the address.
  EXPECT_EQ(ParseWsUrl("ws://[::1]:7/").value().Where(), "[::1]:7");
}

}  // namespace
}  // namespace engine::socketio
