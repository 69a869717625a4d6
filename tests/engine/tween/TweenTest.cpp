// Tweens in the frame loop: easing, delay, loops, time scale, kill, fades and
// targets that are freed mid-tween.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FixedClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Goes by number from 0 to InOutBounce, so a curve numbered after that one would not be checked.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(engine::Evaluate(e, 0), 0) << i;
    EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6) << i;
    EXPECT_NEAR(engine::Evaluate(e, 1 - 1e-4f), 1, 0.01) << "continuous at the end: " << i;
    EXPECT_NEAR(engine::Evaluate(e, 1e-4f), 0, 0.01) << "continuous at the start: " << i;
    // Input outside 0 to 1 is clamped: -2 gives the start value and 3 the end value.
    EXPECT_FLOAT_EQ(engine::Evaluate(e, -2), 0) << i;
    EXPECT_FLOAT_EQ(engine::Evaluate(e, 3), 1) << i;
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(engine::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_NEAR(engine::Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);  // first bounce touches down
}

// A component with a reflected colour, as UI images and sprites have.
struct Tinted : engine::Component {
  Color color = Color::white();
  // Tinted registers no alpha accessor, so this field is the way for Fade to reach its alpha.
  static void Reflect(engine::Reflector<Tinted>& r) { r.Field("color", &Tinted::color); }
};
// A component whose alpha is reached through a registered accessor.
struct Glow : engine::Component {
  // Nothing is reflected here, so a test has to call RegisterAlpha before it fades a Glow.
  float opacity = 1;
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    // The harness must exist before types and objects are made; as a member it is constructed
    // before this body runs.
    h.registry().Add<Tinted>("Tinted");
    obj = SceneObject::Create("obj");
  }
  // Four default steps make one second, and 0.25 is exact in binary, so the sums do not drift.
  void Steps(int n, float dt = 0.25f) { h.StepFrames(n, dt); }

  engine::testing::Harness h;
  SceneObject* obj = nullptr;
  int updates = 0, completes = 0;
};

TEST_F(TweenTest, MovesWithEaseAndCompletesOnce) {
  obj->SetPosition({1, 0, 0});
  Tween t = Tween::Move(obj, {5, 0, 0}, 1)
                .SetEase(Ease::InQuad)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completes; });
  EXPECT_TRUE(t.IsActive());
  Steps(2);
  EXPECT_FLOAT_EQ(obj->position().x, 1 + 4 * 0.25f);  // InQuad(0.5) = 0.25
  Steps(2);
  EXPECT_FLOAT_EQ(obj->position().x, 5);
  EXPECT_FALSE(t.IsActive());
  Steps(4);
  // One update for each of the four frames the tween lived; the four frames after its end add
  // none.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(obj->position().x, 5);
}

TEST_F(TweenTest, OnTheFixedStepClockAMoveEndsInTheSameStepAtAnyFrameRate) {
  SceneObject* stage = SceneObject::Create("stage");
  obj->SetParent(stage, false);
  // Set on the parent, and the tween of the child below is expected to follow it.
  engine::SetFixedClock(stage, true);
  std::vector<double> took;  // fixed time from the start to the completion
  for (float frame : {1 / 25.0f, 1 / 144.0f}) {
    obj->SetPosition({0, 0, 0});
    double doneAt = -1;
    Tween::Move(obj, {1, 0, 0}, 0.3f).OnComplete([&] {
      // Completion outside a fixed step stores -1, which makes the measured time negative and
      // fails the check below.
      doneAt = engine::Time::inFixedTimeStep() ? engine::Time::fixedTime() : -1;
    });
    // No frame runs between making the tween and this line, so this is its starting time. The
    // second round starts later on the same clock, hence the difference.
    const double start = engine::Time::fixedTime();
    h.StepSeconds(0.5, frame);
    // Exact comparison: the last step must write the end value itself, not a sum that comes close.
    EXPECT_EQ(obj->position().x, 1);
    took.push_back(doneAt - start);
  }
  EXPECT_NEAR(took[0], 0.3, 0.021) << "completed inside a fixed step";
  EXPECT_NEAR(took[1], took[0], 1e-9) << "the same step at both frame rates";
}

TEST_F(TweenTest, WorldAndLocalMoveScaleAndRotate) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetPosition({10, 0, 0});
  obj->SetParent(parent, false);
  SceneObject* other = SceneObject::Create("other", parent);
  Tween::Scale(parent, {2, 2, 1}, 1);     // first: the world move below sees each new scale
  Tween::Move(obj, {12, 0, 0}, 1);        // world
  Tween::MoveLocal(other, {2, 0, 0}, 1);  // local
  Steps(2);
  EXPECT_NEAR(parent->localScale().x, 1.5f, 1e-5);
  Steps(2);
  // With the parent at 10 and scaled by 2, the tween must have brought the local x to (12 - 10) /
  // 2 = 1.
  EXPECT_NEAR(obj->position().x, 12, 1e-4);
  EXPECT_NEAR(other->localPosition().x, 2, 1e-5);
  EXPECT_NEAR(other->position().x, 14, 1e-4);  // 10 + 2 under the scale of 2
  Tween::Rotate(obj, {0, 0, 180}, 1);
  Steps(2);
  EXPECT_NEAR(obj->localEulerAngles().z, 90, 1e-3);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueAfterIt) {
  // The delay takes exactly two frames. The start is read when it ends, so the position set in
  // between counts.
  Tween::MoveLocal(obj, {4, 0, 0}, 1).SetDelay(0.5f);
  Steps(1);
  obj->SetLocalPosition({2, 0, 0});  // moved while the tween waits
  Steps(1);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 2);
  Steps(2);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 3);  // halfway from 2, not from 0
  // A frame that crosses the end of the delay uses the rest of its time.
  Tween::Value(0.f, 1.f, 1, [&](float v) {
    updates = static_cast<int>(std::lround(v * 100));
  }).SetDelay(0.1f);
  Steps(1);
  // 0.25 s minus the 0.1 s delay leaves 0.15 of a one-second tween. The callback stores hundredths
  // in updates, rounded because 0.15 is not exact.
  EXPECT_EQ(updates, 15);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // x after each 0.25 s frame
    int completes;
  };
  // With Restart the end of one play is already the start of the next, so the fourth frame shows 0
  // and the value 1 appears only after the last play. Two Yoyo plays end back at 0. Three need
  // twelve frames and -1 never ends, so neither completes within the ten frames here.
  const Case cases[] = {
      {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1, 1, 1}, 1},
      {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0}, 1},
      {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}, 0},
      {LoopType::Yoyo, -1, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}, 0},
  };
  for (const Case& c : cases) {
    int done = 0;
    // Outside the range of the tween, so a callback that never ran shows up.
    float x = -1;
    Tween t = Tween::Value(0.f, 1.f, 1, [&](float v) { x = v; })
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++done; });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Steps(1);
      EXPECT_NEAR(x, c.expected[i], 1e-5) << "loops " << c.loops << " frame " << i;
    }
    EXPECT_EQ(done, c.completes) << c.loops;
    // Tweens still running hold references to x and done, which end with this pass of the loop;
    // without Kill the next pass would write through them.
    t.Kill();
  }
  // A long frame runs through several plays at once.
  float x = -1;
  int done = 0;
  Tween::Value(0.f, 1.f, 0.1f, [&](float v) { x = v; }).SetLoops(2).OnComplete([&] { ++done; });
  // 0.25 s covers both plays of 0.1 s, yet completion is reported once.
  Steps(1);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesUnlessUnscaled) {
  float scaled = 0, unscaled = 0;
  Tween::Value(0.f, 1.f, 1, [&](float v) { scaled = v; });
  Tween::Value(0.f, 1.f, 1, [&](float v) { unscaled = v; }).SetUnscaledTime();
  Tween::MoveLocal(obj, {1, 0, 0}, 1).SetDelay(0.25f);
  engine::Time::SetTimeScale(0);
  Steps(2);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 0);
  // Two frames of 0.25 s count in full here, although the time scale is 0.
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  engine::Time::SetTimeScale(0.5f);
  Steps(2);
  // At half scale the two frames add 2 * 0.25 * 0.5 = 0.25. The two frozen frames before added
  // nothing.
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 0);  // the delay took both frames
  Steps(1);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 0.125f);
}

TEST_F(TweenTest, KillByTargetAndById) {
  SceneObject* other = SceneObject::Create("other");
  auto* tint = obj->AddComponent<Tinted>();
  Tween::MoveLocal(obj, {4, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Tween::Fade(tint, 0, 1).OnComplete([&] { ++completes; });
  Tween a = Tween::MoveLocal(other, {4, 0, 0}, 1);
  Tween b = Tween::Scale(other, {2, 2, 2}, 1);
  Steps(1);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(Tween::IsTweening(obj));
  EXPECT_EQ(Tween::Kill(obj), 2);  // its own tween and its component's
  EXPECT_FALSE(Tween::IsTweening(obj));
  EXPECT_TRUE(Tween::Kill(b.id()));
  // The id is already gone, so a second Kill reports false.
  EXPECT_FALSE(Tween::Kill(b.id()));
  Steps(4);
  EXPECT_EQ(updates, 1);
  // Kill ends a tween without calling OnComplete.
  EXPECT_EQ(completes, 0);
  // Killed tweens leave their values where the single frame put them: a quarter of the way to 4,
  // and alpha at 1 - 0.25 below.
  EXPECT_FLOAT_EQ(obj->localPosition().x, 1);
  EXPECT_FLOAT_EQ(tint->color.a, 0.75f);
  EXPECT_FLOAT_EQ(other->localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(other->localPosition().x, 4);  // a ran on
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FreedTargetEndsSilently) {
  auto* tint = obj->AddComponent<Tinted>();
  SceneObject* holder = SceneObject::Create("holder");
  auto* valueHost = holder->AddComponent<Tinted>();
  float v = 0;
  int valueCalls = 0;
  Tween move = Tween::MoveLocal(obj, {1, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  });
  Tween::Fade(tint, 0, 1).OnComplete([&] { ++completes; });
  // A value tween has no object of its own; SetTarget ties it to the life of the component, so it
  // ends when that is freed.
  Tween::Value(0.f, 1.f, 1,
               [&](float x) {
                 v = x;
                 ++valueCalls;
               })
      .SetTarget(valueHost)
      .OnComplete([&] { ++completes; });
  Steps(1);
  engine::Destroy(obj);  // freed at the end of the next frame
  // Frees only the component; its holder lives on.
  engine::Destroy(valueHost);
  Steps(1);
  EXPECT_EQ(updates, 2);  // still alive during the frame Destroy was asked in
  Steps(4);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(valueCalls, 2);
  // The second and last call came at half time, in the frame in which the target was still alive.
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FadesReflectedColoursAndRegisteredAccessors) {
  // Tells the tweens how to read and write the alpha of this type; it has to come before the Fade
  // below, which looks for something to fade on the object.
  Tween::RegisterAlpha<Glow>([](const Glow& g) { return g.opacity; },
                             [](Glow& g, float a) { g.opacity = a; });
  auto* tint = obj->AddComponent<Tinted>();
  tint->color = {1, 0, 0, 1};
  auto* glow = obj->AddComponent<Glow>();
  // Given an object, Fade reaches both the reflected colour and the registered accessor; the later
  // call on soloTint names a single component.
  Tween::Fade(obj, 0, 1);  // every colour of the object
  SceneObject* solo = SceneObject::Create("solo");
  auto* soloTint = solo->AddComponent<Tinted>();
  soloTint->color.a = 0.5f;
  Tween::Fade(soloTint, 1, 1);
  Steps(2);
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
  EXPECT_EQ(tint->color.r, 1);  // only alpha changes
  EXPECT_FLOAT_EQ(glow->opacity, 0.5f);
  // Fade starts from the current alpha: halfway from 0.5 to 1 is 0.75.
  EXPECT_FLOAT_EQ(soloTint->color.a, 0.75f);

  SceneObject* bare = SceneObject::Create("bare");
  // With nothing to fade, the call returns a tween that is not active.
  EXPECT_FALSE(Tween::Fade(bare, 0, 1).IsActive());
}

TEST_F(TweenTest, ValueTweensOfVectorsAndColours) {
  Vec3 p;
  Color c;
  Tween::Value(Vec3{0, 0, 0}, Vec3{4, 8, 0}, 1, [&](Vec3 x) { p = x; });
  Tween::Value(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1, [&](Color x) {
    c = x;
  }).SetEase(Ease::OutQuad);
  Steps(2);
  EXPECT_EQ(p, (Vec3{2, 4, 0}));
  // OutQuad at half time gives 0.75, while the vector above runs linearly and is at half.
  EXPECT_FLOAT_EQ(c.g, 0.75f);
  EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtOnceAndCallbacksMayChain) {
  // Even with no duration, the value and the callback come with the next frame, not inside this
  // call.
  Tween::MoveLocal(obj, {3, 0, 0}, 0).OnComplete([&] {
    ++completes;
    // Made inside the tween slot: first advances next frame.
    Tween::MoveLocal(obj, {5, 0, 0}, 0.5f).OnComplete([&] { ++completes; });
  });
  Steps(1);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 3);
  EXPECT_EQ(completes, 1);
  Steps(1);
  // The chained tween starts from 3, and one of its two frames brings it halfway to 5.
  EXPECT_FLOAT_EQ(obj->localPosition().x, 4);
  Steps(1);
  EXPECT_EQ(completes, 2);
}

}  // namespace
}  // namespace enginetest
