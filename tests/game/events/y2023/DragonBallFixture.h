#pragma once
// The dragon-ball screen from its real template in the request-road game
// scene: a HUD with the gift button (tagged "hopqua"), islands 0 to 2 with
// island 1 shown, the arena's hold on the HUD, a friend-visit controller,
// the background music player and a dragon package holding "RongLua1" and
// "BuiRong1".

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/data/render/RenderResources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/events/y2023/KimQuay.h"
#include "game/modes/LoiDai.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/social/Friend.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::dragonballtest {

using engine::SceneObject;
using nlohmann::json;

inline std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

inline std::string SpriteName(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite.get() != nullptr ? image->sprite.get()->name() : "";
}

// An opening answer: two balls, the draw cost, the given capsules, track 1
// at 75 draws and no chosen capsule unless the test sets one.
inline json OpeningAnswer(json capsules = json::array()) {
  return {{"status", "0"},
          {"message", ""},
          {"data",
           {{"allItem", {{"NgocRong1Sao", 2}, {"XuQuay", "30"}, {"KhongCo", 9}}},
            {"allCapsule", std::move(capsules)},
            {"quatichluy", {"duocnhan", "chuaduocnhan", "chuaduocnhan"}},
            {"solanquay", "75"},
            {"CapsuleChon", {{"mau", ""}, {"nameitem", ""}, {"namecapsule", ""}}},
            {"quatichluyGd2", json::array()},
            {"solanQuaAi", "0"},
            {"OGiaoDien2", json::array()},
            {"nhannro4sao", ""}}},
          {"YeuCau",
           {{"yeucauX1", {{"name", "XuQuay"}, {"soluong", "1"}}},
            {"yeucauX10", {{"name", "KimCuong"}, {"soluong", "10"}}}}}};
}

class DragonBall : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    // Pictures and animator data from the assets folder the road set.
    engine::InstallRenderResources();
    const eventstest::GameHome home = eventstest::MakeGameHome(game(), 3, 1);
    hud = home.hud;
    gift = home.gift;
    gift->SetTag("hopqua");
    gift->SetPosition({3, 4, 0});
    island = home.Island(1);
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    eventstest::EnsureMusicPlayer();
    engine::PackageBuilder b;
    for (const char* p : {"RongLua1", "BuiRong1"})
      ASSERT_TRUE(b.AddBytes(std::string("Assets/ChuaSuDung/Dragon/") + p + ".png", shelltest::PngHeader(120, 80)));
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    DownLoadAssetBundle::SetBundleDragon({engine::Resources::AddPackage(std::move(pkg).value(), "alldragon"), "alldragon"});
    h.Step();
  }

  // The screen made from its template as the shell makes it, handed answer,
  // and started (one frame).
  Event7VienNgocRong2023* Open(const json& answer = OpeningAnswer()) {
    SceneObject* menu = menus().GetCreateMenu("MenuEvent7VienNgocRong2023", nullptr, true, 1);
    EXPECT_NE(menu, nullptr);
    auto* s = menu != nullptr ? menu->GetComponent<Event7VienNgocRong2023>() : nullptr;
    EXPECT_NE(s, nullptr);
    if (s == nullptr) return nullptr;
    s->ParseData(RequestJson::Parse(answer.dump()).value());
    h.Step();
    return s;
  }

  SceneObject* Part(Event7VienNgocRong2023& s, const std::string& path) { return s.sceneObject()->Find(path); }
  SceneObject* CapsuleList(Event7VienNgocRong2023& s) {
    return Part(s, "GiaoDien2/GiaoDienChonCapsule/ScrollViewallcapsule/Viewport/Content");
  }
  SceneObject* Track(Event7VienNgocRong2023& s) { return Part(s, "GiaoDien1/allmocqua"); }
  SceneObject* Row(Event7VienNgocRong2023& s, int i) {
    return engine::ChildAt(Part(s, "GiaoDien1/allmocqua/ScrollView/Viewport/Content"), i);
  }
  KimQuay* Pointer(Event7VienNgocRong2023& s) {
    SceneObject* o = Part(s, "GiaoDien1/KimQuay");
    return o != nullptr ? o->GetComponent<KimQuay>() : nullptr;
  }

  SceneObject* hud = nullptr;
  SceneObject* gift = nullptr;
  SceneObject* island = nullptr;
};

}  // namespace game::dragonballtest
