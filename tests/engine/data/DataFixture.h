#pragma once
// Component types and a fixture shared by the data tests: a harness with the
// types registered and Resources rooted at the fixture assets next to the tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/PersistentListeners.h"
#include "engine/data/Resources.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"
#include "tests/LogCapture.h"

namespace enginetest {

struct Label : engine::Component {
  std::string text;
  int size = 0;
  engine::Color color;
  engine::Vec2 offset;
  std::vector<int> nums;
  engine::ResourcePath icon;
  std::string said;

  void Say(std::string s) { said = std::move(s); }
  static void Reflect(engine::Reflector<Label>& r) {
    r.Field("text", &Label::text)
        .Field("size", &Label::size)
        .Field("color", &Label::color)
        .Field("offset", &Label::offset)
        .Field("nums", &Label::nums)
        .Field("icon", &Label::icon)
        .Method("Say", &Label::Say);
  }
};

struct Dialog : engine::Component {
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<Label> label;
  engine::Ref<Label> labelByType;
  std::vector<engine::Ref<engine::SceneObject>> rows;
  int count = 0;
  engine::PersistentListeners onOk;

  int closed = 0;
  bool flag = false;
  engine::SceneObject* picked = nullptr;

  void Close() { ++closed; }
  void SetCount(int n) { count = n; }
  void SetFlag(bool b) { flag = b; }
  void Pick(engine::SceneObject* o) { picked = o; }
  void Throw() { throw std::runtime_error("listener failed"); }

  static void Reflect(engine::Reflector<Dialog>& r) {
    r.Field("panel", &Dialog::panel)
        .Field("label", &Dialog::label)
        .Field("labelByType", &Dialog::labelByType)
        .Field("rows", &Dialog::rows)
        .Field("count", &Dialog::count)
        .Field("onOk", &Dialog::onOk)
        .Method("Close", &Dialog::Close)
        .Method("SetCount", &Dialog::SetCount)
        .Method("SetFlag", &Dialog::SetFlag)
        .Method("Pick", &Dialog::Pick)
        .Method("Throw", &Dialog::Throw);
  }
};

// Counts live instances and wake-ups: shows whether anything half-built
// survived a failed load, and whether anything woke.
struct Counter : engine::Component {
  static inline int live = 0;
  static inline int awoken = 0;
  Counter() { ++live; }
  ~Counter() override { --live; }
  void Awake() override { ++awoken; }
};

// Stands in for the UI module's RectTransform.
struct FakeRect : engine::Component {
  engine::Vec2 anchoredPosition, sizeDelta, anchorMin, anchorMax, pivot{0.5f, 0.5f};
  static void Reflect(engine::Reflector<FakeRect>& r) {
    r.Field("anchoredPosition", &FakeRect::anchoredPosition)
        .Field("sizeDelta", &FakeRect::sizeDelta)
        .Field("anchorMin", &FakeRect::anchorMin)
        .Field("anchorMax", &FakeRect::anchorMax)
        .Field("pivot", &FakeRect::pivot);
  }
};

// Collects log lines of Warning and above while it lives.
using testsupport::LogCapture;

class DataTest : public ::testing::Test {
 protected:
  explicit DataTest(bool withRect = true) {
    h.registry().Add<Label>("Label");
    h.registry().Add<Dialog>("Dialog");
    h.registry().Add<Counter>("Counter");
    if (withRect) h.registry().Add<FakeRect>("RectTransform");
    engine::Resources::SetRoot(std::string(VELMORA_TEST_DIR) + "/assets");
    Counter::live = 0;
    Counter::awoken = 0;
  }
  engine::testing::Harness h;
};

}  // namespace enginetest
