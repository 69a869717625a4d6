/*
 * Tests the event screen base through a small subclass that logs the calls it receives. The base's
 * static ins follows the screen created last, and menuevent maps a sub-menu's name to its object,
 * so creating, reusing and destroying a sub-menu all go through that map. The first two tests
 * build their objects in memory; the third writes a one-menu event folder to a temporary directory
 * and loads from it. A step follows the destroying calls before the scene is looked at, while the
 * map can be read at once.
 */
#include "game/events/common/EventManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/testing/Harness.h"
#include "game/Register.h"

namespace game {
namespace {

using engine::SceneObject;

// A concrete screen that records what the base calls.
class ScreenUnderTest : public EventManager {
 public:
  // One static list shared by all instances, so the creation test clears it before making its two
  // screens.
  static inline std::vector<std::string> calls;
  void ABSAwake() override {
    // ins is read at the moment of the call, which proves the base sets it before running the
    // screen's own set-up; a screen may therefore use ins inside ABSAwake.
    calls.push_back(ins.Get() == this ? "ABSAwake after ins" : "ABSAwake before ins");
  }
  void DiemDanhOk(const RequestJson& dataupdate) override {
    calls.push_back("DiemDanhOk " + dataupdate["soxeng"].AsString());
  }
};

TEST(EventManager, CreationSetsInsThenRunsTheScreensSetUp) {
  engine::testing::Harness h;
  h.Register(game::Register);
  ScreenUnderTest::calls.clear();
  auto* first = SceneObject::Create("MenuEventA")->AddComponent<ScreenUnderTest>();
  auto* second = SceneObject::Create("MenuEventB")->AddComponent<ScreenUnderTest>();
  EXPECT_EQ(EventManager::ins.Get(), second);  // the screen created last
  EXPECT_EQ(ScreenUnderTest::calls,
            (std::vector<std::string>{"ABSAwake after ins", "ABSAwake after ins"}));
  engine::Destroy(second);
  h.Step();
  EXPECT_FALSE(EventManager::ins);  // not moved back to the first
  (void)first;
}

TEST(EventManager, DestroyMenuFreesOnlyACachedSubMenu) {
  engine::testing::Harness h;
  auto* screen = SceneObject::Create("MenuEventA")->AddComponent<ScreenUnderTest>();
  SceneObject* shop = SceneObject::Create("MenuShopEvent", screen->sceneObject());
  SceneObject* other = SceneObject::Create("NotCached", screen->sceneObject());
  // Filled by hand, so DestroyMenu is tested without any template. NotCached is a child of the
  // screen too, yet it must survive, because the lookup goes by this map and not by the scene
  // tree.
  screen->menuevent["MenuShopEvent"] = shop;

  screen->DestroyMenu("NotCached");
  screen->DestroyMenu("MenuShopEvent");
  screen->DestroyMenu("MenuShopEvent");  // gone already: nothing
  EXPECT_TRUE(screen->menuevent.empty());
  h.Step();
  EXPECT_EQ(screen->sceneObject()->ChildCount(), 1);
  EXPECT_EQ(screen->sceneObject()->Child(0), other);
}

TEST(EventManager, SubMenusComeFromTheEventsFolderOnceAndAreReused) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("velmora-events-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "GameData/EventTest");
  std::ofstream(root / "GameData/EventTest/MenuShopEvent.json")
      << R"({"name": "MenuShopEvent", "children": [{"name": "btnExit"}]})";
  engine::testing::Harness h;
  engine::Resources::SetRoot(root);
  SceneObject* screenObject = SceneObject::Create("MenuEventTest");
  screenObject->SetPosition({3, 4, 0});
  // A sibling to move past: the menu starts at index 0 and goes to 1 when it is reused.
  SceneObject::Create("Background", screenObject);
  auto* screen = screenObject->AddComponent<ScreenUnderTest>();
  screen->nameEvent = "EventTest";
  SceneObject* top = SceneObject::Create("CanvasTrenCung");
  top->SetPosition({-2, 1, 0});

  SceneObject* shop = screen->GetCreateMenu("MenuShopEvent", nullptr, true, 0);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->parent(), screenObject);  // no parent given: under the screen
  EXPECT_EQ(shop->GetSiblingIndex(), 0);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_NEAR(shop->position().x, 3, 1e-5);
  ASSERT_NE(shop->FindChild("btnExit"), nullptr);
  EXPECT_EQ(screen->menuevent.at("MenuShopEvent").Get(), shop);

  // Cached: the same object, shown or hidden, its parent kept.
  EXPECT_EQ(screen->GetCreateMenu("MenuShopEvent", top, false, 1), shop);
  EXPECT_EQ(shop->parent(), screenObject);
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_EQ(shop->GetSiblingIndex(), 1);

  // Destroyed and asked again: a fresh copy under the given parent.
  screen->DestroyMenu("MenuShopEvent");
  h.Step();
  SceneObject* again = screen->GetCreateMenu("MenuShopEvent", top, true, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->parent(), top);
  EXPECT_NEAR(again->position().x, -2, 1e-5);

  EXPECT_EQ(screen->GetCreateMenu("MenuKhongCo", nullptr, true, 0), nullptr);
  EXPECT_EQ(screen->menuevent.count("MenuKhongCo"), 0u);

  // A picture missing from the folder falls back to the default picture.
  engine::SpritePtr sprite = screen->GetSprite("ItemKhongCo");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "Default");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game
