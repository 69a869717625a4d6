// The claw machine of the dragon-ball screen at a fixed 60 frames a second:
// the draw request, the wheel pointer's speed, its slots and its stop, the
// reveal of the prizes and their flight to the gift button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Selectable.h"
#include "game/shell/QuaBay.h"
#include "tests/game/events/y2023/DragonBallFixture.h"

namespace game::dragonballtest {
namespace {

// A successful draw with two prizes. `nameobj` stands on the first one only and names the slot the
// pointer must stop on; a name without a slot in the template tests the give-up. The item counts
// are numbers here, though the screen returns them as strings.
json DrawAnswer(const char* nameobj) {
  return {{"status", "0"},
          {"message", ""},
          {"allqua",
           {{{"loaiitem", "Item"}, {"nameitem", "Vang"}, {"txtsoluong", "10K"}, {"tuchat", "hiem"}, {"nameobj", nameobj}},
            {{"loaiitem", "ItemEvent"}, {"nameitem", "NgocRong1Sao"}, {"txtsoluong", "1"}, {"tuchat", "sieuhiem"}}}},
          {"allItem", {{"NgocRong1Sao", 3}, {"XuQuay", 29}}},
          {"quatichluy", {"danhan", "duocnhan", "chuaduocnhan"}},
          {"solanquay", "110"},
          {"YeuCau", {{"yeucauX1", {{"name", "XuQuay"}, {"soluong", "1"}}}, {"yeucauX10", {{"name", "XuQuay"}, {"soluong", "7"}}}}}};
}

// The pointer's turn between two readings, in degrees (negative: clockwise).
float Turned(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// Opens the screen for each test and keeps its wheel pointer. Some tests set the pointer's fields
// and call its trigger handlers directly, others let whole frames run after a draw answer.
class ClawMachine : public DragonBall {
 protected:
  void SetUp() override {
    DragonBall::SetUp();
    s = Open();
    ASSERT_NE(s, nullptr);
    pointer = Pointer(*s);
    ASSERT_NE(pointer, nullptr);
    // The static instance must be this screen's own pointer, not one left over from an earlier
    // test.
    ASSERT_EQ(KimQuay::ins.Get(), pointer);
  }
  // Slot objects are named "item" plus the key that the answer sends as `nameobj`.
  SceneObject* Slot(const std::string& key) { return Part(*s, "GiaoDien1/MayGap/AllMay/item" + key); }
  engine::Collider2D* Trigger(SceneObject* o) { return o->GetComponent<engine::BoxCollider2D>(); }
  SceneObject* Panel() { return Part(*s, "PanelNhanQua"); }
  SceneObject* Grid() { return Part(*s, "PanelNhanQua/PhanQua/LuoiQua"); }
  float Angle() { return pointer->sceneObject()->localEulerAngles().z; }

  Event7VienNgocRong2023* s = nullptr;
  KimQuay* pointer = nullptr;
};

// The pointer starts at 200 degrees a second and gains 2 a frame for 90 frames, up to 380. It then
// slows until it falls below 100.
TEST_F(ClawMachine, SpeedRisesForOneAndAHalfSecondsThenFallsToNinetyNine) {
  pointer->nameQua = "KhongCo";  // no such slot: nothing stops it before 10 s
  pointer->quay = true;
  const float start = Angle();
  h.Step();
  EXPECT_NEAR(Turned(start, Angle()), -200.0f / 60, 1e-3) << "clockwise at the speed the frame began with";
  // The frame turned by 200 / 60, about 3.33 degrees, and raised the speed to 202 afterwards.
  EXPECT_FLOAT_EQ(pointer->speed, 202);
  h.StepFrames(89);
  EXPECT_NEAR(pointer->time, 1.5f, 1e-4);
  // The margin of 2 is one frame's gain, since summed frame times may put the 1.5 s limit a frame
  // earlier or later.
  EXPECT_NEAR(pointer->speed, 380, 2) << "+2 on each of the first 90 frames";
  const float fast = Angle();
  h.Step();
  EXPECT_NEAR(Turned(fast, Angle()), -380.0f / 60, 0.1) << "about 380 degrees a second";
  h.StepFrames(300);
  EXPECT_FLOAT_EQ(pointer->speed, 99);
  h.StepFrames(60);
  EXPECT_FLOAT_EQ(pointer->speed, 99) << "kept once below 100";
  // 451 frames have run, about 7.5 s, so the give-up at 10 s is still ahead.
  EXPECT_TRUE(pointer->quay);
}

// Calls the trigger handlers by hand with chosen times, which tests the stopping rule apart from
// the physics. A stop needs a turning pointer, at least 1.5 s and the slot of the prize.
TEST_F(ClawMachine, APrizeSlotStopsThePointerOnlyFromOneAndAHalfSeconds) {
  SceneObject* prize = Slot("Vang");
  SceneObject* other = Slot("XuQuay");
  ASSERT_TRUE(prize && other);
  pointer->OnTriggerEnter2D(Trigger(prize));
  EXPECT_EQ(SpriteName(prize), "mayTrang") << "an idle pointer lights nothing";

  // The stop starts the reveal, which draws from these prizes, so they must be set before it.
  // Printing and parsing again turns the test's json into the type the screen keeps.
  s->allquanhan = RequestJson::Parse(DrawAnswer("Vang").dump()).value();
  pointer->nameQua = "Vang";
  pointer->quay = true;
  pointer->time = 1.4f;
  pointer->OnTriggerEnter2D(Trigger(prize));
  EXPECT_EQ(SpriteName(prize), "MayVang");
  EXPECT_TRUE(pointer->quay) << "too early to stop";
  pointer->OnTriggerExit2D(Trigger(prize));
  EXPECT_EQ(SpriteName(prize), "mayTrang");
  pointer->time = 1.5f;
  pointer->speed = 250;
  pointer->OnTriggerEnter2D(Trigger(other));
  EXPECT_TRUE(pointer->quay) << "not the prize's slot";
  // An object outside "AllMay" is no slot.
  pointer->OnTriggerEnter2D(Trigger(Part(*s, "GiaoDien1/KimQuay")));
  EXPECT_TRUE(pointer->quay);
  pointer->OnTriggerEnter2D(Trigger(prize));
  EXPECT_FALSE(pointer->quay);
  EXPECT_FLOAT_EQ(pointer->time, 0);
  // The stop puts time and speed back to their starting values, ready for the next spin.
  EXPECT_FLOAT_EQ(pointer->speed, 200);
  EXPECT_EQ(SpriteName(prize), "MayVang") << "the prize's slot stays lit";
  pointer->OnTriggerExit2D(Trigger(other));
  EXPECT_EQ(SpriteName(other), "mayTrang") << "leaving unlights, spinning or not";

  // The reveal: 0.4 s, the panel, 0.3 s, the reward part.
  h.StepSeconds(0.38);
  EXPECT_FALSE(Panel()->activeSelf());
  h.StepSeconds(0.05);
  EXPECT_TRUE(Panel()->activeSelf());
}

// The whole path with real frames: press, answer, spin, stop on the slot, reveal, flight and the
// next press.
TEST_F(ClawMachine, ADrawSpinsTheWheelOntoItsPrizeAndTheRevealFliesToTheGiftButton) {
  CaptureLog();
  Press(Part(*s, "GiaoDien1/btnquayX1"));
  ASSERT_EQ(SentOf("QuayMayMan").size(), 1u);
  EXPECT_EQ(SentOf("QuayMayMan")[0].value("class", ""), "EventRongThan2023");
  EXPECT_EQ(SentOf("QuayMayMan")[0]["data"].value("solanquay", ""), "1");
  AnswerOf("QuayMayMan", DrawAnswer("Vang"));
  EXPECT_TRUE(pointer->quay);
  EXPECT_EQ(pointer->nameQua, "Vang");
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "3");
  EXPECT_EQ(TextOf(Track(*s)->Child(1)), "110");
  // Presses while it turns send nothing.
  Press(Part(*s, "GiaoDien1/btnquayX10"));
  Press(Part(*s, "GiaoDien1/btnquayX1"));
  EXPECT_EQ(SentOf("QuayMayMan").size(), 1u);

  // The pointer's trigger sweeps the slots' until it meets the prize's.
  int frames = 0;
  // The limit of 9 s lies below the 10 s give-up, so a pointer that misses its slot fails the next
  // check and cannot pass as stopped.
  while (pointer->quay && frames < 9 * 60) {
    h.Step();
    ++frames;
  }
  ASSERT_FALSE(pointer->quay) << "stopped on the slot, not given up";
  // 90 frames are the 1.5 s before which no slot may stop it.
  EXPECT_GE(frames, 90);
  EXPECT_FALSE(Logged("KimQuay"));
  EXPECT_EQ(SpriteName(Slot("Vang")), "MayVang");
  EXPECT_EQ(SpriteName(Slot("KimCuong")), "mayTrang");

  h.StepSeconds(1.2);
  ASSERT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(TextOf(Part(*s, "GiaoDien1/btnquayX10")->Child(1)), "Yêu cầu: 7") << "the requirement refreshed";
  SceneObject* grid = Grid();
  // The template cell plus one cell for each of the two prizes.
  ASSERT_EQ(grid->ChildCount(), 3);
  SceneObject* holder = grid->Child(1)->Child(0)->Child(0);
  EXPECT_EQ(holder->name(), "itemVang");
  EXPECT_EQ(SpriteName(holder), "hiem");
  SceneObject* ball = grid->Child(2)->Child(0)->Child(0);
  EXPECT_EQ(SpriteName(ball), "sieuhiem");
  EXPECT_EQ(SpriteName(ball->Child(0)), "NgocRong1Sao");
  EXPECT_FLOAT_EQ(ball->Child(0)->localScale().x, 1) << "the event item's scale is kept";
  auto* ok = Part(*s, "PanelNhanQua/PhanQua/btnXacNhan")->GetComponent<engine::Button>();
  ASSERT_TRUE(ok->interactable);

  // The template's OK: every icon flies to the borrowed gift button.
  engine::Ref<SceneObject> icon = holder->Child(0);
  Press(ok->sceneObject());
  h.StepSeconds(0.1);
  ASSERT_TRUE(icon);
  auto* flight = icon->GetComponent<QuaBay>();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->vitribay.Get(), gift);
  h.StepSeconds(1.2);
  EXPECT_FALSE(Panel()->activeSelf());
  // Once the icons have landed the prize cells are removed and only the template is left.
  EXPECT_EQ(grid->ChildCount(), 1);

  // The next draw goes out once the pointer is idle.
  Press(Part(*s, "GiaoDien1/btnquayX10"));
  ASSERT_EQ(SentOf("QuayMayMan").size(), 2u);
  EXPECT_EQ(SentOf("QuayMayMan")[1]["data"].value("solanquay", ""), "10");
}

// A refusal shows the server's message, starts no spin and leaves the item count from the opening
// as it was.
TEST_F(ClawMachine, ARefusedDrawLeavesThePointerStill) {
  Press(Part(*s, "GiaoDien1/btnquayX10"));
  AnswerOf("QuayMayMan", {{"status", "2"}, {"message", "Không đủ Xu Quay"}});
  EXPECT_FALSE(pointer->quay);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không đủ Xu Quay"}));
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "2");
}

// An answer may name a slot the template lacks. The pointer must then stop by itself, or it would
// block every later draw.
TEST_F(ClawMachine, WithoutItsPrizeSlotThePointerGivesUpAfterTenSeconds) {
  CaptureLog();
  Press(Part(*s, "GiaoDien1/btnquayX1"));
  AnswerOf("QuayMayMan", DrawAnswer("KhongCo"));
  ASSERT_TRUE(pointer->quay);
  // 9.9 s and then 0.2 s more bracket the 10 s limit.
  h.StepSeconds(9.9);
  EXPECT_TRUE(pointer->quay);
  h.StepSeconds(0.2);
  EXPECT_FALSE(pointer->quay);
  EXPECT_FLOAT_EQ(pointer->time, 0);
  EXPECT_FLOAT_EQ(pointer->speed, 200);
  EXPECT_TRUE(Logged("KimQuay: no slot \"itemKhongCo\""));
  h.StepSeconds(0.5);
  EXPECT_TRUE(Panel()->activeSelf()) << "the prizes are revealed all the same";
  Press(Part(*s, "GiaoDien1/btnquayX1"));
  EXPECT_EQ(SentOf("QuayMayMan").size(), 2u) << "and the next draw goes out";
}

}  // namespace
}  // namespace game::dragonballtest
