// The dungeon map of the real game scene against the local game server:
// tapping a level asks the road for it and fills the information panel; a
// two-floor level shows its bosses, a locked one only a notice.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/Register.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

class DungeonMapIntegration : public testsupport::LiveGame {
 protected:
  DungeonMapIntegration()
      : LiveGame({.account = "dungeon-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                  }}) {}

  // Reuses the menu that AllMenu has cached and opens it only when there is none, so a second call
  // taps another level on the same panel. Returns null if the menu does not appear after one
  // frame.
  InfoLevelPhoBan* OpenAndTap(const std::string& level) {
    SceneObject* menu = AllMenu::ins->Cached("menuPhoban");
    if (!menu) {
      CrGame::ins->OpenMapPhoBan();
      // Gives the newly opened menu one frame before it is looked up and tapped.
      h.Step();
      menu = AllMenu::ins->Cached("menuPhoban");
    }
    if (!menu) return nullptr;
    menu->Find("Levels/" + level)->GetComponent<XemLevelPhoBan>()->Chon();
    return menu->GetComponent<XemPhoBan>()->infolevel.Get();
  }
};

TEST_F(DungeonMapIntegration, LevelsFromTheServer) {
  SignInToTheGame();
  InfoLevelPhoBan* info = OpenAndTap("PhoBan2");
  ASSERT_NE(info, nullptr);
  // The tap only sends the request. The panel opens once the answer has arrived, so its texts must
  // not be read before this wait.
  ASSERT_TRUE(Until([&] { return info->menuInfo->activeSelf(); })) << "the level's information";
  EXPECT_EQ(info->txtNameLevel->text.value(), "Hang Lửa - Tầng 1");
  EXPECT_EQ(info->TxtGiaManhVoThuNguyen->text.value(), "15");
  EXPECT_TRUE(info->objectTang->activeSelf());
  EXPECT_TRUE(info->objectTang->Child(0)->Child(1)->activeSelf()) << "the first floor";
  const auto asked = LogOf("request");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()["name"], "Main/xemLevelPhoBan");
  EXPECT_EQ(asked.back()["data"], (Json{{"name", "PhoBan2"}, {"cap", "0"}, {"idcongtrinh", "0"}}));

  // Closed by hand, so that finding it open later could only come from the second tap.
  info->menuInfo->SetActive(false);
  OpenAndTap("PhoBan4");
  // The log was copied before the second tap, so one more entry means the server has seen the new
  // request.
  ASSERT_TRUE(Until([&] { return LogOf("request").size() == asked.size() + 1; }));
  // Nothing visible marks a refusal, so a few frames pass for the answer to be handled before the
  // panel is checked.
  for (int i = 0; i < 10; ++i) h.Step();
  EXPECT_FALSE(info->menuInfo->activeSelf()) << "a locked level opens nothing";
  EXPECT_EQ(info->txtNameLevel->text.value(), "Hang Lửa - Tầng 1");
}

}  // namespace
}  // namespace game
