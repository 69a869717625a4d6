#pragma once
// An event screen on the base, open in the request-road game scene with the
// real templates, reading the test event folder "GameData/EventHalloween2024/".

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/data/package/Package.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/social/Friend.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/Register.h"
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
