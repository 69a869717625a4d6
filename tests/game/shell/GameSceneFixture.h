#pragma once
// The real game scene "SampleScenetest", loaded the way the sign-in hands
// over to it: a session holder kept across the load, the fake network, a
// settings store, a 1920 x 1080 screen and every type the scene names.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/testing/ui/UiDriver.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::shelltest {

class GameSceneFixture : public ShellTest {
 protected:
  GameSceneFixture()
      : ShellTest(AssetsRoot()), net(engine::testing::InstallFakeNet(h.runtime())), ui(h) {
    engine::Screen::SetSize(1920, 1080);
    InstallPrefs();
    CaptureLog();
  }
  ~GameSceneFixture() override { LoginFacebook::token.clear(); }

  // Loads the scene and runs its first frame.
  void LoadGameScene() {
    EXPECT_TRUE(engine::InstallSceneFiles());
    engine::SceneObject* holder = engine::SceneObject::Create("facebookManager");
    auto* fb = holder->AddComponent<LoginFacebook>();
    fb->id = "acc-1";
    fb->NameServer = "127.0.0.1:9";
    engine::DontDestroyOnLoad(holder);
    h.LoadScene("SampleScenetest");
    h.Step();
  }

  engine::testing::FakeNet net;
  engine::testing::UiDriver ui;
};

}  // namespace game::shelltest
