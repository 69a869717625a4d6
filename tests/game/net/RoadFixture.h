/*
 * Gives each test a harness, a fake network and known sign-in values, and takes it from the
 * sign-in scene into the running game scene. SetUp fills the static settings and registers the
 * scenes; EnterGame then loads them, and only after that may nm(), game() and panel() be used. The
 * server helpers build a RoadServer on the same fake HTTP layer and token, so both ends derive the
 * same key for a given counter.
 */
#pragma once
// The sign-in scene and the game scene of RoadScenes.h on a headless
// harness with the fake network. The server's side of the request road is
// played by the helpers below.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/LogCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeNet.h"
#include "engine/testing/Harness.h"
#include "game/net/AesEncryption.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/net/RoadScenes.h"
#include "tests/game/net/RoadServer.h"

namespace game::testsupport {

inline constexpr const char* kKeyBase = "TestKeyBase-0123456789";  // 22
inline constexpr const char* kIvBase = "TstIV6";                   // 6
inline constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";
inline constexpr const char* kAccount = "acc-42";
inline constexpr const char* kServer = "127.0.0.1:8123";

class RoadFixture : public ::testing::Test, public ::testsupport::CapturedLog {
 protected:
  void SetUp() override {
    // The key bases and the token have to be in place before a request is encrypted.
    Configure({kKeyBase, kIvBase});
    LoginFacebook::token = kToken;
    LoginFacebook::http = "http";
    NetworkManager::isSend = true;
    NetworkManager::Ops().Clear();
    RegisterRoadScenes(kAccount, kServer);
  }

  // These values are static and outlive the fixture, so a closed gate or leftover token would leak
  // into the next test.
  void TearDown() override {
    engine::log::SetSink(nullptr);
    engine::log::SetLevel(engine::log::Level::Info);
    LoginFacebook::token.clear();
    LoginFacebook::http = "https";
    NetworkManager::isSend = true;
    NetworkManager::Ops().Clear();
  }

  // Signs in and runs the game scene up to its first frame (Start done).
  void EnterGame() {
    // Login comes first: it creates the LoginFacebook object with the account and server, which
    // stays alive when the game scene loads.
    h.LoadScene("Login");
    h.LoadScene("SampleScenetest");
    h.Step();
    // The accessors below dereference these pointers unchecked, so a failed start has to stop
    // here.
    ASSERT_TRUE(NetworkManager::ins);
    ASSERT_TRUE(CrGame::ins);
  }

  NetworkManager& nm() { return *NetworkManager::ins; }
  CrGame& game() { return *CrGame::ins; }
  engine::SceneObject& panel() { return *game().panelLoadDao; }
  engine::testing::FakeHttp& http() { return net.http(); }


  // ---- the server's side ----
  RoadServer server() { return RoadServer{http(), kToken}; }
  static std::string Key(int counter) { return AesEncryption::KeyFor(counter, kToken); }
  static std::string Iv(int counter) { return AesEncryption::IvFor(counter, kToken); }
  engine::HttpRequestId OpenRequest() { return server().OpenRequest(); }
  nlohmann::json Envelope(engine::HttpRequestId id) { return server().Envelope(id); }
  std::string Read(engine::HttpRequestId id, int counter) { return server().Read(id, counter); }
  void Answer(engine::HttpRequestId id, int counter, std::string_view json) {
    server().Answer(id, counter, json);
  }

  static std::string Request(std::string_view method) {
    RequestJson j;
    j["class"] = "Main";
    j["method"] = method;
    return j.ToString();
  }

  engine::testing::Harness h;
  // Has to stay below `h`: members are initialised in declaration order, and this one needs the
  // harness's runtime.
  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
};

}  // namespace game::testsupport
