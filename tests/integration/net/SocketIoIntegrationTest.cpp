// SocketIoClient against the real socket.io server of tests/server.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/socketio/SocketIoClient.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace nettest {
namespace {

using nlohmann::json;

class SocketIoIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = LocalServer::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  }

  void Start(std::vector<std::string> args = {}, engine::SocketIoOptions options = Quick()) {
    server.emplace(LocalServerOptions{std::move(args)});
    token = server->Login("u1");
    ASSERT_FALSE(token.empty());
    client = std::make_unique<engine::SocketIoClient>(queue, options);
    rec.reset(new Recorder(*client, {"open", "connect", "error", "close", "disconnect",
                                     "LoginSuccess", "Info", "Text", "List", "Bare"}));
  }

  static engine::SocketIoOptions Quick() {
    engine::SocketIoOptions o;
    o.reconnectDelay = 100ms;
    o.reconnectDelayMax = 400ms;
    o.handshakeTimeout = 2000ms;
    return o;
  }

  bool WaitFor(const std::string& name, int count, std::chrono::milliseconds limit = 10s) {
    return Frames(
        queue, [&] { return rec->Count(name) >= count; }, limit);
  }

  json Log() const { return json::parse(server->Get("/control/log").body); }
  json State() const { return json::parse(server->Get("/control/state").body); }
  std::vector<json> LogOf(const std::string& type) const {
    std::vector<json> out;
    for (const auto& e : Log()) {
      if (e.value("type", "") == type) out.push_back(e);
    }
    return out;
  }
  // Member order matters here: the client must keep the server's order.
  void Push(const nlohmann::ordered_json& body) {
    ASSERT_EQ(server->Post("/control/push", body.dump()).status, 200);
  }

  engine::MainThreadQueue queue;
  std::optional<LocalServer> server;
  std::string token;
  std::unique_ptr<engine::SocketIoClient> client;
  std::unique_ptr<Recorder> rec;
};

TEST_F(SocketIoIntegration, ConnectsEmitsAndReceivesEveryPayloadKind) {
  Start();
  // Like the game: "Login" goes out on the first "open", before the
  // Socket.IO connection is accepted; it must still reach the server.
  bool loggedIn = false;
  client->On("open", [&](const engine::SocketEvent&) {
    if (loggedIn) return;
    loggedIn = true;
    client->EmitString("Login", "u1");
  });
  // A throwing handler does not stop the next one.
  client->On("Info", [](const engine::SocketEvent&) { throw std::runtime_error("handler bug"); });
  int infoAfterThrow = 0;
  client->On("Info", [&](const engine::SocketEvent&) { ++infoAfterThrow; });

  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("LoginSuccess", 1));
  const auto names = rec->Names();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"open", "open", "connect", "LoginSuccess"}));
  EXPECT_EQ(rec->Of("LoginSuccess")[0].data, "{\"trangthai\":\"0\"}");

  Push({{"event", "Info"},
        {"data", nlohmann::ordered_json::parse(R"({"z":1,"a":{"b":[1,2]},"t":"x"})")}});
  Push({{"event", "Text"}, {"data", "Đang kết nối..."}});
  Push({{"event", "List"}, {"data", json::array({1, "a", json::object()})}});
  Push({{"event", "Bare"}});
  // A malformed packet is skipped and the link kept.
  Push({{"rawMessage", "2[\"Text\","}});
  Push({{"event", "Text"}, {"data", "after"}});
  ASSERT_TRUE(WaitFor("Text", 2));
  EXPECT_EQ(rec->Of("Info").at(0).data, R"({"z":1,"a":{"b":[1,2]},"t":"x"})");
  EXPECT_EQ(infoAfterThrow, 1);
  EXPECT_EQ(rec->Of("Text").at(0).data, "\"Đang kết nối...\"");
  EXPECT_EQ(rec->Of("List").at(0).data, "[1,\"a\",{}]");
  EXPECT_EQ(rec->Of("Bare").at(0).data, "");
  EXPECT_EQ(rec->Of("Text").at(1).data, "\"after\"");
  // Pushes arrive in the order sent.
  std::vector<std::string> pushes;
  for (const auto& n : rec->Names()) {
    if (n == "Info" || n == "Text" || n == "List" || n == "Bare") pushes.push_back(n);
  }
  EXPECT_EQ(pushes, (std::vector<std::string>{"Info", "Text", "List", "Bare", "Text"}));

  client->EmitJson("Buy", R"({"b":1,"a":[1,2]})");
  client->Emit("Ping");
  client->EmitJson("Broken", "{not json");  // logged, not sent
  client->Emit("Marker");                    // in order after it on the same link
  ASSERT_TRUE(Frames(
      queue,
      [&] {
        const auto emits = LogOf("emit");
        return !emits.empty() && emits.back()["event"] == "Marker";
      },
      5s));
  const auto emits = LogOf("emit");
  ASSERT_EQ(emits.size(), 4u);
  EXPECT_EQ(emits[0]["event"], "Login");
  EXPECT_EQ(emits[0]["args"], json::array({"u1"}));
  EXPECT_EQ(emits[1]["event"], "Buy");
  EXPECT_EQ(emits[1]["args"], json::parse(R"([{"b":1,"a":[1,2]}])"));
  EXPECT_EQ(emits[2]["event"], "Ping");
  EXPECT_EQ(emits[2]["args"], json::array());
  EXPECT_EQ(rec->Count("error"), 0);
  EXPECT_EQ(rec->Count("close"), 0);
  EXPECT_EQ(LogOf("connect").size(), 1u);
}

TEST_F(SocketIoIntegration, ALonePushAfterOthersStillArrives) {
  // After a small read the reader waits a little for more with the socket's
  // low-water mark raised; a push sent alone, after the previous one arrived,
  // must be read all the same, every time.
  Start();
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("connect", 1));
  for (int i = 1; i <= 10; ++i) {
    Push({{"event", "Text"}, {"data", std::to_string(i)}});
    ASSERT_TRUE(WaitFor("Text", i, 5s)) << "push " << i << " was not read";
  }
  EXPECT_EQ(rec->Of("Text").back().data, "\"10\"");
  EXPECT_EQ(rec->Count("error"), 0);
}

TEST_F(SocketIoIntegration, HeartbeatsKeepTheLinkAlive) {
  // 200 ms beats for 6 s: 30 pings, each answered, and no time-out. The
  // time-out is generous so that a loaded machine's stall of the server or
  // the client is no drop; what is checked is that the beats flow.
  Start({"--ping-interval", "200", "--ping-timeout", "4000"});
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("connect", 1));
  FramesFor(queue, 6s);
  const json sockets = State()["sockets"];
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_GE(sockets[0]["pongs"].get<int>(), 20);
  EXPECT_EQ(rec->Count("error"), 0);
  EXPECT_EQ(rec->Count("close"), 0);
  EXPECT_EQ(rec->Count("connect"), 1);
}

struct DropCase {
  const char* mode;
  bool error;       // reported as a transport error
  bool disconnect;  // the server left the namespace first
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.mode;
}

class ServerDrops : public SocketIoIntegration, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ServerDrops, ClientReconnectsByItself) {
  Start();
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("connect", 1));
  ASSERT_EQ(server->Post("/control/drop", json({{"mode", GetParam().mode}}).dump()).status, 200);
  ASSERT_TRUE(WaitFor("close", 1, 5s));
  ASSERT_TRUE(WaitFor("connect", 2, 10s));
  EXPECT_EQ(rec->Count("disconnect"), 1);
  EXPECT_EQ(rec->Count("error") > 0, GetParam().error);
  EXPECT_EQ(rec->Count("open"), 4);
  const auto reason = json::parse(rec->Of("disconnect")[0].data).get<std::string>();
  if (GetParam().disconnect) {
    EXPECT_EQ(reason, "io server disconnect");
  }
  EXPECT_EQ(LogOf("connect").size(), 2u);
  // The new link works.
  client->Emit("Ping");
  ASSERT_TRUE(Frames(
      queue, [&] { return LogOf("emit").size() == 1; }, 5s));
}

INSTANTIATE_TEST_SUITE_P(Modes, ServerDrops,
                         ::testing::Values(DropCase{"close", false, false},
                                           DropCase{"reset", true, false},
                                           DropCase{"disconnect", false, true}),
                         [](const ::testing::TestParamInfo<DropCase>& p) {
                           return std::string(p.param.mode);
                         });

TEST_F(SocketIoIntegration, SilentServerIsDetectedAndRejoinedWhenItAnswersAgain) {
  auto options = Quick();
  options.handshakeTimeout = 800ms;
  Start({"--ping-interval", "300", "--ping-timeout", "300"}, options);
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("connect", 1));
  FramesFor(queue, 700ms);

  server->Freeze();
  const auto frozenAt = Clock::now();
  ASSERT_TRUE(WaitFor("error", 1, 5s));
  const auto detected = rec->Of("error")[0].at - frozenAt;
  // Nothing arrives for pingInterval + pingTimeout = 600 ms after the last
  // ping, which came at most one interval before the freeze.
  EXPECT_GE(detected, 250ms);
  EXPECT_LT(detected, 1500ms);
  EXPECT_EQ(json::parse(rec->Of("error")[0].data), "ping timeout");
  EXPECT_TRUE(WaitFor("close", 1, 1s));

  FramesFor(queue, 1500ms);  // tries meanwhile time out in their handshake
  EXPECT_EQ(rec->Count("connect"), 1);
  server->Thaw();
  ASSERT_TRUE(WaitFor("connect", 2, 10s));
  client->Emit("Ping");
  ASSERT_TRUE(Frames(
      queue, [&] { return LogOf("emit").size() == 1; }, 5s));
}

TEST_F(SocketIoIntegration, CloseIsALeaveAndEndsEverything) {
  Start();
  client->Connect(server->WsUrl(token));
  ASSERT_TRUE(WaitFor("connect", 1));
  const std::size_t before = rec->seen.size();
  Push({{"event", "Info"}, {"data", 1}});  // in flight while we leave
  client->Close();
  ASSERT_TRUE(Frames(
      queue, [&] { return LogOf("disconnect").size() == 1; }, 5s));
  EXPECT_EQ(LogOf("disconnect")[0]["reason"], "client namespace disconnect");
  FramesFor(queue, 800ms);
  EXPECT_EQ(rec->seen.size(), before);     // nothing delivered after Close
  EXPECT_EQ(LogOf("connect").size(), 1u);  // and no reconnection
  client->Emit("late");
  ASSERT_TRUE(WaitFor("error", 1, 2s));
  EXPECT_EQ(json::parse(rec->Of("error")[0].data), "not connected");
}

TEST_F(SocketIoIntegration, RefusalsAreReportedAndRetriedUntilClose) {
  Start();
  client->Connect(server->WsUrl("not-a-token"));
  ASSERT_TRUE(WaitFor("error", 2, 5s));
  EXPECT_EQ(rec->Count("connect"), 0);
  EXPECT_EQ(json::parse(rec->Of("error")[0].data), "connection refused by the server");
  client->Close();
  FramesFor(queue, 100ms);
  const int errors = rec->Count("error");
  FramesFor(queue, 800ms);
  EXPECT_EQ(rec->Count("error"), errors);

  // Nobody listening at all.
  const int opensBefore = rec->Count("open");
  const int port = FreePort();
  client->Connect("ws://127.0.0.1:" + std::to_string(port) +
                  "/socket.io/?EIO=4&transport=websocket");
  ASSERT_TRUE(WaitFor("error", errors + 3, 5s));
  EXPECT_EQ(rec->Count("open"), opensBefore);
  client->Connect("http://127.0.0.1/");
  ASSERT_TRUE(WaitFor("error", errors + 4, 2s));
  client->Close();
}

}  // namespace
}  // namespace nettest
