// Math helpers, the random generator and calendar arithmetic of the clock.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace enginetest {
namespace {

using engine::Mathf;

// Checks the math, quaternion, random and clock code against fixed expected values. The tests
// share no state and can run in any order. Angles go in and come out in degrees, and float results
// are compared with a tolerance where rounding can creep in. The random test runs two generators
// in lockstep, and the clock test turns timestamps into calendar fields and back.
TEST(Mathf, RoundsHalvesToEven) {
  struct { float in; int out; } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(Mathf, AnglesAreDegrees) {
  EXPECT_NEAR(Mathf::Atan2(1, 0), 90, 1e-4);
  EXPECT_NEAR(Mathf::Atan2(-1, -1), -135, 1e-4);
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
  // The short way from 350 to 10 is +20 through 360, so a step of 5 gives 355 and not 345.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4);
  EXPECT_NEAR(Mathf::MoveTowards(0, 10, 3), 3, 1e-6);
  EXPECT_NEAR(Mathf::MoveTowards(9, 10, 3), 10, 1e-6);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1);
  // The factor is clamped to 1, so 2 yields the end value 10 and not 20.
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
  float x = 0, v = 0;
  float maxStep = 0;
  for (int i = 0; i < 300; ++i) {
    float nx = Mathf::SmoothDamp(x, 10, v, 0.3f, 20, 1 / 60.0f);
    maxStep = std::max(maxStep, nx - x);
    EXPECT_LE(nx, 10.0f + 1e-4f);
    x = nx;
  }
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_LE(maxStep, 20 / 60.0f + 1e-4f);
  // A slow limit: at most 1 unit/s however far the target.
  x = 0;
  // SmoothDamp carries its velocity in v from call to call, so a fresh run has to clear it.
  v = 0;
  for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.1f, 1, 1 / 60.0f);
  EXPECT_GT(x, 0.8f);
  EXPECT_LE(x, 1.0f + 1e-4f);
}

TEST(Quat, EulerRoundTripAndRotation) {
  engine::Quat q = engine::Quat::Euler(0, 0, 90);
  engine::Vec3 r = q * engine::Vec3{1, 0, 0};
  EXPECT_NEAR(r.x, 0, 1e-5);
  EXPECT_NEAR(r.y, 1, 1e-5);
  EXPECT_NEAR(engine::Quat::Euler(0, 0, -30).ToEuler().z, 330, 1e-3);
  engine::Vec3 e = engine::Quat::Euler(20, 40, 60).ToEuler();
  EXPECT_NEAR(e.x, 20, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
  EXPECT_NEAR(e.z, 60, 1e-3);
}

TEST(Random, RangesAndSeeds) {
  engine::RandomGenerator a(7), b(7);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(3, 8);
    EXPECT_EQ(x, b.Range(3, 8)) << "same seed, same sequence";
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 8);
    sawMin |= x == 3;
    sawMax |= x == 7;
    float f = a.Range(-1.0f, 1.0f);
    // b has to make the same draws as a, or the integer comparison in the next round would be out
    // of step.
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(a.Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(5, 2);  // reversed: (2, 5]
    EXPECT_GT(x, 2);
    EXPECT_LE(x, 5);
  }
}

TEST(Clock, CalendarFieldsInAnyOffset) {
  struct {
    int64_t ms;
    int offset;
    const char* text;
    int dayOfWeek;
  } cases[] = {
      {0, 0, "1970-01-01 00:00:00", 4},
      {1718420400000, 7 * 60, "2024-06-15 10:00:00", 6},
      {1718420400000, 0, "2024-06-15 03:00:00", 6},
      {1709164800000, 0, "2024-02-29 00:00:00", 4},
      {1704067199000, 7 * 60, "2024-01-01 06:59:59", 1},
      {-1000, 0, "1969-12-31 23:59:59", 3},
  };
  for (auto& c : cases) {
    engine::DateTime t = engine::DateTime::FromUnixMillis(c.ms, c.offset);
    EXPECT_EQ(t.ToString(), c.text);
    EXPECT_EQ(t.dayOfWeek, c.dayOfWeek) << c.text;
    // The double modulo rounds down to a whole second for negative times too: -1 ms would leave a
    // remainder of 999 and so give -1000.
    EXPECT_EQ(engine::DateTime::ToUnixMillis(t.year, t.month, t.day, t.hour, t.minute, t.second, c.offset),
              c.ms - (c.ms % 1000 + 1000) % 1000);
  }
  engine::ManualClock clock(1718420400000, 0);
  EXPECT_EQ(clock.NowAt(7 * 60).hour, 10);
  EXPECT_EQ(clock.Now().hour, 3);
  // 03:00 UTC plus 15 hours is 18:00, which seven hours east is already 01:00 on the 16th.
  clock.Advance(3600 * 15);
  EXPECT_EQ(clock.NowAt(7 * 60).hour, 1);
  EXPECT_EQ(clock.NowAt(7 * 60).day, 16);
}

}  // namespace
}  // namespace enginetest
