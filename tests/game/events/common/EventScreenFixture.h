#pragma once
// An event screen on the base, open in the request-road game scene with the
// real templates, reading the test event folder "GameData/EventHalloween2024/".

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/data/package/Package.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/social/Friend.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/Register.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/game/social/MethodRoad.h"

namespace game::eventstest {

// A concrete screen that records the claim updates it is handed.
class TestScreen : public EventManager {
 public:
  std::vector<std::string> updates;
  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson& dataupdate) override {
    updates.push_back(dataupdate.ToString());
  }
};

// A dragon package holding "RongLua", "RongLua1" and "RongLua2" (120 x 80).
inline void LoadDragons() {
  engine::PackageBuilder b;
  for (const char* p : {"RongLua", "RongLua1", "RongLua2"}) {
    ASSERT_TRUE(b.AddBytes(std::string("Assets/ChuaSuDung/Dragon/") + p + ".png",
                           shelltest::PngHeader(120, 80)));
  }
  auto pkg = engine::Package::OpenBytes(b.Build().value());
  ASSERT_TRUE(pkg) << pkg.error();
  const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
  DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
}

// The game scene parts an event screen borrows and gives back: the HUD
// "Giaodien" with its online-gift button "btnQuaOnline" (under a "ChucNang"
// group when `giftInGroup`), the islands "BG" and "BGDao0" ... up to
// `islands` of them with island `current` the one shown, and the arena,
// hidden, that holds the HUD.
struct GameHome {
  engine::SceneObject* hud = nullptr;
  engine::SceneObject* gift = nullptr;
  engine::SceneObject* islands = nullptr;
  engine::SceneObject* Island(int i) const { return islands->Child(i + 1); }
};

inline GameHome MakeGameHome(CrGame& game, int islands, int current, bool giftInGroup = false) {
  GameHome home;
  home.hud = engine::SceneObject::Create("Giaodien");
  engine::SceneObject* holder = giftInGroup ? engine::SceneObject::Create("ChucNang", home.hud) : home.hud;
  home.gift = engine::SceneObject::Create("btnQuaOnline", holder);
  game.giaodien = home.hud;
  home.islands = engine::SceneObject::Create("AllDao");
  engine::SceneObject::Create("BG", home.islands);
  for (int i = 0; i < islands; ++i) engine::SceneObject::Create("BGDao" + std::to_string(i), home.islands);
  game.AllDao = home.islands;
  game.DangODao = static_cast<std::uint8_t>(current);
  engine::SceneObject* arenaObject = engine::SceneObject::Create("LoiDai");
  arenaObject->SetActive(false);
  auto* arena = arenaObject->AddComponent<LoiDai>();
  arena->GiaoDien = home.hud;
  NetworkManager::ins->loidai = arena;
  return home;
}

// The background music player, once.
inline void EnsureMusicPlayer() {
  if (AudioManager::SoundBg) return;
  engine::SceneObject* audio = engine::SceneObject::Create("AudioManager");
  audio->AddComponent<engine::AudioSource>();
  audio->AddComponent<AudioManager>();
}

class EventScreenTest : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    engine::InstallRenderResources();
    h.Register(events::common::Register);
    // The picture road of avatar goods.
    if (!Friend::ins) engine::SceneObject::Create("Friend")->AddComponent<Friend>();
    engine::SceneObject* o = engine::SceneObject::Create("MenuEventTest");
    screen = o->AddComponent<TestScreen>();
    screen->nameEvent = "EventHalloween2024";
    h.Step();
  }

  TestScreen* screen = nullptr;
};

}  // namespace game::eventstest
