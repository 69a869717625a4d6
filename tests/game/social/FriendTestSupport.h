#pragma once
// The real game scene with the request road configured, decoration
// templates of its own (a plain one and the clan token) and helpers that
// answer the road's requests as the game server does.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/social/Friend.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::socialtest {

using nlohmann::json;

inline constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";

class FriendScene : public shelltest::GameSceneFixture {
 protected:
  void SetUp() override {
    Configure({.requestKeyBase = "TestKeyBase-0123456789", .requestIvBase = "TstIV6"});
    LoginFacebook::token = kToken;
    LoginFacebook::http = "http";
    NetworkManager::isSend = true;
    AddDecorations();
    LoadGameScene();
    LoginFacebook::ins->ServerChinh = "main.test";
    net.socket().Notify("open");
    h.Step();
    ASSERT_TRUE(Friend::ins);
    logged.clear();
  }
  void TearDown() override {
    LoginFacebook::http = "https";
    NetworkManager::isSend = true;
  }

  Friend& fr() { return *Friend::ins; }
  testsupport::RoadServer server() { return {net.http(), kToken}; }

  // The open road request whose text names `method`, or nullopt.
  std::optional<engine::HttpRequestId> OpenRequest(std::string_view method) {
    for (const auto& call : net.http().Calls()) {
      if (call.state != engine::testing::FakeHttp::State::Open) continue;
      if (call.request.url.find("RequestSend23") == std::string::npos) continue;
      if (server().Read(call.id, 0).find("\"" + std::string(method) + "\"") != std::string::npos) {
        return call.id;
      }
    }
    return std::nullopt;
  }
  // Answers the open request of `method` and runs the frame that delivers it.
  void AnswerRequest(std::string_view method, const json& answer) {
    auto id = OpenRequest(method);
    ASSERT_TRUE(id) << "no open " << method;
    server().Answer(*id, 0, answer.dump());
    h.Step();
  }
  // A visit of friend `name` answered with `data`.
  void Visit(const std::string& name, const json& data) {
    fr().nameFriend = name;
    fr().idFriend = "key-" + name;
    fr().QuaNhaFriend();
    AnswerRequest("GetFriend", {{"status", "0"}, {"data", data}});
  }

  // The open picture download of folder/file, or nullopt.
  std::optional<engine::HttpRequestId> OpenPicture(const std::string& folder, const std::string& file) {
    return net.http().FindOpen("/LoadImage/namefolder/" + folder + "/name/" + file);
  }

 private:
  static engine::PackageBytes Bytes(std::string_view s) { return {s.begin(), s.end()}; }
  // Decorations: the bag look (child 0) and the island look (child 1,
  // animated for the clan token); the clan-token animators of two clans;
  // the pictures of an island level and of a clan frame.
  static void AddDecorations() {
    engine::PackageBuilder b;
    for (const char* picture : {"Dao2", "AvatarLua"}) {
      ASSERT_TRUE(b.AddBytes(std::string("GameData/Sprite/") + picture + ".png", shelltest::PngHeader(40, 30)));
    }
    for (const char* name : {"CayThong", "TocLenh"}) {
      const std::string t = std::string(R"({"name": ")") + name +
                            R"(", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}],
                 "children": [{"name": "Tui", "rect": {}},
                              {"name": "Dao", "active": false, "position": [0, 0, 3],
                               "components": [{"type": "Animator"}]}]})";
      ASSERT_TRUE(b.AddBytes(std::string("GameData/Item/") + name + ".json", Bytes(t)));
    }
    for (const char* clan : {"Lua", "Bang"}) {
      ASSERT_TRUE(b.AddBytes(std::string("GameData/Animator/TocLenh") + clan + ".json",
                             Bytes(R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]})")));
    }
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    engine::Resources::AddPackage(std::move(pkg).value(), "decorations");
  }
};

// ---- answers ------------------------------------------------------------------

inline json Dragon(const std::string& id) {
  return {{"nameobject", "RongLua"}, {"namerong", "Rồng Lửa"}, {"id", id},         {"sao", "3"},
          {"hoangkim", "false"},     {"tienhoa", "1"},         {"chiso", {{"hienthiten", "false"},
                                                                          {"chientuong", "false"}}}};
}
inline json Decoration(const std::string& name, const std::string& x, const std::string& y) {
  return {{"name", name}, {"x", x}, {"y", y}};
}
inline json EventItem(const std::string& key) {
  return {{"nameitem", "ThucAnCo"}, {"namekey", key}, {"x", "1"}, {"y", "1"}};
}
inline json Building(const std::string& name, int cap) { return {{"name", name}, {"cap", cap}}; }
using List = std::vector<json>;
inline json IslandRecord(const List& buildings, const List& dragons, const List& decorations,
                         const List& items = {}) {
  return {{"leveldao", "2"},
          {"congtrinh", json(buildings)},
          {"rong", json(dragons)},
          {"trangtri", json(decorations)},
          {"itemEvent", json(items)}};
}
inline json VisitData(const List& islands, const std::string& toc = "Lua", const std::string& account = "acc-fr") {
  return {{"dao", json(islands)},
          {"coban", {{"vang", "12.5K"}, {"toc", toc}, {"level", "17"}, {"exp", "30"}, {"maxexp", "120"}}},
          {"tenhienthi", "Ban Than"},
          {"taikhoan", account}};
}

}  // namespace game::socialtest
