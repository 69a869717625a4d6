// Animator: event timing per loop (also across long frame steps), game time,
// reset on re-enable, triggers, any-state transitions, controller swaps,
// sprite frames and the controller data's error messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "tests/CaseName.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;

// Receives the animation events; each call is logged with the state time.
class EventSink : public engine::Component {
 public:
  // The names given here are what the "function" entries in the controller data refer to; an
  // event's "argument" arrives as Say's parameter.
  static void Reflect(engine::Reflector<EventSink>& r) {
    r.Method("Hit", &EventSink::Hit).Method("Say", &EventSink::Say);
  }
  void Hit() {
    // The call is logged before onHit runs, so a handler that switches state still leaves its Hit
    // in the log.
    calls.push_back("Hit");
    if (onHit) onHit();
  }
  void Say(std::string s) { calls.push_back("Say:" + s); }
  std::vector<std::string> calls;
  std::function<void()> onHit;
};

// The controller most of the cases build on. Event and frame times are seconds of state time, not
// fractions: Attack is 0.5 long and its last event sits at 0.5. Walk waits for stage to equal 0,
// which the default of 3 prevents, and Win has no transition of its own, so a test can rest in
// either.
const char* kController = R"({
  "parameters": [
    {"name": "hit", "type": "trigger"},
    {"name": "won", "type": "trigger"},
    {"name": "moving", "type": "bool"},
    {"name": "rate", "type": "float", "default": 1},
    {"name": "stage", "type": "int", "default": 3}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "speedParameter": "rate",
     "frames": [{"time": 0, "sprite": "anim/idle0"}, {"time": 0.5, "sprite": "anim/idle1"}],
     "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.75, "function": "Say", "argument": "tick"}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "hit", "mode": "if"}]},
                     {"to": "Walk", "conditions": [{"parameter": "moving", "mode": "if"}]}]},
    {"name": "Attack", "length": 0.5,
     "events": [{"time": 0, "function": "Say", "argument": "start"}, {"time": 0.5, "function": "Say", "argument": "end"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Walk", "length": 1.0, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "stage", "mode": "equals", "threshold": 0}]}]},
    {"name": "Win", "length": 1.0}
  ],
  "anyState": [{"to": "Win", "conditions": [{"parameter": "won", "mode": "if"}]}]
})";

// No defaultState is named, so the first state serves as the default. moving starts true here but
// false in kController, which lets a test tell whose parameters are in force.
const char* kOther = R"({
  "parameters": [{"name": "moving", "type": "bool", "default": true}],
  "states": [{"name": "Fly", "length": 2, "loop": true, "events": [{"time": 0.1, "function": "Say", "argument": "fly"}]}]
})";

engine::AnimatorControllerPtr Parse(const char* json) {
  auto r = AnimatorController::Parse(json, "test");
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? *r : nullptr;
}

class AnimatorTest : public RenderTest {
 protected:
  AnimatorTest() {
    h.registry().Add<EventSink>("EventSink");
    obj = SceneObject::Create("unit");
    sprite = obj->AddComponent<engine::SpriteRenderer>();
    sink = obj->AddComponent<EventSink>();
    anim = obj->AddComponent<Animator>();
    anim->SetController(Parse(kController));
  }
  // The time scale is global, so a test that changed it must not hand it on to the next one.
  ~AnimatorTest() override { engine::Time::SetTimeScale(1); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : sink->calls) n += c == call;
    return n;
  }
  std::string State() const { return anim->GetCurrentStateInfo().name; }

  SceneObject* obj = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  EventSink* sink = nullptr;
  Animator* anim = nullptr;
};

struct StepCase {
  const char* name;
  float frame;     // seconds per frame step
  double seconds;  // stepped in total
  int hits;        // events at 0.25 of a 1 s loop
  int ticks;       // events at 0.75
};

class AnimatorEventSteps : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatorEventSteps, EachEventFiresOncePerLoopHoweverTheFramesFall) {
  const StepCase& c = GetParam();
  h.StepSeconds(c.seconds, c.frame);
  EXPECT_EQ(Count("Hit"), c.hits);
  EXPECT_EQ(Count("Say:tick"), c.ticks);
}

// Worked through for StepsJumpOverBothEvents: eight frames of 0.3 s end at 2.4 s, past Hit at
// 0.25, 1.25 and 2.25 but past tick only at 0.75 and 1.75, hence 3 and 2. In StepsLandOnTheEvents
// the frame edges fall exactly on the event times, which catches an event fired twice or skipped
// at an edge.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorEventSteps,
                         ::testing::Values(StepCase{"SmallSteps", 1 / 60.0f, 2.0, 2, 2},
                                           StepCase{"StepsJumpOverBothEvents", 0.3f, 2.4, 3, 2},
                                           StepCase{"StepsLandOnTheEvents", 0.25f, 2.0, 2, 2},
                                           StepCase{"NotReachedYet", 1 / 60.0f, 0.2, 0, 0},
                                           StepCase{"OneLongStepReachesTheFirst", 0.3f, 0.3, 1, 0}),
                         ::testsupport::CaseName{});

// On the fixed-step clock an animator's events come inside the fixed
// steps: the same step whatever the frame rate; off it, in the frame.
struct ClockCase {
  const char* name;
  bool fixedClock;
  float frame;
  std::vector<long long> hitSteps;  // the fixed step count at each "Hit" in 1.3 s
};
class AnimatorClock : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClock, EventsComeInTheStepsOfTheClock) {
  const ClockCase& c = GetParam();
  SceneObject* root = SceneObject::Create("stage");
  // The clock is set on the root, so obj has to hang below it to be covered.
  obj->SetParent(root, false);
  engine::SetFixedClock(root, c.fixedClock);
  std::vector<long long> steps;
  sink->onHit = [&] {
    // Dividing the two times can land just off a whole number, so the step count is rounded. -1
    // marks a Hit that came outside the fixed steps.
    steps.push_back(engine::Time::inFixedTimeStep()
                        ? std::llround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime())
                        : -1);
  };
  h.StepSeconds(1.3, c.frame);
  EXPECT_EQ(steps, c.hitSteps);
}

// Hits are due at 0.25 s and 1.25 s. Steps 13 and 63 are 50 apart for that one second, so a step
// is 0.02 s: 0.25 s is 12.5 steps in and is reached by the 13th, 1.25 s by the 63rd, at 25 and at
// 144 frames per second alike.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorClock,
    ::testing::Values(ClockCase{"FixedAt25", true, 1 / 25.0f, {13, 63}},
                      ClockCase{"FixedAt144", true, 1 / 144.0f, {13, 63}},
                      ClockCase{"FrameClock", false, 1 / 25.0f, {-1, -1}}),
    ::testsupport::CaseName{});

TEST_F(AnimatorTest, LongFrameFiresEveryLoopItCoveredInOrder) {
  anim->SetFloat("rate", 4);  // 1 s loop at 4x: a 0.3 s frame covers 1.2 loops
  h.Step(0.3f);
  h.Step(0.3f);
  // Frame one runs state time from 0 to 1.2 and passes 0.25 and 0.75; frame two runs on to 2.4 and
  // passes 1.25, 1.75 and 2.25.
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Hit", "Say:tick", "Hit", "Say:tick", "Hit"}));
}

TEST_F(AnimatorTest, TimeScaleZeroStopsTimeEventsAndTransitions) {
  h.StepSeconds(0.2);
  engine::Time::SetTimeScale(0);
  anim->SetTrigger("hit");
  float t = anim->GetCurrentStateInfo().normalizedTime;
  h.StepFrames(120);
  EXPECT_TRUE(sink->calls.empty());
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, t);
  // The trigger set during the pause was kept, and the first running frame takes it.
  engine::Time::SetTimeScale(1);
  h.Step();
  EXPECT_EQ(State(), "Attack");
}

TEST_F(AnimatorTest, ReEnableResetsStateAndParameters) {
  anim->SetBool("moving", true);
  anim->SetInteger("stage", 9);
  h.Step();
  ASSERT_EQ(State(), "Walk");
  // Switching the object off and on is one way to reset; the component's own switch below is the
  // other. Both take effect without a step.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(anim->GetBool("moving"));
  EXPECT_EQ(anim->GetInteger("stage"), 3);
  anim->Play("Walk");
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransition) {
  anim->SetTrigger("hit");
  h.Step();
  EXPECT_EQ(State(), "Attack");
  h.StepSeconds(0.6);  // Attack ends (exit time 1) and goes back to Idle
  EXPECT_EQ(State(), "Idle");
  h.StepSeconds(1.0);
  EXPECT_EQ(State(), "Idle");  // the trigger was used up
  // The events at time 0 and at the very end of Attack each fire once, although the state is left
  // on reaching that end.
  EXPECT_EQ(Count("Say:start"), 1);
  EXPECT_EQ(Count("Say:end"), 1);
  anim->SetTrigger("hit");
  anim->ResetTrigger("hit");
  h.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  anim->SetTrigger("won");
  h.Step();
  EXPECT_EQ(State(), "Win");
  h.StepSeconds(0.5);
  // The any-state rule also matches while Win itself runs; taking it would put the time back near
  // 0 instead of past 0.5.
  anim->SetTrigger("won");  // already in Win: stays, time goes on
  h.Step();
  EXPECT_EQ(State(), "Win");
  EXPECT_GT(anim->GetCurrentStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, PlayKeepsTheRunningStateUnlessATimeIsGiven) {
  anim->Play("Walk");
  h.StepSeconds(0.5);
  anim->Play("Walk");
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.5f, 0.02f);
  anim->Play("Walk", 0);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0);
  anim->Play("NoSuchState");
  EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, EventHandlerThatChangesStateStopsTheOldStatesEvents) {
  anim->SetFloat("rate", 4);
  // The handler changes state while the events of this frame are still being delivered. The rest
  // of Idle's events must then be dropped, so tick is absent though the frame passed it.
  sink->onHit = [this] { anim->Play("Walk"); };
  h.Step(0.3f);  // covers Hit (0.25) and tick (0.75) of the first loop
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Hit"}));
  EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, ControllerSwapStartsTheNewDefaultWithItsParameters) {
  h.StepSeconds(0.2);
  anim->SetController(Parse(kOther));
  EXPECT_TRUE(anim->hasController());
  EXPECT_EQ(State(), "Fly");
  EXPECT_TRUE(anim->GetBool("moving"));
  // Fly's event sits at 0.1, so it can fire here only if the new state began at 0; with the old
  // 0.2 carried over it would already lie behind.
  h.StepSeconds(0.5);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Say:fly"}));
  // Null is a valid controller: the state name is then empty and no more events come, so the count
  // stays at 1.
  anim->SetController(nullptr);
  EXPECT_FALSE(anim->hasController());
  EXPECT_EQ(State(), "");
  h.StepSeconds(3);
  EXPECT_EQ(sink->calls.size(), 1u);
}

TEST_F(AnimatorTest, FramesSetTheSpriteBySpeedScaledTime) {
  // The first frame is in place as soon as the controller is set, before any step. The sprite is a
  // placeholder, yet it keeps the path, which is what tells the frames apart here.
  EXPECT_EQ(sprite->sprite->path(), "anim/idle0");
  EXPECT_TRUE(sprite->sprite->isPlaceholder());
  h.StepSeconds(0.3);
  EXPECT_EQ(sprite->sprite->path(), "anim/idle0");
  h.StepSeconds(0.3);
  EXPECT_EQ(sprite->sprite->path(), "anim/idle1");
  anim->speed = 0.5f;
  h.StepSeconds(0.6);  // 0.3 s of state time: 0.9, still the second frame
  EXPECT_EQ(sprite->sprite->path(), "anim/idle1");
  // Half speed turns 0.3 s into 0.15: from 0.9 to 1.05, which is 0.05 into the next loop and shows
  // the first frame again.
  h.StepSeconds(0.3);  // wraps into the next loop
  EXPECT_EQ(sprite->sprite->path(), "anim/idle0");
}

// A picture component that only has a reflected sprite field (like a UI image).
class PictureOnly : public engine::Component {
 public:
  static void Reflect(engine::Reflector<PictureOnly>& r) {
    // The animator reaches the picture through this field name, since there is no SpriteRenderer
    // on the object.
    r.Field("sprite", &PictureOnly::sprite);
  }
  engine::SpritePtr sprite;
};

TEST_F(AnimatorTest, FramesReachAComponentWithAReflectedSpriteField) {
  h.registry().Add<PictureOnly>("PictureOnly");
  SceneObject* icon = SceneObject::Create("icon");
  auto* pic = icon->AddComponent<PictureOnly>();
  icon->AddComponent<Animator>()->SetController(Parse(kController));
  ASSERT_TRUE(pic->sprite);
  EXPECT_EQ(pic->sprite->path(), "anim/idle0");
  h.StepSeconds(0.6);
  EXPECT_EQ(pic->sprite->path(), "anim/idle1");
}

struct BadData {
  const char* name;
  const char* json;
  const char* fault;  // expected piece of the message
};

class ControllerErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(ControllerErrors, NameTheDataAndThePlace) {
  engine::testing::Harness h;
  auto r = AnimatorController::Parse(GetParam().json, "GameData/Animator/X");
  ASSERT_FALSE(r.ok());
  // The name passed to Parse must appear in the message along with the fault, so the reader knows
  // which data to open.
  EXPECT_NE(r.error().find("GameData/Animator/X: "), std::string::npos) << r.error();
  EXPECT_NE(r.error().find(GetParam().fault), std::string::npos) << r.error();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerErrors,
    ::testing::Values(
        BadData{"NotJson", "{", "not valid JSON"},
        BadData{"BrokenTextNamesThePlace", "{\"states\": [\n  {\"name\": \"A\",, \"length\": 1}]}",
                "parse error at line 2, column 16"},
        BadData{"NoStates", R"({"states": []})", "/states: no states"},
        BadData{"MissingLength", R"({"states": [{"name": "A"}]})", "/states/0: missing \"length\""},
        BadData{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})",
                "/states/0/length: must be above 0"},
        BadData{"StateDefinedTwice",
                R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                "defined twice"},
        BadData{
            "EventOutsideTheLength",
            R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
            "/states/0/events/0/time: outside the state's length"},
        BadData{
            "TransitionToAMissingState",
            R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "B", "exitTime": 1}]}]})",
            "/states/0/transitions/0/to: no state \"B\""},
        BadData{"TransitionWithoutConditionOrExitTime",
                R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "A"}]}]})",
                "needs conditions or an exit time"},
        BadData{"ModeThatDoesNotFitTheParameter", R"({"parameters": [{"name": "p", "type": "bool"}],
                    "states": [{"name": "A", "length": 1,
                      "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "greater", "threshold": 1}]}]}]})",
                "/states/0/transitions/0/conditions/0/mode: mode \"greater\" does not fit"},
        BadData{"UnknownParameterType",
                R"({"parameters": [{"name": "p", "type": "colour"}], "states": []})",
                "/parameters/0/type: unknown parameter type"},
        BadData{
            "SpriteOutsideTheAssets",
            R"({"states": [{"name": "A", "length": 1, "frames": [{"time": 0, "sprite": "../etc/x"}]}]})",
            "/states/0/frames/0/sprite: not a valid asset path"},
        BadData{"MissingDefaultState",
                R"({"defaultState": "Z", "states": [{"name": "A", "length": 1}]})",
                "/defaultState: no state"}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace enginetest
