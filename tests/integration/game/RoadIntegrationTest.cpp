// The game's request road and push channel on the real HTTP and Socket.IO
// clients against the local game server: a session of overlapping and
// chained requests, pushed events in order, the channel's reactions to
// silent and hard drops, a garbled answer the road recovers from, and a
// server that dies during the game.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/NetServices.h"
#include "engine/testing/Harness.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/net/RoadScenes.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The cipher bases the server reads from config/client.json.
Config ClientConfig() {
  std::ifstream in(nettest::LocalServer::SourceDir() + "/config/client.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const Json j = Json::parse(ss.str());
  return {j.at("requestKeyBase").get<std::string>(), j.at("requestIvBase").get<std::string>()};
}

// Another feature's handlers on the channel: records what reaches them.
struct Listener : engine::Component {
  std::vector<std::string> got;
  void Record(const PushEvent& e) { got.push_back(e.name + " " + e.data.ToString()); }
};

class RoadIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = nettest::LocalServer::Unavailable(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    server = std::make_unique<nettest::LocalServer>();
    Configure(ClientConfig());
    LoginFacebook::http = "http";
    LoginFacebook::token = server->Login(kAccount);
    ASSERT_FALSE(LoginFacebook::token.empty());
    NetworkManager::isSend = true;
    engine::InstallNetServices(h.runtime());
    testsupport::RegisterRoadScenes(kAccount, server->Host());
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level >= engine::log::Level::Warning) warnings.emplace_back(line);
    });
  }

  void TearDown() override {
    engine::log::SetSink(nullptr);
    LoginFacebook::token.clear();
    LoginFacebook::http = "https";
  }

  // Frames (1/60 s of game time each, about 2 ms apart) until `done`.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 45s) {
    return nettest::Until(h, done, limit);
  }

  Json Control(const std::string& path, const Json& body) {
    return Json::parse(server->Post("/control/" + path, body.dump()).body);
  }
  Json ServerLog() { return Json::parse(server->Get("/control/log").body); }
  std::vector<Json> LogOf(const std::string& type, const std::string& event = {}) {
    std::vector<Json> out;
    for (const Json& e : ServerLog()) {
      if (e.value("type", "") == type && (event.empty() || e.value("event", "") == event)) {
        out.push_back(e);
      }
    }
    return out;
  }

  // Into the game scene with the channel open and "Login" answered.
  void EnterGame() {
    h.LoadScene("Login");
    h.LoadScene("SampleScenetest");
    ASSERT_TRUE(Until([&] { return NetworkManager::ins && NetworkManager::ins->emit; }));
    ASSERT_TRUE(Until([&] { return LogOf("emit", "Login").size() == 1; }));
  }

  NetworkManager& nm() { return *NetworkManager::ins; }
  std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }

  static constexpr const char* kAccount = "road-player";
  engine::testing::Harness h;
  std::unique_ptr<nettest::LocalServer> server;
  std::vector<std::string> warnings;
};

TEST_F(RoadIntegration, ASessionOfOverlappingAndChainedRequestsAllDecrypt) {
  EnterGame();
  Control("scenario",
          {{"merge", {{"requests", {{"Test/Echo", {{"status", "0"}, {"message", "ok"}}}}}}}});

  // Ten rounds of two overlapping requests; each round after the first is
  // sent from inside the callback of the previous round's last answer, so
  // before that answer moves the counter. (The server opens a request under
  // its last 8 counters only: a request overtaken by more answers than that
  // cannot be read, so the rounds stay small.)
  constexpr int kTotal = 20;
  int sent = 0;
  int answered = 0;
  std::vector<std::string> statuses;
  std::function<void()> round = [&] {
    for (int k = 0; k < 2 && sent < kTotal; ++k) {
      RequestJson j;
      j["class"] = "Test";
      j["method"] = "Echo";
      j["data"]["n"] = ++sent;
      nm().SendServer(
          j.ToString(),
          [&](const RequestJson& ans) {
            statuses.push_back(ans["status"].AsString() + ans["message"].AsString());
            if (++answered % 2 == 0) round();
          },
          false);
    }
  };
  round();
  ASSERT_TRUE(Until([&] { return answered == kTotal; })) << answered << " answered";

  EXPECT_EQ(statuses, std::vector<std::string>(kTotal, "0ok"));
  const auto requests = LogOf("request");
  ASSERT_EQ(requests.size(), static_cast<std::size_t>(kTotal));
  int behind = 0;
  for (const Json& r : requests) {
    EXPECT_TRUE(r.value("ok", false)) << r.dump();
    behind += r.value("decryptedUnder", 0) != r.value("answeredUnder", 0);
  }
  EXPECT_GT(behind, 0) << "some requests were sent before the counter they were answered under";
  EXPECT_EQ(nm().solanrequest, requests.back().value("next", -1));
  for (const std::string& w : warnings) ADD_FAILURE() << w;
}

TEST_F(RoadIntegration, PushedEventsReachTheirHandlersInOrder) {
  EnterGame();
  auto* listener = engine::SceneObject::Create("listener")->AddComponent<Listener>();
  PushChannel& channel = *nm().socket;
  for (const char* ev : {"Info", "updateMoney", "Event", "Thongbao"}) {
    channel.On(ev, listener, &Listener::Record);
  }
  const std::vector<std::pair<std::string, Json>> pushes = {
      {"Info", {{"xeminfo", "1"}}},
      {"updateMoney", {{"vang", 1200}, {"kimcuong", "35"}}},
      {"Event", {{"a", {1, 2, 3}}}},
      {"Info", {{"QuaDao", {{"dao", 2}}}}},
      {"Thongbao", {{"thongbao", "Chào \"bạn\""}}},
  };
  std::vector<std::string> expected;
  for (const auto& [ev, data] : pushes) {
    Control("push", {{"event", ev}, {"data", data}});
    expected.push_back(ev + " " + data.dump());
  }
  ASSERT_TRUE(Until([&] { return listener->got.size() == pushes.size(); }));
  EXPECT_EQ(listener->got, expected);
  EXPECT_EQ(LogOf("emit", "Login").size(), 1u) << "one Login for the two open notifications";
}

TEST_F(RoadIntegration, ASilentDropReconnectsWithoutASecondLogin) {
  EnterGame();
  Control("drop", {{"mode", "close"}});
  ASSERT_TRUE(Until([&] { return LogOf("connect").size() == 2; }));
  h.StepFrames(30);
  EXPECT_EQ(LogOf("emit", "Login").size(), 1u);
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
  EXPECT_EQ(Scene(), "SampleScenetest");
}

TEST_F(RoadIntegration, AHardDropGivesTheNoticeAndTheReload) {
  EnterGame();
  engine::Ref<PushChannel> channel = nm().socket;
  ASSERT_TRUE(channel);
  Control("drop", {{"mode", "reset"}});
  ASSERT_TRUE(Until([&] { return CrGame::ins->menuload->activeSelf(); }));
  EXPECT_EQ(CrGame::ins->txtLoad->text, "Đang kết nối...");
  EXPECT_FALSE(nm().emit);
  h.StepSeconds(4.9);
  EXPECT_EQ(Scene(), "SampleScenetest");
  h.StepSeconds(0.2);
  EXPECT_EQ(Scene(), "Login");

  // The channel was closed for good: it went with the game scene, and its
  // client with it, so nothing is left that could connect again.
  h.Step();
  EXPECT_FALSE(channel);
  EXPECT_EQ(LogOf("connect").size(), 1u);
}

// Sends one "Test/Echo" request numbered n; its status and message go to `out`.
void Echo(NetworkManager& nm, int n, std::vector<std::string>& out) {
  RequestJson j;
  j["class"] = "Test";
  j["method"] = "Echo";
  j["data"]["n"] = n;
  nm.SendServer(
      j.ToString(),
      [&out](const RequestJson& ans) {
        out.push_back(ans["status"].AsString() + " " + ans["message"].AsString());
      },
      false);
}

TEST_F(RoadIntegration, OneGarbledAnswerThenTheNextFiveAllSucceed) {
  EnterGame();
  Control("scenario",
          {{"merge", {{"requests", {{"Test/Echo", {{"status", "0"}, {"message", "ok"}}}}}}}});
  Control("fault", {{"garble", 1}});
  std::vector<std::string> got;
  // One at a time, each once the previous answer is in.
  for (int n = 1; n <= 6; ++n) {
    Echo(nm(), n, got);
    ASSERT_TRUE(Until([&] { return got.size() == static_cast<std::size_t>(n); })) << n;
  }
  std::vector<std::string> expected(6, "0 ok");
  expected[0] = "1 Không thể kết nối tới máy chủ";
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Scene(), "SampleScenetest");
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
  const auto requests = LogOf("request");
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(nm().solanrequest, requests.back().value("next", -1)) << "in step with the server";
  EXPECT_EQ(LogOf("fault").size(), 1u);
}

TEST_F(RoadIntegration, TwoGarbledAnswersInARowSendThePlayerBackToSignIn) {
  EnterGame();
  Control("fault", {{"garble", 2}});
  std::vector<std::string> got;
  Echo(nm(), 1, got);
  ASSERT_TRUE(Until([&] { return got.size() == 1; }));
  Echo(nm(), 2, got);
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  EXPECT_EQ(got, std::vector<std::string>(2, "1 Không thể kết nối tới máy chủ"));
  EXPECT_TRUE(CrGame::ins->menuload->activeSelf());
  EXPECT_EQ(CrGame::ins->txtLoad->text, "Đang kết nối...");
  ASSERT_TRUE(Until([&] { return Scene() == "Login"; }, 10s));
}

TEST_F(RoadIntegration, AServerKilledDuringTheGameSendsThePlayerBackToSignInUntilItReturns) {
  EnterGame();
  Control("scenario",
          {{"merge", {{"requests", {{"Test/Echo", {{"status", "0"}, {"message", "ok"}}}}}}}});
  const int port = server->Port();
  server.reset();  // killed
  std::vector<std::string> got;
  Echo(nm(), 1, got);
  ASSERT_TRUE(Until([&] { return got.size() == 1; }, 15s));
  EXPECT_EQ(got[0], "1 Không thể kết nối tới máy chủ") << "a refused connection";
  ASSERT_TRUE(Until([&] { return CrGame::ins && CrGame::ins->menuload->activeSelf(); }, 60s))
      << "the channel notices";
  EXPECT_EQ(CrGame::ins->txtLoad->text, "Đang kết nối...");
  ASSERT_TRUE(Until([&] { return Scene() == "Login"; }, 10s));

  // The server is back on its address: a new game-server login and the game.
  server = std::make_unique<nettest::LocalServer>(
      nettest::LocalServerOptions{{"--port", std::to_string(port)}});
  LoginFacebook::token = server->Login(kAccount);
  ASSERT_FALSE(LoginFacebook::token.empty());
  Control("scenario",
          {{"merge", {{"requests", {{"Test/Echo", {{"status", "0"}, {"message", "ok"}}}}}}}});
  EnterGame();
  EXPECT_EQ(nm().solanrequest, 0) << "a fresh counter";
  Echo(nm(), 2, got);
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  EXPECT_EQ(got[1], "0 ok");
}

// The mailbox and the master state of the default scenario, one account's,
// through the road: reading marks a letter read, a claim removes the letter
// and pushes its item to the bag, positions follow the remaining letters,
// and the master's claims and choice follow the server's rules.
TEST_F(RoadIntegration, TheMailAndMasterClassesKeepTheAccountsState) {
  EnterGame();
  auto* listener = engine::SceneObject::Create("listener")->AddComponent<Listener>();
  nm().socket->On("updateMoney", listener, &Listener::Record);
  auto ask = [&](const std::string& cls, const std::string& method, const Json& data = Json::object()) {
    RequestJson j;
    j["class"] = cls;
    j["method"] = method;
    for (const auto& [k, v] : data.items()) j["data"][k] = v.get<std::string>();
    std::optional<Json> answer;
    nm().SendServer(j.ToString(), [&](const RequestJson& a) { answer = Json::parse(a.ToString()); }, true);
    EXPECT_TRUE(Until([&] { return answer.has_value(); })) << method;
    return answer.value_or(Json());
  };
  const Json box = ask("HomThu", "XemHomThu");
  ASSERT_EQ(box["status"], "0");
  ASSERT_EQ(box["data"]["hethong"].size(), 2u);
  EXPECT_EQ(box["data"]["hethong"][0]["dadoc"], "");
  EXPECT_EQ(box["data"]["hethong"][1]["dadoc"], "DaDoc");

  const Json letter = ask("HomThu", "XemThu", {{"thu", "hethong"}, {"vitri", "0"}});
  EXPECT_EQ(letter["data"]["nguoigui"], "Admin");
  EXPECT_EQ(letter["data"]["qua"].size(), 2u);
  EXPECT_EQ(ask("HomThu", "XemHomThu")["data"]["hethong"][0]["dadoc"], "DaDoc");

  EXPECT_EQ(ask("HomThu", "NhanQuaThu", {{"thu", "hethong"}, {"vitri", "1"}})["status"], "1")
      << "a letter without gifts has nothing to claim";
  EXPECT_EQ(ask("HomThu", "NhanQuaThu", {{"thu", "hethong"}, {"vitri", "0"}})["status"], "0");
  ASSERT_TRUE(Until([&] { return !listener->got.empty(); }));
  EXPECT_EQ(listener->got[0], R"(updateMoney {"additem":{"nameitem":"Vang","soluong":"500"}})");
  EXPECT_EQ(ask("HomThu", "XemThu", {{"thu", "hethong"}, {"vitri", "0"}})["data"]["namethu"], "Lịch sự kiện")
      << "the next letter moved up";
  EXPECT_EQ(ask("HomThu", "GuiThu", {{"guitoi", "Long"}, {"chude", "Xin chào"}, {"noidung", "Hẹn đấu"}})["status"],
            "1");
  EXPECT_EQ(ask("HomThu", "HuyTatCaThu", {{"thu", "banbe"}})["status"], "0");
  EXPECT_TRUE(ask("HomThu", "XemHomThu")["data"]["banbe"].empty());

  EXPECT_EQ(ask("TruyenNhan", "XemTruyenNhan")["data"]["kimcuong"], "150");
  EXPECT_EQ(ask("TruyenNhan", "NhanQuaTruyenNhan", {{"qua", "exp"}})["status"], "1") << "no experience waits";
  EXPECT_EQ(ask("TruyenNhan", "NhanQuaTruyenNhan", {{"qua", "kimcuong"}})["status"], "0");
  EXPECT_EQ(ask("TruyenNhan", "ChonTruyenNhan", {{"taikhoanchon", kAccount}})["status"], "1");
  const Json chosen = ask("TruyenNhan", "ChonTruyenNhan", {{"taikhoanchon", "fr-1"}});
  EXPECT_EQ(chosen["data"]["idsuphu"], "fr-1");
  const Json state = ask("TruyenNhan", "XemTruyenNhan");
  EXPECT_EQ(state["data"]["kimcuong"], "0");
  EXPECT_EQ(state["data"]["namesuphu"], "fr-1");
  EXPECT_EQ(ask("TruyenNhan", "XoaTruyenNhan")["status"], "0");
  EXPECT_EQ(ask("TruyenNhan", "XemTruyenNhan")["data"]["namesuphu"], "");
}

}  // namespace
}  // namespace game
