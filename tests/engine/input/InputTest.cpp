/*
 * Feeds raw mouse, touch, key, text and wheel events to the input system and checks what game code
 * reads back through Input. Events wait in a queue until h.Step() runs a frame. Down and up flags,
 * text and wheel movement then last for that one frame, while held buttons and keys carry over.
 * Each fixture test therefore sends, steps and reads, in that order.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  testing::Harness h;
  // Declared after h because members are built in order and Install needs the harness runtime.
  InputSystem& in = InputSystem::Install(h.runtime());
};

TEST_F(InputTest, ButtonFlagsHoldForExactlyOneFrame) {
  in.MouseMove({10, 20});
  in.MouseButton(0, true);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // queued until the next frame
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(10, 20, 0));
  h.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  in.MouseButton(0, false);
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  h.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
  in.MouseButton(0, true);
  in.MouseButton(0, false);
  in.MouseMove({5, 5});  // after the release: waits with it
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The move is queued behind the held-back release, so the position has not changed yet.
  EXPECT_EQ(Input::mousePosition(), Vec3());
  h.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(5, 5, 0));
}

TEST_F(InputTest, TouchesHavePhasesDeltasAndDriveTheMouse) {
  in.TouchBegin(3, {100, 100});
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first touch is the mouse too

  in.TouchBegin(4, {300, 300});
  in.TouchMove(3, {110, 90});
  in.TouchMove(3, {120, 95});
  h.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Both moves of the frame add up: 120 - 100 = 20 and 95 - 100 = -5.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -5));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vec3(120, 95, 0));

  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());

  in.TouchEnd(3, {120, 95});
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  h.Step();
  // An ended touch is still listed for the frame that reports it, then drops out, and finger 4
  // shifts down to index 0.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_FALSE(Input::GetMouseButton(0));  // the second finger does not take over the mouse
}

TEST_F(InputTest, KeysTextAndWheelBelongToTheirFrame) {
  in.Key(KeyCode::UpArrow, true);
  in.Text("Việt");
  in.Key(KeyCode::Backspace, true);
  in.Key(KeyCode::Return, true);
  in.Wheel({0, 1});
  in.Wheel({0, 2});
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  // Backspace and Return add their control characters to the typed text in the order the events
  // came.
  EXPECT_EQ(Input::inputString(), "Việt\b\n");
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
  h.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2());
  // No key-up was sent for the arrow, so this call has to produce one, seen after the next step.
  in.ReleaseAll();
  h.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  EXPECT_FALSE(Input::anyKey());
}

// No fixture here, so nothing installs a system. Asking for touch 0 when there are none must still
// give a default touch.
TEST(InputWithoutSystem, ReadsAsIdle) {
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
}  // namespace engine
