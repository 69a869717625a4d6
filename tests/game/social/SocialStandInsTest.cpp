/*
 * Checks the gift box panel and the online-gift countdown on small hand-built object trees instead
 * of the real game scene. Each scene test creates its own harness and registers the social
 * components before adding any. Changes are then driven by stepping the harness, because
 * destruction and the countdown take effect with the frames. The time format is a static function
 * and is tested from a table without a scene.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/social/HopQua.h"
#include "game/social/Register.h"
#include "game/social/TimeQuaonl.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::SceneObject;

TEST(HopQua, CloseMenuKeepsTheFixedChildAndHidesThePanel) {
  engine::testing::Harness h;
  h.Register(social::Register);
  SceneObject* button = SceneObject::Create("btnQuaOnline");
  auto* box = button->AddComponent<HopQua>();
  SceneObject* panel = SceneObject::Create("menuNhanQua");
  SceneObject* slots = SceneObject::Create("Slot", panel);
  SceneObject* fixed = SceneObject::Create("Header", slots);
  // Three gifts follow the header. Closing removes them and spares the first child, so the order
  // of creation matters here.
  for (const char* name : {"QuaVang", "QuaKimCuong", "QuaRongLua"})
    SceneObject::Create(name, slots);
  SceneObject* note = SceneObject::Create("Thongbaoconnua", panel);
  box->menuNhanQua = panel;
  box->Slot = slots;
  box->Thongbaoconnua = note;

  box->CloseMenu();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(note->activeSelf());
  EXPECT_EQ(slots->ChildCount(), 4);  // freed at the end of the frame
  h.Step();
  // Asserted, because the next line reads child 0.
  ASSERT_EQ(slots->ChildCount(), 1);
  EXPECT_EQ(slots->Child(0), fixed);

  HopQua* bare = SceneObject::Create("empty")->AddComponent<HopQua>();
  EXPECT_NO_THROW(bare->CloseMenu()) << "nothing set on the object: nothing to do";
}

struct TimeCase {
  const char* name;
  float left;
  const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.left << " s";
}

class TimeQuaonlText : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeQuaonlText, OneSecondAddedMinutesAndSeconds) {
  EXPECT_EQ(TimeQuaonl::TimeText(GetParam().left), GetParam().text);
}

// One second is added and the fraction dropped: 58.9 becomes 59.9 and shows 00:59, 59.5 becomes
// 60.5 and shows 01:00. There is no hour part, so 3599 gives 60:00. At -2 the sum is -1, and both
// parts come out as -01.
INSTANTIATE_TEST_SUITE_P(Table, TimeQuaonlText,
                         testing::Values(TimeCase{"JustBelowAMinute", 59.5f, "01:00"},
                                         TimeCase{"Fraction", 0.2f, "00:01"},
                                         TimeCase{"Zero", 0, "00:01"},
                                         TimeCase{"BelowAMinute", 58.9f, "00:59"},
                                         TimeCase{"AboveAMinute", 61, "01:02"},
                                         TimeCase{"BelowAnHour", 3599, "60:00"},
                                         TimeCase{"NegativeFraction", -0.5f, "00:00"},
                                         TimeCase{"Negative", -2, "-01:-01"}),
                         ::testsupport::CaseName{});

TEST(TimeQuaonl, CountsDownThenShowsTheReadyMarkAndHidesItself) {
  engine::testing::Harness h;
  h.Register(social::Register);
  SceneObject* control = SceneObject::Create("btnQuaOnl");
  SceneObject::Create("picture", control);
  SceneObject* text = SceneObject::Create("txtTimeQuaonl", control);
  // The countdown is handed no reference to this mark and has to find it among the children of the
  // control.
  SceneObject* ready = SceneObject::Create("ready", control);
  ready->SetActive(false);
  auto* label = text->AddComponent<engine::Text>();
  label->text = "--:--";
  auto* countdown = text->AddComponent<TimeQuaonl>();
  EXPECT_EQ(countdown->timeRemaining, 10);

  h.StepSeconds(1);  // not running: nothing moves
  EXPECT_EQ(countdown->timeRemaining, 10);
  EXPECT_EQ(countdown->timeText.Get(), label);
  EXPECT_EQ(label->text, "--:--");

  countdown->timeRemaining = 2.5f;
  countdown->timerIsRunning = true;
  engine::Time::SetTimeScale(0);  // game time frozen: the countdown waits
  h.StepSeconds(1);
  EXPECT_EQ(countdown->timeRemaining, 2.5f);
  engine::Time::SetTimeScale(1);
  h.StepSeconds(1);
  // The tolerance allows for the time being taken off in whole frames.
  EXPECT_NEAR(countdown->timeRemaining, 1.5, 0.02);
  EXPECT_EQ(label->text, "00:02");  // 1.5 s left, one second added
  EXPECT_TRUE(text->activeSelf());
  // Runs 0.1 s past the end, so the remaining time must stop at exactly 0 and not go negative.
  h.StepSeconds(1.6);
  EXPECT_EQ(countdown->timeRemaining, 0);
  EXPECT_FALSE(countdown->timerIsRunning);
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(text->activeSelf());
}

}  // namespace
}  // namespace game
