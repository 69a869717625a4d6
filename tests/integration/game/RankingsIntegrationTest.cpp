// The fame ranking and its tribe views on the real game scene against
// tests/server: the first fame page, the next one from rank 7, a tribe's
// level page and the tribe damage view with last season's champion.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/modes/BXHDanhVong.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;

// Drives the ranking menu through four views in turn on one live connection and reads the filled
// rows back by child index. A new view is asked for only after RoadFree sees the request road
// idle, and its arrival is then polled frame by frame with Until. The server's request log at the
// end proves how many fame pages were really fetched.
class RankingsIntegration : public testsupport::LiveGame {
 protected:
  RankingsIntegration()
      : LiveGame({.account = "ranking-player",
                  .registerTypes = [](engine::testing::Harness& h) { h.Register(modes::Register); }}) {}

  void SetUp() override {
    LiveGame::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before the scene is entered.
    if (IsSkipped() || HasFatalFailure()) return;
    EnterTheGameScene();
    ASSERT_TRUE(Until([&] { return NetworkManager::ins && NetworkManager::ins->emit; }));
    ASSERT_TRUE(CrGame::ins && AllMenu::ins);
  }

  // A missing child or one without a Text gives an empty string, so the tests can poll a row
  // before it exists.
  static std::string TextAt(SceneObject* o, std::initializer_list<int> path) {
    auto* t = engine::ChildAt(o, path) ? engine::ChildAt(o, path)->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text.value() : std::string();
  }
  // The road is free again (the rows' avatar look-ups answered).
  bool RoadFree() { return Until([] { return NetworkManager::isSend; }); }
};

TEST_F(RankingsIntegration, FamePagesAndTheTribeViewsComeFromTheServer) {
  engine::Ref<SceneObject> menu = AllMenu::ins->OpenMenu(BXHDanhVong::kMenu);
  ASSERT_TRUE(menu);
  auto* ranking = menu->GetComponent<BXHDanhVong>();
  ASSERT_TRUE(Until([&] { return TextAt(menu.Get(), {1, 4, 1, 0, 4}) == "Người chơi 1"; }));
  EXPECT_EQ(TextAt(menu.Get(), {1, 4, 1, 5, 6}), "3750");
  EXPECT_TRUE(ranking->timerIsRunning) << "the season's seconds";

  ASSERT_TRUE(RoadFree());
  ranking->sangtrangtop(1);
  // Row 0 still holds the first page's text, so the wait is for rank 7 itself; waiting for just
  // some text would pass at once.
  ASSERT_TRUE(Until([&] { return TextAt(menu.Get(), {1, 4, 1, 0, 5}) == "7"; }));
  EXPECT_EQ(TextAt(menu.Get(), {1, 4, 1, 0, 4}), "Người chơi 7");

  ASSERT_TRUE(RoadFree());
  ranking->tocchon = "Bang";
  ranking->XemBXH();
  SceneObject* level = menu->Find("Panel/MenuTopLevel");
  ASSERT_TRUE(Until([&] { return level->activeSelf(); }));
  EXPECT_EQ(TextAt(level, {0}), "Bảng Xếp Hạng Level Tộc Băng");
  EXPECT_EQ(TextAt(level, {1, 9, 5}), "10");

  ASSERT_TRUE(RoadFree());
  ranking->OpenBxhBoss();
  SceneObject* boss = menu->Find("Panel/MenuTopBoss");
  ASSERT_TRUE(Until([&] { return boss->activeSelf(); }));
  EXPECT_EQ(TextAt(boss, {0, 1}), "Tộc vô địch mùa trước: Lửa");
  EXPECT_EQ(TextAt(boss, {2, 0, 1}), "150000");

  const auto asked = LogOf("request");
  int pages = 0;
  for (const auto& e : asked) {
    if (e.value("name", "") == "Main/GetBXHDanhVong") ++pages;
  }
  // The two are the page fetched on opening and the one from sangtrangtop(1); the tribe views must
  // add none.
  EXPECT_EQ(pages, 2);
}

}  // namespace
}  // namespace game
