#pragma once
// The real game scene, headless, against the local game server (tests/server,
// Node): the fixture the integration tests of the game scene share. SetUp
// starts the server (skipping the test when node or its packages are
// missing), configures the road from config/client.json, registers the game's
// types, installs the scene files, the network services and a fresh settings
// store; TearDown puts the road's configuration back and removes the store.
//
//   class ShopIntegration : public game::testsupport::LiveGame {
//    protected:
//     ShopIntegration() : LiveGame({.account = "shop-player"}) {}
//   };
//   TEST_F(ShopIntegration, ...) { SignInToTheGame(); ... LogOf("emit", "MuaVatPham") ... }

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/SettingsStore.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/GameTypes.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game::testsupport {

class LiveGame : public ::testing::Test {
 public:
  struct Setup {
    std::string account;                // the player the session signs in as
    std::vector<std::string> serverArgs;  // extra command-line options of the server
    // Serve https and wss with a throw-away certificate the client trusts.
    bool tls = false;
    // Play against the server that another process started on this port
    // (a second phone of the same test) instead of starting one.
    int attachPort = 0;
    // Types to register beyond the game scene's own.
    std::function<void(engine::testing::Harness&)> registerTypes;
  };

 protected:
  using Json = nlohmann::json;

  explicit LiveGame(Setup setup) : account(std::move(setup.account)), setup_(std::move(setup)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    if (const std::string why = nettest::LocalServer::Unavailable(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    if (setup_.tls && std::system("openssl version >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "no openssl command";
    }
    dir = fs::temp_directory_path() / ("velmora-" + account + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nettest::LocalServerOptions options{setup_.serverArgs, {}, {}, {}, setup_.attachPort};
    std::string ca;
    if (setup_.tls) {
      ASSERT_TRUE(nettest::LocalServer::MakeCertificate(dir.string(), "server"));
      ca = (dir / "server.pem").string();
      options.tlsCert = ca;
      options.tlsKey = (dir / "server.key").string();
      options.caFile = ca;
    }
    server = std::make_unique<nettest::LocalServer>(std::move(options));
    saved_ = CurrentConfig();
    const Json c = ClientConfigFile();
    Config road = saved_;
    road.requestKeyBase = c.at("requestKeyBase").get<std::string>();
    road.requestIvBase = c.at("requestIvBase").get<std::string>();
    Configure(road);
    LoginFacebook::http = setup_.tls ? "https" : "http";
    engine::Screen::SetSize(1920, 1080);
    NetworkManager::Ops().Clear();
    h.Register(::testsupport::RegisterGameTypes);
    if (setup_.registerTypes) setup_.registerTypes(h);
    engine::Resources::SetRoot(fs::path(nettest::LocalServer::SourceDir()) / "assets");
    ASSERT_TRUE(engine::InstallSceneFiles());
    engine::InstallNetServices(h.runtime(), {.caFile = ca});
    auto prefs = engine::Prefs::Open(dir / "data");
    ASSERT_TRUE(prefs.ok());
    SettingsStore::Install(h.runtime(), std::move(prefs).value());
  }

  void TearDown() override {
    server.reset();
    Configure(saved_);
    NetworkManager::Ops().Clear();
    LoginFacebook::token.clear();
    LoginFacebook::http = "https";
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // Frames (1/60 s of game time each, about 2 ms apart) until `done`.
  bool Until(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(45)) {
    return nettest::Until(h, done, limit);
  }

  // The server's log entries of `type` (and of `event`, when given).
  std::vector<Json> LogOf(const std::string& type, const std::string& event = {}) {
    std::vector<Json> out;
    for (const Json& e : Json::parse(server->Get("/control/log").body)) {
      if (e.value("type", "") == type && (event.empty() || e.value("event", "") == event)) {
        out.push_back(e);
      }
    }
    return out;
  }

  // Signs the account in with the game server and loads the game scene: its
  // channel opens with the session token and sends "Login". Returns the
  // sign-in holder.
  LoginFacebook* EnterTheGameScene() {
    engine::SceneObject* holder = engine::SceneObject::Create("facebookManager");
    auto* fb = holder->AddComponent<LoginFacebook>();
    fb->id = account;
    fb->NameServer = server->Host();
    engine::DontDestroyOnLoad(holder);
    LoginFacebook::token = server->Login(account);
    EXPECT_FALSE(LoginFacebook::token.empty());
    NetworkManager::isSend = true;
    h.LoadScene("SampleScenetest");
    return fb;
  }

  // The game scene loaded, its channel open and "Login" received by the
  // server.
  void SignInToTheGame() {
    EnterTheGameScene();
    ASSERT_TRUE(Until([&] { return NetworkManager::ins && NetworkManager::ins->emit; }));
    // Another phone of the same test may share the server: its own "Login" counts.
    ASSERT_TRUE(Until([&] {
      int own = 0;
      for (const Json& e : LogOf("emit", "Login")) own += e.value("account", "") == account;
      return own == 1;
    }));
  }

  static Json ClientConfigFile() {
    std::ifstream in(nettest::LocalServer::SourceDir() + "/config/client.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str());
  }

  std::string account;
  std::filesystem::path dir;
  std::unique_ptr<nettest::LocalServer> server;
  engine::testing::Harness h;

 private:
  Setup setup_;
  Config saved_;
};

}  // namespace game::testsupport
