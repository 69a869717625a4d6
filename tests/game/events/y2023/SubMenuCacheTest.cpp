// The dragon-ball screen's two sub-menu caches: its own on the fixed folder
// "GameData/EventRongThan2023/" for the summon menus, the base's for the
// task list and the shard exchange. Small fixture templates of those names.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ShellFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// One table row. The own flag drives the test twice: Open uses it to pick which GetCreateMenu to
// call, and the test body uses it to work out which map must hold the menu and which DestroyMenu
// may remove it.
struct CacheCase {
  const char* name;
  bool own;  // the screen's own cache, else the base's
};

class SubMenuCache : public shelltest::ShellTest, public ::testing::WithParamInterface<CacheCase> {
 protected:
  void SetUp() override {
    SceneObject* o = SceneObject::Create("MenuEvent7VienNgocRong2023");
    // The x of 5 is what the test later reads back from the opened menu, so a menu left at the
    // origin would fail.
    o->SetPosition({5, 6, 0});
    screen = o->AddComponent<Event7VienNgocRong2023>();
    screen->nameEvent = "EventRongThan2023";
    h.Step();
  }
  // The explicit EventManager:: qualifier reaches the base's function and its separate cache
  // through the same screen pointer; an unqualified call would pick the screen's own.
  SceneObject* Open(const std::string& name, bool active) {
    return GetParam().own ? screen->GetCreateMenu(name, nullptr, active)
                          : screen->EventManager::GetCreateMenu(name, nullptr, active, 0);
  }
  Event7VienNgocRong2023* screen = nullptr;
};

TEST_P(SubMenuCache, LivesInItsCacheAndGoesOnlyByThatCachesDestroy) {
  const CacheCase& c = GetParam();
  SceneObject* menu = Open(c.name, true);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), screen->sceneObject());
  EXPECT_NEAR(menu->position().x, 5, 1e-4);
  EXPECT_EQ(screen->menuevent.contains(c.name), c.own);
  EXPECT_EQ(screen->EventManager::menuevent.contains(c.name), !c.own);
  EXPECT_EQ(Open(c.name, false), menu) << "reused";
  EXPECT_FALSE(menu->activeSelf());

  // The Ref turns false once the object is destroyed, so the test can ask about the menu without
  // touching a dangling pointer.
  engine::Ref<SceneObject> alive = menu;
  if (c.own) screen->EventManager::DestroyMenu(c.name);
  else screen->DestroyMenu(c.name);
  h.Step();
  ASSERT_TRUE(alive) << "the other cache's destroy leaves it";
  if (c.own) screen->DestroyMenu(c.name);
  else screen->EventManager::DestroyMenu(c.name);
  h.Step();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(screen->menuevent.contains(c.name));
  EXPECT_FALSE(screen->EventManager::menuevent.contains(c.name));
}

INSTANTIATE_TEST_SUITE_P(Menus, SubMenuCache,
                         ::testing::Values(CacheCase{"MenuTrieuHoi", true}, CacheCase{"HieuUngTrieuHoiRongThan", true},
                                           CacheCase{"MenuRongThan", true}, CacheCase{"MenuNhiemVu", false},
                                           CacheCase{"MenuDoiManh", false}),
                         [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

class OwnCache : public shelltest::ShellTest {};

TEST_F(OwnCache, AMissingTemplateGivesNoMenu) {
  CaptureLog();
  auto* screen = SceneObject::Create("MenuEvent7VienNgocRong2023")->AddComponent<Event7VienNgocRong2023>();
  // nameEvent is not set in this test, yet the logged path still holds the event folder, which
  // shows that the own cache does not build its path from that field.
  EXPECT_EQ(screen->GetCreateMenu("KhongCo", nullptr, true), nullptr);
  EXPECT_TRUE(screen->menuevent.empty());
  EXPECT_TRUE(Logged("GameData/EventRongThan2023/KhongCo"));
}

}  // namespace
}  // namespace game
