#pragma once
// The mid-autumn 2024 screen opened by the shell's answer handler on its real
// template, in the request-road game scene: a HUD holding the online-gift
// button, the current island, the arena's hold on the HUD, the pinch zoom
// and the friend-visit controller.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Text.h"
#include "game/events/autumn_birthday/MenuEventTrungThu2024.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"
#include "game/social/Friend.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::trungthutest {

using engine::SceneObject;
using nlohmann::json;

inline std::string TextOf(const SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// n lantern records of the five kinds in turn; `friendAt` carries a friend.
inline json Lanterns(int n, int friendAt = -1, int dahaiAt = -1) {
  static const char* kinds[] = {"LongDenKimCuong", "LongDenPhaQuan", "LongDenOval", "LongDenCaChep", "LongDenTron"};
  json out = json::array();
  for (int i = 0; i < n; ++i) {
    json buddy = i == friendAt ? json{{"id", "lan01"}, {"name", "Lan"}} : json{{"id", ""}, {"name", ""}};
    out.push_back({{"name", kinds[i % 5]}, {"dahai", i == dahaiAt}, {"friend", buddy}});
  }
  return out;
}

// The load answer: flour 1 of 2, eggs 1 of 1, `butterflies` butterflies.
inline json LoadAnswer(const json& alllongden, int butterflies = 0) {
  return {{"status", "0"},
          {"message", ""},
          {"NguyenLieuYeuCau", {{"BotMi", 2}, {"TrungGa", 1}}},
          {"timeketthuc", "23:59 17/09/2024"},
          {"data",
           {{"alllongden", alllongden},
            {"allItem",
             {{"BotMi", 1}, {"TrungGa", 1}, {"LongDenKimCuong", 3}, {"LongDenPhaQuan", 0}, {"LongDenOval", 5},
              {"LongDenCaChep", 1}, {"LongDenTron", 2}, {"BuomXanh", butterflies}}},
            {"TongSoLongDenThuThap", "12"},
            {"TongSoLongDenBanGiup", "4"},
            {"TongSoLanGiupBanBe", 2}}}};
}

class TrungThu2024 : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    // The panda's and the lanterns' animator data from the assets.
    engine::InstallRenderResources();
    engine::Random::InitState(2024);
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 1, 0, true);
    hud = home.hud;
    gift = home.gift;
    zoom = game().sceneObject()->AddComponent<ZoomCamera>();
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    h.Step();
  }

  // The screen as the shell's "GetData" answer handler opens it.
  MenuEventTrungThu2024* Open(const json& answer) {
    auto parsed = RequestJson::Parse(answer.dump());
    EXPECT_TRUE(parsed.ok());
    game().ResultEventTrungThu2024(*parsed);
    SceneObject* menu = menus().Cached("MenuEventTrungThu2024");
    EXPECT_NE(menu, nullptr);
    screen = menu != nullptr ? menu->GetComponent<MenuEventTrungThu2024>() : nullptr;
    return screen;
  }
  // Opened with eight lanterns, all dropped.
  MenuEventTrungThu2024* OpenPlaced(int butterflies = 0, int friendAt = -1) {
    Open(LoadAnswer(Lanterns(8, friendAt), butterflies));
    h.StepSeconds(1.0, 0.01f);
    return screen;
  }

  SceneObject* Part(const std::string& path) const { return screen->sceneObject()->Find(path); }
  SceneObject* Slot(int i) const { return screen->allvitri->Child(i); }
  SceneObject* FriendSlot(int i) const { return screen->allvitriFriend->Child(i); }
  std::string Counter(const std::string& name) const { return TextOf(screen->Khung->FindChild(name)->Child(0)); }
  // Live children (not being destroyed) of o.
  static int Live(const SceneObject* o) {
    int n = 0;
    for (int i = 0; i < o->ChildCount(); ++i) n += o->Child(i)->isDestroying() ? 0 : 1;
    return n;
  }
  std::vector<float> Hues(SceneObject* area) {
    std::vector<float> out;
    for (int i = 0; i < area->ChildCount(); ++i)
      if (auto* b = area->Child(i)->GetComponent<Butterfly>(); b != nullptr && !area->Child(i)->isDestroying())
        out.push_back(b->Hue());
    return out;
  }
  void Push(const json& emitevent) {
    auto data = EventJson::Parse(json{{"emitevent", emitevent}}.dump());
    ASSERT_TRUE(data.ok());
    NetworkManager::Ops().Run("Event", PushEvent{"Event", *data});
  }
  // Shows the friend "Bạn Thử" (key "ban") with `alllongden`, as the friend
  // list inside the screen hands over.
  void Visit(const json& alllongden, int butterflies = 0) {
    Friend::ins->nameFriend = "Bạn Thử";
    Friend::ins->idFriend = "ban";
    CrGame::Ops().Run("QuaNhaFriendTrungThu2024");
    AnswerOf("QuaNhaFriend", {{"status", "0"}, {"message", ""},
                              {"data", {{"alllongden", alllongden}, {"BuomXanh", butterflies}}}});
  }

  MenuEventTrungThu2024* screen = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  ZoomCamera* zoom = nullptr;
};

}  // namespace game::trungthutest
