#include "game/events/common/EventManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "game/events/common/Register.h"

namespace game {
namespace {

using engine::SceneObject;

// A concrete screen that records what the base calls.
class ScreenUnderTest : public EventManager {
 public:
  static inline std::vector<std::string> calls;
  void ABSAwake() override {
    calls.push_back(ins.Get() == this ? "ABSAwake after ins" : "ABSAwake before ins");
  }
  void DiemDanhOk(const RequestJson& dataupdate) override {
    calls.push_back("DiemDanhOk " + dataupdate["soxeng"].AsString());
  }
};

TEST(EventManager, CreationSetsInsThenRunsTheScreensSetUp) {
  engine::testing::Harness h;
  h.Register(events::common::Register);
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
  screen->menuevent["MenuShopEvent"] = shop;

  screen->DestroyMenu("NotCached");
  screen->DestroyMenu("MenuShopEvent");
  screen->DestroyMenu("MenuShopEvent");  // gone already: nothing
  EXPECT_TRUE(screen->menuevent.empty());
  h.Step();
  EXPECT_EQ(screen->sceneObject()->ChildCount(), 1);
  EXPECT_EQ(screen->sceneObject()->Child(0), other);
}

}  // namespace
}  // namespace game
