// Routines and named delayed calls: what stops them, and which clock they follow.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using engine::Wait;

// Runs coroutines and named delayed calls on a Host component and checks when they resume and what
// ends them. Host's routines append words to its log as they pass certain points, so a test can
// start one, step the harness by frames or seconds, and compare the joined log. The fixture makes
// a new object and Host for each test. A routine's body runs up to its first wait inside
// StartRoutine, so the log may already hold entries before the first step.
struct Host : engine::Component {
  std::vector<std::string> log;
  bool ready = false;

  // The tag is taken by value so that it lives in the coroutine frame; a reference could dangle
  // once the routine has suspended.
  Routine Ticker(std::string tag) {
    for (;;) {
      log.push_back(tag);
      co_await NextFrame();
    }
  }
  // Static, so it does not touch the host: the counter stays readable after the host is destroyed,
  // and its use count shows whether the coroutine frame still exists.
  static Routine Count(std::shared_ptr<int> ticks) {
    for (;;) {
      ++*ticks;
      co_await NextFrame();
    }
  }
  Routine Timed(float s) {
    co_await Wait(s);
    log.push_back("waited");
  }
  Routine Realtime(float s) {
    co_await engine::WaitRealtime(s);
    log.push_back("real");
  }
  // Waits after the last entry too, so with n = 2 it ends one frame after logging child1.
  Routine Child(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("child" + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine Parent() {
    log.push_back("parent-begin");
    co_await Child(2);
    log.push_back("parent-end");
    co_await engine::WaitUntil([this] { return ready; });
    log.push_back("ready");
  }
  // The condition captures values with destructors: a heap string, a shared
  // count and a Ref. Each is read at every poll.
  Routine WaitsOnCaptures(std::shared_ptr<int> token, engine::Ref<SceneObject> other) {
    // The 32 dots push the text past the small-string buffer of the common standard libraries, so
    // the capture really owns heap memory. They are cut off again before logging.
    std::string label = std::string(32, '.') + "captured";
    co_await engine::WaitUntil([label, token, other, this] {
      polls.push_back(label.substr(32) + ":" + std::to_string(*token) + (other ? ":alive" : ":gone"));
      return ready;
    });
    log.push_back("woke " + label.substr(32));
  }
  // Keeps its own token and Ref while the child waits, so two nested frames hold copies at the
  // same time.
  Routine AwaitsCapturingChild(std::shared_ptr<int> token, engine::Ref<SceneObject> other) {
    log.push_back("outer");
    co_await WaitsOnCaptures(token, other);
    log.push_back("outer-end " + std::to_string(*token));
  }
  std::vector<std::string> polls;

  Routine HidesItself() {
    log.push_back("before");
    sceneObject()->SetActive(false);
    log.push_back("after");  // the step that hides runs to its end
    co_await NextFrame();
    log.push_back("never");
  }
  // Suspends first, so the exception comes out of a resume during a frame and not out of
  // StartRoutine.
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad data");
  }

  void Ping() { log.push_back("Ping"); }
  void Pong() { log.push_back("Pong"); }
  // Named calls find their method through this table. A name that is not registered here, such as
  // "Missing" or "Nobody", reaches nothing on Host.
  static void Reflect(engine::Reflector<Host>& r) { r.Method("Ping", &Host::Ping).Method("Pong", &Host::Pong); }
};

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = SceneObject::Create("Host");
    host = obj->AddComponent<Host>();
  }
  engine::testing::Harness h;
  SceneObject* obj = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  host->StartRoutine(host->Ticker("t"));
  EXPECT_EQ(Joined(host->log), "t");
  h.Step();
  EXPECT_EQ(Joined(host->log), "t t") << "not resumed twice in the frame it started";
  h.StepFrames(2);
  EXPECT_EQ(host->log.size(), 4u);
}

// One way of disturbing the host, and whether a running routine should survive it.
struct StopCase {
  const char* name;
  std::function<void(SceneObject*, Host*)> act;
  bool keepsRunning;
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, OnlyHostDeactivationOrDestructionStops) {
  auto ticks = std::make_shared<int>(0);
  // Turns false once the object is destroyed, which keeps the reactivation below from touching a
  // dead object.
  engine::Ref<SceneObject> o = obj;
  host->StartRoutine(Host::Count(ticks));
  h.Step();
  GetParam().act(obj, host);
  // Destroy takes effect late in a frame, so this step lets it finish before the baseline is read.
  h.Step();
  int before = *ticks;
  if (o && !o->activeSelf()) o->SetActive(true);  // a stopped routine does not come back
  h.StepFrames(3);
  EXPECT_EQ(*ticks, GetParam().keepsRunning ? before + 3 : before);
  // A live routine gives 2, the test's pointer plus the copy in the coroutine frame; a freed frame
  // leaves 1.
  EXPECT_EQ(ticks.use_count(), GetParam().keepsRunning ? 2 : 1) << "a stopped routine's frame is freed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineStops,
    ::testing::Values(
        StopCase{"ComponentDisabled", [](SceneObject*, Host* c) { c->SetEnabled(false); }, true},
        StopCase{"ObjectDeactivated", [](SceneObject* o, Host*) { o->SetActive(false); }, false},
        StopCase{"ParentDeactivated",
                 [](SceneObject* o, Host*) {
                   SceneObject* p = SceneObject::Create("P");
                   o->SetParent(p);
                   // The parent is hidden and shown again with no frame in between, so the stop
                   // has to happen at the deactivation itself. A check made once per frame would
                   // miss it.
                   p->SetActive(false);
                   p->SetActive(true);
                 },
                 false},
        StopCase{"DisabledThenObjectDeactivated",
                 [](SceneObject* o, Host* c) {
                   // With the component already disabled, hiding the object must still end the
                   // routine, so the stop cannot depend on the component being enabled.
                   c->SetEnabled(false);
                   o->SetActive(false);
                 },
                 false},
        StopCase{"DisabledThenParentDeactivated",
                 [](SceneObject* o, Host* c) {
                   c->SetEnabled(false);
                   SceneObject* p = SceneObject::Create("P");
                   o->SetParent(p);
                   p->SetActive(false);
                   p->SetActive(true);
                 },
                 false},
        StopCase{"DisabledThenObjectDestroyed",
                 [](SceneObject* o, Host* c) {
                   c->SetEnabled(false);
                   engine::Destroy(o);
                 },
                 false},
        StopCase{"StopAllRoutines", [](SceneObject*, Host* c) { c->StopAllRoutines(); }, false},
        StopCase{"ObjectDestroyed", [](SceneObject* o, Host*) { engine::Destroy(o); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, DestroyedHostFreesTheRoutineWithoutDangling) {
  engine::Ref<Host> ref = host;
  host->StartRoutine(host->Ticker("t"));
  engine::Destroy(obj);
  h.StepFrames(3);
  EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, WaitFollowsGameTimeAndTimeScale) {
  host->StartRoutine(host->Timed(1.0f));
  host->StartRoutine(host->Realtime(1.0f));
  engine::Time::SetTimeScale(0.5f);
  // At half speed 1.1 real seconds are 0.55 game seconds: enough for the realtime wait, too little
  // for the other. The last 0.5 s at full speed brings game time to 1.05.
  h.StepSeconds(1.1);
  EXPECT_EQ(Joined(host->log), "real") << "game time ran at half speed";
  engine::Time::SetTimeScale(0);
  h.StepSeconds(10);
  EXPECT_EQ(Joined(host->log), "real") << "timeScale 0 freezes game-time waits";
  engine::Time::SetTimeScale(1);
  h.StepSeconds(0.5);
  EXPECT_EQ(Joined(host->log), "real waited");
}

TEST_F(RoutineTest, AwaitsAnotherRoutineAndConditions) {
  host->StartRoutine(host->Parent());
  // Starting the parent also runs the child up to its first wait, all before any frame.
  EXPECT_EQ(Joined(host->log), "parent-begin child0");
  h.Step();
  EXPECT_EQ(Joined(host->log), "parent-begin child0 child1");
  // The first of these frames ends the child and continues the parent at once; the other two only
  // find ready still false.
  h.StepFrames(3);
  EXPECT_EQ(Joined(host->log), "parent-begin child0 child1 parent-end");
  host->ready = true;
  h.Step();
  EXPECT_EQ(Joined(host->log), "parent-begin child0 child1 parent-end ready");
}

// Under ASan a capture destroyed twice, or read after it died, fails at once.
TEST_F(RoutineTest, CapturingConditionKeepsItsCapturesAcrossFramesDirectlyAndInAChild) {
  // Both rounds use the same host, hence the resets; the token and the other object are new in
  // each round.
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "awaited by another routine" : "direct");
    host->log.clear();
    host->polls.clear();
    host->ready = false;
    auto token = std::make_shared<int>(7);
    engine::Ref<SceneObject> other = SceneObject::Create("Other");
    host->StartRoutine(nested ? host->AwaitsCapturingChild(token, other) : host->WaitsOnCaptures(token, other));
    // Five frames give exactly five polls, so starting the routine does not evaluate the condition
    // by itself.
    h.StepFrames(5);
    EXPECT_EQ(Joined(host->polls), "captured:7:alive captured:7:alive captured:7:alive captured:7:alive captured:7:alive");
    EXPECT_GT(token.use_count(), 1) << "the waiting condition holds its copy";
    host->ready = true;
    h.Step();
    EXPECT_EQ(Joined(host->log), nested ? "outer woke captured outer-end 7" : "woke captured");
    EXPECT_EQ(token.use_count(), 1) << "every copy released exactly once";
    engine::DestroyImmediate(other.Get());
  }
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOneEvenMidChild) {
  auto a = host->StartRoutine(host->Parent());
  host->StartRoutine(host->Ticker("t"));
  host->log.clear();
  // The parent is suspended inside Child here, so stopping its handle has to drop the child as
  // well, or child1 would still appear.
  host->StopRoutine(a);
  h.StepFrames(2);
  EXPECT_EQ(Joined(host->log), "t t");
}

TEST_F(RoutineTest, HidingOwnObjectFinishesTheStepThenStops) {
  host->StartRoutine(host->HidesItself());
  h.StepFrames(2);
  // The routine ended when the object was hidden, so showing the object again does not bring back
  // "never".
  obj->SetActive(true);
  h.StepFrames(2);
  EXPECT_EQ(Joined(host->log), "before after");
}

TEST_F(RoutineTest, RefusedOnInactiveObjectAndThrowingRoutineEnds) {
  host->StartRoutine(host->Throws());
  h.StepFrames(2);  // logged, not fatal
  obj->SetActive(false);
  // The refused routine does not even run its first step; Ticker would otherwise have logged "t"
  // at once.
  EXPECT_FALSE(host->StartRoutine(host->Ticker("t")));
  EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, LambdaInvokeIsAOneShotRoutine) {
  int calls = 0;
  host->Invoke(0.5f, [&calls] { ++calls; });
  auto second = host->Invoke(0.5f, [&calls] { calls += 10; });
  // Only the call behind this handle is dropped. If it still fired, calls would end at 11 instead
  // of 1.
  host->StopRoutine(second);
  h.StepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  h.StepSeconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, NamedInvokesAndCancelByName) {
  host->InvokeRepeating("Ping", 0.1f, 0.25f);
  host->Invoke("Pong", 0.3f);
  host->Invoke("Missing", 0.1f);           // warned, not scheduled
  // The refused repeat leaves the earlier Ping schedule in place, as the three entries below show.
  host->InvokeRepeating("Ping", 0.1f, 0);  // warned, not scheduled
  EXPECT_TRUE(host->IsInvoking("Ping"));
  EXPECT_TRUE(host->IsInvoking("Pong"));
  EXPECT_FALSE(host->IsInvoking("Missing"));
  h.StepSeconds(0.2);
  host->CancelInvoke("Pong");
  EXPECT_FALSE(host->IsInvoking("Pong"));
  EXPECT_TRUE(host->IsInvoking("Ping"));
  h.StepSeconds(0.6);
  EXPECT_EQ(Joined(host->log), "Ping Ping Ping") << "0.1, 0.35, 0.6 -> three; Pong cancelled";
  obj->SetActive(false);  // named invokes survive hiding
  // Time goes from 0.8 to 1.05 s, which covers the call due at 0.85 but not the one at 1.1.
  h.StepSeconds(0.25);
  EXPECT_EQ(host->log.size(), 4u);
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
  h.StepSeconds(1);
  EXPECT_EQ(host->log.size(), 4u);
}

// Many hosts, each with routines and timed calls: destroying half of them in
// one frame stops exactly theirs, and a host's own stops find the right ones
// after others of its routines ended.
TEST_F(RoutineTest, ManyHostsStopOnlyTheirOwnRoutinesAndCalls) {
  constexpr int kHosts = 24;
  std::vector<SceneObject*> objs;
  std::vector<Host*> hosts;
  std::vector<std::shared_ptr<int>> ticks;
  for (int i = 0; i < kHosts; ++i) {
    objs.push_back(SceneObject::Create("H" + std::to_string(i)));
    hosts.push_back(objs.back()->AddComponent<Host>());
    ticks.push_back(std::make_shared<int>(0));
    hosts.back()->StartRoutine(Host::Count(ticks.back()));
    hosts.back()->InvokeRepeating("Ping", 0.01f, 0.01f);
  }
  h.Step();
  // Objects with odd numbers go. Their raw pointers stay in the vectors, so from here on only the
  // even ones may be dereferenced.
  for (int i = 1; i < kHosts; i += 2) engine::Destroy(objs[static_cast<size_t>(i)]);
  h.Step();
  std::vector<int> before;
  for (auto& t : ticks) before.push_back(*t);
  std::vector<size_t> pings;
  // Holds even hosts only, so host k is found at k / 2: host 6 is entry 3.
  for (int i = 0; i < kHosts; i += 2) pings.push_back(hosts[static_cast<size_t>(i)]->log.size());
  h.StepFrames(3);
  for (int i = 0; i < kHosts; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (i % 2) {
      EXPECT_EQ(*ticks[k], before[k]) << "destroyed host " << i;
    } else {
      EXPECT_EQ(*ticks[k], before[k] + 3) << "live host " << i;
      EXPECT_GT(hosts[k]->log.size(), pings[k / 2]) << "live host " << i;
      EXPECT_TRUE(hosts[k]->IsInvoking("Ping"));
    }
  }

  // One host, three routines: the first stopped and cleared away, then the
  // last stopped by its handle, then the rest by StopAllRoutines.
  Host* one = hosts[0];
  std::vector<std::shared_ptr<int>> own = {std::make_shared<int>(0), std::make_shared<int>(0),
                                           std::make_shared<int>(0)};
  std::vector<engine::RoutineHandle> handles;
  for (auto& t : own) handles.push_back(one->StartRoutine(Host::Count(t)));
  // The three counters start at 1, 1, 1. After this stop and a frame they are 1, 2, 2; after the
  // next stop and frame, 1, 3, 2.
  one->StopRoutine(handles[0]);
  h.Step();
  one->StopRoutine(handles[2]);
  h.Step();
  EXPECT_EQ(*own[0], 1);
  EXPECT_EQ(*own[1], 3);
  EXPECT_EQ(*own[2], 2);
  const int first = *ticks[0];
  one->StopAllRoutines();
  h.StepFrames(2);
  EXPECT_EQ(*own[1], 3);
  EXPECT_EQ(*ticks[0], first);
  EXPECT_TRUE(one->IsInvoking("Ping")) << "timed calls are not routines";
  // Seven frames have passed since the baseline: 3, then 1 and 1, then 2.
  EXPECT_EQ(*ticks[2], before[2] + 7) << "another host is untouched";
}

TEST_F(RoutineTest, SendMessageReachesEveryComponentWithTheMethod) {
  auto* second = obj->AddComponent<Host>();
  // Registers no methods, so SendMessage must pass over it and count only the two Hosts.
  struct Quiet : engine::Component {};
  obj->AddComponent<Quiet>();
  EXPECT_EQ(obj->SendMessage("Ping"), 2);
  EXPECT_EQ(obj->SendMessage("Nobody"), 0);
  EXPECT_EQ(Joined(host->log), "Ping");
  EXPECT_EQ(Joined(second->log), "Ping");
}

}  // namespace
}  // namespace enginetest
