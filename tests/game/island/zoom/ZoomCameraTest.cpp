// The camera zoom: pinch and wheel move the wanted size within its limits,
// the camera eases towards it, and a switched-off zoom freezes both.

#include <gtest/gtest.h>

#include "IslandFixture.h"
#include "engine/core/Math.h"
#include "game/island/ZoomCamera.h"
#include "tests/CaseName.h"

namespace game::islandtest {
namespace {

using engine::Vec2;

class ZoomTest : public IslandTest {
 protected:
  ZoomTest() {
    zoom = camera->sceneObject()->AddComponent<ZoomCamera>();
    h.Step();
  }

  // Two fingers down at p0/q0 (one frame), then moved to p1/q1 (one frame).
  void Pinch(Vec2 p0, Vec2 q0, Vec2 p1, Vec2 q1) {
    input.TouchBegin(1, p0);
    input.TouchBegin(2, q0);
    h.Step();
    input.TouchMove(1, p1);
    input.TouchMove(2, q1);
    h.Step();
  }

  ZoomCamera* zoom = nullptr;
};

struct PinchCase {
  const char* name;
  float start;
  float spread;  // pixels the two fingers grow apart (negative: closer)
  float want;
};

class ZoomPinch : public ZoomTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(ZoomPinch, MovesTheWantedSizeByATenthOfTheSpreadWithinTheLimits) {
  const PinchCase& c = GetParam();
  zoom->targetOrtho = c.start;
  // One finger fixed, the other moving along x: the distance grows by `spread`.
  Pinch({500, 500}, {700, 500}, {500, 500}, {700 + c.spread, 500});
  EXPECT_NEAR(zoom->targetOrtho, c.want, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoomPinch,
    ::testing::Values(PinchCase{"SpreadZoomsIn", 5, 5, 4.5f},
                      PinchCase{"CloserZoomsOut", 4, -6, 4.6f},
                      PinchCase{"WideSpreadStopsAtTheClosestView", 5, 300, 3.7f},
                      PinchCase{"HardPinchStopsAtTheFarthestView", 3.7f, -300, 5},
                      PinchCase{"StillFingersChangeNothing", 4.2f, 0, 4.2f}),
    ::testsupport::CaseName{});

struct WheelCase {
  const char* name;
  float start;
  float wheel;
  float want;
};

class ZoomWheel : public ZoomTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ZoomWheel, StepsTheWantedSizeByZoomSpeedWithinTheLimits) {
  const WheelCase& c = GetParam();
  zoom->targetOrtho = c.start;
  input.Wheel({0, c.wheel});
  h.Step();
  EXPECT_NEAR(zoom->targetOrtho, c.want, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoomWheel,
                         ::testing::Values(WheelCase{"SmallStepIn", 5, 0.1f, 4.6f},
                                           WheelCase{"SmallStepOut", 4, -0.1f, 4.4f},
                                           WheelCase{"FullNotchInStopsAtTheClosestView", 5, 1, 3.7f},
                                           WheelCase{"FullNotchOutStopsAtTheFarthestView", 3.7f, -1, 5}),
                         ::testsupport::CaseName{});

TEST_F(ZoomTest, CameraEasesTowardsTheWantedSize) {
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  zoom->targetOrtho = 3.7f;
  h.Step(0.1f);
  // size + (target - size) * clamp(0.1 * 4, 0, 1)
  EXPECT_NEAR(camera->orthographicSize, 5 - 1.3f * 0.4f, 1e-4f);
  h.Step(1.0f);  // a long frame lands on the target, never past it
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.7f);
}

TEST_F(ZoomTest, SwitchedOffIgnoresTouchesAndWheelAndStopsTheEase) {
  zoom->targetOrtho = 3.7f;
  h.Step(0.1f);
  const float halfway = camera->orthographicSize;
  zoom->duoczoom = false;
  input.Wheel({0, -1});
  Pinch({500, 500}, {700, 500}, {400, 500}, {800, 500});
  h.StepFrames(10);
  EXPECT_FLOAT_EQ(zoom->targetOrtho, 3.7f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, halfway);
}

TEST_F(ZoomTest, EnablingStartsFromLuuAndEasesBackToThePlayersZoom) {
  zoom->targetOrtho = 3.7f;
  h.StepSeconds(3);
  ASSERT_NEAR(camera->orthographicSize, 3.7f, 1e-3f);
  zoom->SetEnabled(false);
  h.Step();
  zoom->SetEnabled(true);
  EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->luu);
  EXPECT_FLOAT_EQ(zoom->targetOrtho, 3.7f);
  h.StepSeconds(3);
  EXPECT_NEAR(camera->orthographicSize, 3.7f, 1e-3f);
}

}  // namespace
}  // namespace game::islandtest
