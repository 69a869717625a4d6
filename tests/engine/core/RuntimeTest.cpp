// Frame loop: fixed steps, time values, subsystem hook order, main-thread
// deliveries, application control and the object pool.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/FixedClock.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"
#include "tests/CaseName.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::Time;

// Steps a whole runtime frame by frame and checks what runs, in which order and at what time.
// Components and subsystem hooks write to one shared journal, which TakeJournal reads and empties,
// so a test drops the setup entries first and then compares a single frame. Other tests count
// fixed steps or record the fixed time at which routines wake. The rest cover subsystem lookup,
// main-thread posts, application control and the object pool.
struct Stepper : Recorder {
  int fixed = 0;
  std::vector<float> fixedDt;

 protected:
  void FixedUpdate() override {
    ++fixed;
    fixedDt.push_back(Time::deltaTime());
    // Written without the object name, unlike Recorder's own entries, so in the expected text a
    // bare "Update" comes from a Stepper and "R.Update" from a plain Recorder.
    Journal().push_back("FixedUpdate");
  }
  void Update() override { Journal().push_back("Update"); }
  void LateUpdate() override { Journal().push_back("LateUpdate"); }
};

struct Hooks : engine::Subsystem {
  void PreUpdate() override { Journal().push_back("PreUpdate"); }
  void FixedStep(float) override { Journal().push_back("FixedStep"); }
  void LateTick() override { Journal().push_back("LateTick"); }
  void Draw() override { Journal().push_back("Draw"); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  // The journal outlives each test, and the harness is destroyed only after TearDown, so callbacks
  // logged during that teardown can land behind the last clear. Clearing here as well removes
  // them.
  void SetUp() override { Journal().clear(); }
  void TearDown() override { Journal().clear(); }
  engine::testing::Harness h;
};

TEST_F(RuntimeTest, FrameRunsInTheDesignedOrder) {
  auto* s = SceneObject::Create("S")->AddComponent<Stepper>();
  h.runtime().Emplace<Hooks>();
  h.runtime().mainThread().Post([] { Journal().push_back("Network"); });
  auto* r = SceneObject::Create("R")->AddComponent<Recorder>();
  // A delay of 0 does not run the call on the spot; it waits for the routine slot of the next
  // frame, after the Updates.
  r->Invoke(0, [] { Journal().push_back("Routine"); });
  SceneObject* dying = SceneObject::Create("D");
  dying->AddComponent<Recorder>();
  // Destruction is deferred: D still gets its Start and Update in the coming frame and is taken
  // down after LateTick, before Draw.
  engine::Destroy(dying);
  // Drops the Awake and OnEnable entries written while the objects were set up.
  TakeJournal();
  h.Step(0.02f);
  EXPECT_EQ(TakeJournal(),
            "Network PreUpdate S.Start R.Start D.Start FixedUpdate FixedStep Update R.Update D.Update "
            "Routine LateUpdate LateTick D.OnDisable D.OnDestroy Draw");
  h.Step(0.02f);
  EXPECT_EQ(TakeJournal(), "PreUpdate FixedUpdate FixedStep Update R.Update LateUpdate LateTick Draw");
  EXPECT_EQ(s->fixed, 2);
}

TEST_F(RuntimeTest, FixedStepsAccumulateScaleAndCatchUpWithACap) {
  auto* s = SceneObject::Create("S")->AddComponent<Stepper>();
  // Time left over carries into the next frame. The totals are 0.01, 0.02, 0.07 and 0.086 s, which
  // cover 0, 1, 3 and 4 steps of 0.02 s.
  struct { float dt; int steps; } frames[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.016f, 1}};
  for (auto f : frames) {
    int before = s->fixed;
    h.Step(f.dt);
    EXPECT_EQ(s->fixed - before, f.steps) << "dt " << f.dt;
  }
  for (float dt : s->fixedDt) EXPECT_FLOAT_EQ(dt, 0.02f) << "deltaTime inside FixedUpdate";
  int before = s->fixed;
  // A long stall: the frame adds at most maximumDeltaTime (1/3 s) of game
  // time, and every fixed step it covers runs, so fixed time keeps pace.
  h.Step(5.0f);
  // 0.086 + 0.333 = 0.419 s covers 20 steps, of which 4 have already run.
  EXPECT_EQ(s->fixed - before, 16);
  EXPECT_LT(Time::time() - Time::fixedTime(), Time::fixedDeltaTime());
  before = s->fixed;
  Time::SetTimeScale(0);
  h.StepFrames(10, 0.05f);
  EXPECT_EQ(s->fixed, before) << "timeScale 0 stops fixed steps";
  Time::SetTimeScale(2);
  // Scaled to 0.04 s of game time, hence two steps.
  h.Step(0.02f);
  EXPECT_EQ(s->fixed, before + 2);
}

// Counts its fixed-step wakes; `seen` is the fixed time at each.
struct FixedFollower : engine::Component {
  int wakes = 0;
  std::vector<double> seen;
  engine::Routine Follow(int every) {
    for (;;) {
      co_await engine::WaitFixed(every);
      ++wakes;
      // -1 marks a wake outside a fixed step, which no expected time could match.
      seen.push_back(Time::inFixedTimeStep() ? Time::fixedTime() : -1);
    }
  }
};

TEST_F(RuntimeTest, WaitFixedResumesInsideTheStepAfterNStepsAndFreezesWithTime) {
  auto* f = SceneObject::Create("F")->AddComponent<FixedFollower>();
  f->StartRoutine(f->Follow(3));
  h.Step(0.02f);
  h.Step(0.02f);
  EXPECT_EQ(f->wakes, 0);
  h.Step(0.02f);
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(f->wakes, 1);
  EXPECT_NEAR(f->seen[0], 0.06, 1e-6) << "resumed within the third step";
  // These are steps 4 to 9, and the routine wakes at the 6th and the 9th.
  h.Step(0.12f);  // six steps in one frame: two wakes
  EXPECT_EQ(f->wakes, 3);
  Time::SetTimeScale(0);
  h.StepFrames(20, 0.05f);
  EXPECT_EQ(f->wakes, 3) << "timeScale 0 runs no fixed steps";
  Time::SetTimeScale(1);
}

// A routine or a named call hosted under an object on the fixed-step clock
// resumes from its game-time wait at the end of the same fixed step whatever
// the frame rate; the same routine or call elsewhere resumes in the frame.
struct Sleeper : engine::Component {
  std::vector<double> woke;  // fixed time at each wake inside a step, -1 in a frame
  bool started = false;
  bool named = false;  // a repeating named call instead of a routine
  // Naps three times 0.3 s from the first physics step.
  void FixedUpdate() override {
    // FixedUpdate runs at every step, so without this guard a new set of naps would start each
    // time.
    if (started) return;
    started = true;
    if (named) {
      InvokeRepeating("Ring", 0.3f, 0.3f);
    } else {
      StartRoutine(Nap(0.3f, 3));
    }
  }
  engine::Routine Nap(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      // Each nap is counted from the previous wake, so a late wake would push back all later ones
      // and show up in the recorded times.
      co_await engine::Wait(seconds);
      Ring();
    }
  }
  // Shared by the routine and the named call, so both are judged by the same record.
  void Ring() { woke.push_back(Time::inFixedTimeStep() ? Time::fixedTime() : -1); }
  static void Reflect(engine::Reflector<Sleeper>& r) { r.Method("Ring", &Sleeper::Ring); }
};

// The woke list holds the expected wakes in order, with -1 for one that comes in the frame and not
// in a fixed step.
struct FixedClockCase {
  const char* name;
  bool fixedClock;
  float frame;
  bool named;
  std::vector<double> woke;
};
class FixedClock : public RuntimeTest, public ::testing::WithParamInterface<FixedClockCase> {};

TEST_P(FixedClock, AGameTimeWaitResumesOnTheClockOfItsHost) {
  const FixedClockCase& c = GetParam();
  SceneObject* root = SceneObject::Create("stage");
  auto* s = SceneObject::Create("unit", root)->AddComponent<Sleeper>();
  s->named = c.named;
  // Set on the root while the Sleeper sits on a child, so the setting has to reach down the
  // hierarchy.
  engine::SetFixedClock(root, c.fixedClock);
  // Long enough for the third wake at 0.92 s but short of a fourth at 1.22 s, so the repeating
  // call gives three entries just like the routine.
  h.StepSeconds(1.2, c.frame);
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(s->woke.size(), c.woke.size());
  for (std::size_t i = 0; i < c.woke.size(); ++i) EXPECT_NEAR(s->woke[i], c.woke[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedClock,
    // Begun in the first step (0.02 s): each wake 0.3 s of fixed time after the last.
    ::testing::Values(FixedClockCase{"At25", true, 1 / 25.0f, false, {0.32, 0.62, 0.92}},
                      FixedClockCase{"At144", true, 1 / 144.0f, false, {0.32, 0.62, 0.92}},
                      FixedClockCase{"FrameClock", false, 1 / 25.0f, false, {-1, -1, -1}},
                      FixedClockCase{"NamedAt25", true, 1 / 25.0f, true, {0.32, 0.62, 0.92}},
                      FixedClockCase{"NamedAt144", true, 1 / 144.0f, true, {0.32, 0.62, 0.92}},
                      FixedClockCase{"NamedOnTheFrameClock", false, 1 / 25.0f, true, {-1, -1, -1}}),
    ::testsupport::CaseName{});

// Whether an object is on the fixed-step clock follows each change it
// depends on (a move in or out of the subtree, the subtree asking or no
// longer asking, a second subtree asking), for the object and one below it.
TEST_F(RuntimeTest, FixedClockFollowsMovesAndAsks) {
  SceneObject* stage = SceneObject::Create("stage");
  SceneObject* other = SceneObject::Create("other");
  SceneObject* unit = SceneObject::Create("unit", other);
  SceneObject* body = SceneObject::Create("body", unit);
  engine::SetFixedClock(stage, true);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool unitOn, bodyOn;
  };
  // The rows build on one another: each change is applied to the state the row before it left, so
  // their order matters.
  const Step steps[] = {
      {"outside the stage", [] {}, false, false},
      {"moved under the stage", [&] { unit->SetParent(stage, true); }, true, true},
      {"the stage stops asking", [&] { engine::SetFixedClock(stage, false); }, false, false},
      {"the stage asks again", [&] { engine::SetFixedClock(stage, true); }, true, true},
      {"moved out again", [&] { unit->SetParent(other, true); }, false, false},
      {"its new parent asks", [&] { engine::SetFixedClock(other, true); }, true, true},
      {"the body moved to the root", [&] { body->SetParent(nullptr, true); }, true, false},
  };
  for (const Step& st : steps) {
    st.change();
    // Asks twice to make sure that a query does not change the answer of the next one.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(engine::OnFixedClock(unit), st.unitOn) << st.what;
      EXPECT_EQ(engine::OnFixedClock(body), st.bodyOn) << st.what;
    }
  }
}

TEST_F(RuntimeTest, TimeValues) {
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  h.Step(0.1f);
  Time::SetTimeScale(0.5f);
  // Half speed adds 0.05 s to game time, for 0.15 in all, while real time reaches 0.2.
  h.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 0.15, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-6);
  EXPECT_EQ(Time::frameCount(), 2);
  // A negative scale is stored as 0, so time can stop but not run backwards.
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0);
  h.Step(1.0f);
  EXPECT_NEAR(Time::unscaledTime(), 0.2 + 1.0 / 3.0, 1e-5) << "a long frame counts as maximumDeltaTime";
}

TEST_F(RuntimeTest, MainThreadQueueDeliversInArrivalOrderEvenWhenFrozen) {
  std::vector<int> got;
  std::thread worker([this, &got] {
    for (int i = 0; i < 5; ++i) h.runtime().mainThread().Post([&got, i] { got.push_back(i); });
  });
  // The worker only posts; the lambdas run on this thread during Step, so got needs no lock.
  worker.join();
  Time::SetTimeScale(0);
  h.Step();
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RuntimeTest, ApplicationQuitFocusAndUrls) {
  struct App : Recorder {
   protected:
    void OnApplicationFocus(bool f) override { Journal().push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { Journal().push_back("quit"); }
  };
  SceneObject::Create("A")->AddComponent<App>();
  TakeJournal();
  h.runtime().SetFocus(false);
  EXPECT_FALSE(engine::Application::isFocused());
  EXPECT_EQ(TakeJournal(), "blur");

  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
  // Only http and https pass, in upper or lower case. An address with no host or with a space in
  // it is refused.
  struct { const char* url; bool ok; } urls[] = {
      {"https://example.org/page", true}, {"HTTP://example.org", true}, {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},       {"https://", false},          {"intent://x", false},
      {"https://a.b/c d", false},
  };
  for (auto u : urls) EXPECT_EQ(engine::Application::OpenURL(u.url), u.ok) << u.url;
  // Refused addresses do not reach the opener, and accepted ones arrive unchanged.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page", "HTTP://example.org"}));

  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  engine::Application::SetTargetFrameRate(30);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_FALSE(engine::Application::isQuitting());
  // Sets the quitting flag at once, while the objects live on until Shutdown, which disables and
  // destroys them after the quit callback.
  engine::Application::Quit();
  EXPECT_TRUE(engine::Application::isQuitting());
  h.runtime().Shutdown();
  EXPECT_EQ(TakeJournal(), "quit A.OnDisable A.OnDestroy");
}

struct Kind : engine::Subsystem {};
struct SubKind : Kind {};
struct Other : engine::Subsystem {};
struct Mixin {
  virtual ~Mixin() = default;
  int pad = 0;
};
// With Mixin as the first base, the Subsystem part usually sits at another address than the whole
// object, so a lookup must convert the pointer and not merely reinterpret it.
struct Mixed : Mixin, engine::Subsystem {};

TEST_F(RuntimeTest, FindFollowsAdditionsAndRemovalsOfSubsystems) {
  engine::Runtime& rt = h.runtime();
  // Looks up before adding, so that the later success proves an earlier miss is not remembered.
  EXPECT_EQ(rt.Find<Other>(), nullptr);
  Other& other = rt.Emplace<Other>();
  EXPECT_EQ(rt.Find<Other>(), &other) << "a miss is not kept past an addition";

  EXPECT_EQ(rt.Find<Kind>(), nullptr);
  auto* sub = static_cast<SubKind*>(rt.AddSubsystem(std::make_unique<SubKind>()));
  EXPECT_EQ(rt.Find<Kind>(), sub) << "a derived subsystem answers for its base";
  EXPECT_EQ(rt.Find<SubKind>(), sub);
  // Kind was found just before, so a remembered hit would now point to a destroyed object.
  rt.RemoveSubsystem(sub);
  EXPECT_EQ(rt.Find<Kind>(), nullptr) << "a removed subsystem is not kept";
  EXPECT_EQ(rt.Find<Other>(), &other);

  Mixed& mixed = rt.Emplace<Mixed>();
  EXPECT_EQ(rt.Find<Mixed>(), &mixed) << "the address of the asked type";
  EXPECT_EQ(rt.Find<Mixin>(), static_cast<Mixin*>(&mixed));
}

// At teardown, subsystems go newest first; one that looks up another in
// its destructor must not be given one already gone.
struct Older : engine::Subsystem {
  explicit Older(int& seen) : seen(seen) {}
  // Defined below Newer, because the body looks that type up.
  ~Older() override;
  int& seen;
};
struct Newer : engine::Subsystem {};
Older::~Older() {
  engine::Runtime* rt = engine::Runtime::Current();
  seen = rt && rt->Find<Newer>() ? 1 : 0;
}

TEST(RuntimeTeardown, ASubsystemsDestructorFindsNoneAlreadyGone) {
  // Stays -1 if the destructor does not run at all, so the expected 0 also proves that it did.
  int seen = -1;
  {
    engine::testing::Harness own;
    own.runtime().Emplace<Older>(seen);
    own.runtime().Emplace<Newer>();
    // Shows that Newer can be found while alive, so a later miss means it is gone.
    ASSERT_NE(own.runtime().Find<Newer>(), nullptr);
  }
  EXPECT_EQ(seen, 0);
}

TEST_F(RuntimeTest, ObjectPoolReusesCopies) {
  SceneObject* tpl = SceneObject::CreateStaged("Hit");
  tpl->AddComponent<Recorder>();
  SceneObject* holder = SceneObject::Create("Pool");
  // Makes two idle copies up front. Their Awake entries are dropped below, so that taking one
  // shows OnEnable alone.
  engine::ObjectPool pool(tpl, 2, holder);
  EXPECT_EQ(pool.idleCount(), 2);
  TakeJournal();
  SceneObject* stage = SceneObject::Create("Stage");
  SceneObject* a = pool.Take({1, 2, 0}, stage);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), stage);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->position(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(TakeJournal(), "Hit(Clone).OnEnable") << "no second Awake";
  SceneObject* b = pool.Take({0, 0, 0});
  // a and b used up the two idle copies, so this one is newly made and the count rises to 3.
  SceneObject* c = pool.Take({0, 0, 0});
  EXPECT_EQ(pool.createdCount(), 3);
  pool.Give(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), holder);
  // The copy just returned is handed out again, not a new one.
  EXPECT_EQ(pool.Take({0, 0, 0}), a);
  engine::Destroy(b);
  h.Step();
  // b is gone by now, so only a and c are still counted.
  pool.Give(c);
  EXPECT_EQ(pool.createdCount(), 2) << "destroyed copies drop out";
  SceneObject* stranger = SceneObject::Create("Stranger");
  engine::Ref<SceneObject> sref = stranger;
  // The pool did not make this object, so it destroys it instead of keeping it for reuse.
  pool.Give(stranger);
  h.Step();
  EXPECT_FALSE(sref);
}

}  // namespace
// After stalls of any length, fixed time stays within one step of game time,
// so physics and logic driven by game time do not drift apart.
TEST_F(RuntimeTest, FixedTimeKeepsPaceWithGameTimeThroughStalls) {
  auto* s = SceneObject::Create("S")->AddComponent<Stepper>();
  // Mixes short frames with stalls beyond the 1/3 s cap, so that both leftover time and capped
  // time are carried along.
  const float frames[] = {0.016f, 3.0f, 0.016f, 0.5f, 0.25f, 7.0f, 0.033f, 0.2f};
  for (float dt : frames) {
    h.Step(dt);
    // The small negative margin allows for rounding in the two running sums.
    EXPECT_GE(Time::time() - Time::fixedTime(), -1e-6) << "after a frame of " << dt << " s";
    EXPECT_LT(Time::time() - Time::fixedTime(), Time::fixedDeltaTime())
        << "after a frame of " << dt << " s";
  }
  // The number of callbacks must match the fixed time that has passed; rounding absorbs the error
  // of the division.
  EXPECT_EQ(s->fixed, static_cast<int>(std::llround(Time::fixedTime() / Time::fixedDeltaTime())));
}

}  // namespace enginetest
