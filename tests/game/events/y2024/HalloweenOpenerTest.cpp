// The Halloween 2024 screen opened by the game shell's event opener and
// left by its home button, in the request-road game scene.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/Register.h"
#include "game/shell/CrGame.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;

class HalloweenOpener : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    h.Register(events::common::Register);
    h.Register(events::y2024::Register);
    // The small road scene has no HUD and no islands: a HUD and island 0 at (12, 5).
    game().giaodien = SceneObject::Create("Giaodien");
    SceneObject* islands = SceneObject::Create("AllDao");
    SceneObject::Create("BG", islands);
    SceneObject::Create("BGDao0", islands)->SetPosition({12, 5, 0});
    game().AllDao = islands;
    game().DangODao = 0;
  }
};

TEST_F(HalloweenOpener, LoadsAfterTheLoadingScreenAndGoesHome) {
  CrGame& shell = game();
  ASSERT_TRUE(shell.menulogin);
  shell.OpenMenuEvent2();
  EXPECT_TRUE(shell.menulogin->activeSelf());
  h.StepSeconds(0.3);
  EXPECT_TRUE(SentOf("GetData").empty()) << "asked once the loading screen has been up 0.4 s";
  h.StepSeconds(0.2);
  ASSERT_EQ(SentOf("GetData").size(), 1u);
  EXPECT_EQ(SentOf("GetData")[0].value("class", ""), "EventHalloween2024");
  AnswerOf("GetData", {{"status", "0"}, {"message", ""}});
  SceneObject* menu = menus().Cached("MenuEventHalloween2024");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(shell.menulogin->activeSelf());
  auto* screen = menu->GetComponent<MenuEventHalloween2024>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->nameEvent, "EventHalloween2024");
  EXPECT_EQ(EventManager::ins.Get(), screen);
  EXPECT_EQ(MenuEventHalloween2024::inss.Get(), screen);

  // Home: the screen goes, the HUD shows and the camera is on the island.
  shell.giaodien->SetActive(false);
  shell.sceneObject()->SetPosition({40, 30, -10});
  Press(menu->FindChild("btnVeNha"));
  h.Step();
  EXPECT_EQ(menus().Cached("MenuEventHalloween2024"), nullptr);
  EXPECT_FALSE(EventManager::ins);
  EXPECT_TRUE(shell.giaodien->activeSelf());
  EXPECT_NEAR(shell.sceneObject()->position().x, 12, 1e-4);
  EXPECT_NEAR(shell.sceneObject()->position().y, 5, 1e-4);
  EXPECT_NEAR(shell.sceneObject()->position().z, -10, 1e-4);
}

TEST_F(HalloweenOpener, ARefusedLoadOpensNothing) {
  game().OpenMenuEvent2();
  h.StepSeconds(0.5);
  AnswerOf("GetData", {{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}});
  EXPECT_EQ(menus().Cached("MenuEventHalloween2024"), nullptr);
  EXPECT_FALSE(game().menulogin->activeSelf());
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không thể kết nối tới máy chủ"}));
}

}  // namespace
}  // namespace game
