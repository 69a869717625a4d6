// Order of lifecycle callbacks across showing, hiding, creation during a
// frame and destruction during another object's Update.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::SceneObject;

// Made anew for each case. An action stores the objects it creates here so that later actions of
// the same case can reach them; the harness comes first, so it exists before them and goes last.
struct World {
  engine::testing::Harness h;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  SceneObject* c = nullptr;
};

struct Action {
  std::function<void(World&)> run;  // then the journal must read `expect`
  // Covers only the callbacks since the previous action, as Object.Callback entries with single
  // spaces between them.
  std::string expect;
};

struct LifecycleCase {
  const char* name;
  std::vector<Action> actions;
};

// Has the signature of Action::run, so the tables can name it directly wherever a case just lets
// one frame pass.
void Frame(World& w) { w.h.Step(); }

std::vector<LifecycleCase> Cases() {
  return {
      {"CreatedHiddenAwakesAtFirstShow",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           // Hidden before the component is added, so AddComponent does not wake it; Awake then
           // waits for the first show.
           w.a->SetActive(false);
           w.a->AddComponent<Recorder>();
         }, ""},
        {Frame, ""},
        {[](World& w) { w.a->SetActive(true); }, "A.Awake A.OnEnable"},
        {Frame, "A.Start A.Update"},
        {Frame, "A.Update"}}},
      {"ShowHideShowRunsOnEnableEachTimeAndStartOnce",
       {{[](World& w) { w.a = SceneObject::Create("A"); w.a->AddComponent<Recorder>(); },
         "A.Awake A.OnEnable"},
        {Frame, "A.Start A.Update"},
        {[](World& w) { w.a->SetActive(false); }, "A.OnDisable"},
        {Frame, ""},
        {[](World& w) { w.a->SetActive(true); }, "A.OnEnable"},
        {Frame, "A.Update"}}},
      {"HiddenParentWakesChildrenParentFirst",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           w.a->SetActive(false);
           w.b = SceneObject::Create("B", w.a);
           // B gets its component before A does, yet A wakes first, so the order follows the tree
           // and not the order of creation.
           w.b->AddComponent<Recorder>();
           w.a->AddComponent<Recorder>();
         }, ""},
        {[](World& w) { w.a->SetActive(true); }, "A.Awake A.OnEnable B.Awake B.OnEnable"},
        {[](World& w) { w.b->SetActive(false); w.a->SetActive(false); }, "B.OnDisable A.OnDisable"},
        {[](World& w) { w.a->SetActive(true); }, "A.OnEnable"}}},
      {"DestroyInsideAnotherUpdateWaitsForFrameEnd",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           w.b = SceneObject::Create("B");
           // B is added first and so updates before A asks for its destruction; the teardown still
           // waits until the updates are over.
           w.b->AddComponent<Recorder>();
           auto* ra = w.a->AddComponent<Recorder>();
           // The hook runs again in the second frame, when B no longer exists. The captured Ref is
           // null by then, where a raw pointer would dangle.
           engine::Ref<SceneObject> b = w.b;
           ra->onUpdate = [b](Recorder&) { engine::Destroy(b); };
         }, "B.Awake B.OnEnable A.Awake A.OnEnable"},
        {Frame, "B.Start A.Start B.Update A.Update B.OnDisable B.OnDestroy"},
        {Frame, "A.Update"}}},
      {"DestroyOfAnObjectNotYetUpdatedStillLetsItRunThisFrame",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           w.b = SceneObject::Create("B");
           // The reverse of the case above: A updates first, so B is already marked when its own
           // turn comes and still runs.
           auto* ra = w.a->AddComponent<Recorder>();
           w.b->AddComponent<Recorder>();
           engine::Ref<SceneObject> b = w.b;
           ra->onUpdate = [b](Recorder&) { engine::Destroy(b); };
         }, "A.Awake A.OnEnable B.Awake B.OnEnable"},
        {Frame, "A.Start B.Start A.Update B.Update B.OnDisable B.OnDestroy"}}},
      {"CreatedDuringUpdateStartsThisFrameUpdatesNext",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           auto* ra = w.a->AddComponent<Recorder>();
           // Lets C be created only once. The flag is on the heap because the hook outlives this
           // block, and copies of the function share it.
           auto created = std::make_shared<bool>(false);
           ra->onUpdate = [created](Recorder&) {
             if (*created) return;
             *created = true;
             // Awake and OnEnable run on the spot, inside A's Update. Start still comes in this
             // frame, but the first Update waits for the next one.
             SceneObject::Create("C")->AddComponent<Recorder>();
           };
         }, "A.Awake A.OnEnable"},
        {Frame, "A.Start A.Update C.Awake C.OnEnable C.Start"},
        {Frame, "A.Update C.Update"}}},
      {"DisabledComponentAwakesButStartsOnlyWhenEnabled",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           auto* r = w.a->AddComponent<Recorder>();
           // By now AddComponent has run Awake and OnEnable, so this adds OnDisable. Start stays
           // pending over the frame in between until the component is enabled again.
           r->SetEnabled(false);
         }, "A.Awake A.OnEnable A.OnDisable"},
        {Frame, ""},
        {[](World& w) { w.a->GetComponent<Recorder>()->SetEnabled(true); }, "A.OnEnable"},
        {Frame, "A.Start A.Update"}}},
      {"DestroyOfHiddenNeverAwokenObjectCallsNothing",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           w.a->SetActive(false);
           w.a->AddComponent<Recorder>();
           // No OnDisable or OnDestroy follows, because Awake has not run on this object.
           engine::Destroy(w.a);
         }, ""},
        {Frame, ""}}},
      {"DestroyParentTearsDownChildren",
       {{[](World& w) {
           w.a = SceneObject::Create("A");
           w.b = SceneObject::Create("B", w.a);
           w.a->AddComponent<Recorder>();
           w.b->AddComponent<Recorder>();
           // Requested before the first frame, and both objects still get Start and Update in it.
           // The teardown goes over the tree twice, parent first: OnDisable for both, then
           // OnDestroy for both.
           engine::Destroy(w.a);
         }, "A.Awake A.OnEnable B.Awake B.OnEnable"},
        {Frame, "A.Start B.Start A.Update B.Update A.OnDisable B.OnDisable A.OnDestroy B.OnDestroy"}}},
  };
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {
 protected:
  void SetUp() override { Journal().clear(); }
  // The World of the case is gone by now, so this also drops whatever its teardown logged before
  // another test reads the shared journal.
  void TearDown() override { Journal().clear(); }
};

TEST_P(Lifecycle, CallbacksRunInOrder) {
  World w;
  const auto& actions = GetParam().actions;
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i].run(w);
    // Taking the journal also empties it, so each action is judged by its own callbacks only.
    EXPECT_EQ(TakeJournal(), actions[i].expect) << "after step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// A component with a lower execution order steps first, whatever the creation order.
struct Late : Recorder {
  static void Reflect(engine::Reflector<Late>& r) { r.ExecutionOrder(10); }
};
struct Early : Recorder {
  static void Reflect(engine::Reflector<Early>& r) { r.ExecutionOrder(-10); }
};

TEST(LifecycleOrder, ExecutionOrderDecidesUpdateOrder) {
  Journal().clear();
  engine::testing::Harness h;
  SceneObject::Create("L")->AddComponent<Late>();
  SceneObject::Create("N")->AddComponent<Recorder>();
  SceneObject::Create("E")->AddComponent<Early>();
  TakeJournal();
  h.Step();
  // Execution order sorts the updates only. Start runs in creation order, L N E, and Update then
  // goes E N L; the plain Recorder falls between -10 and 10.
  EXPECT_EQ(TakeJournal(), "L.Start N.Start E.Start E.Update N.Update L.Update");
}

// Components that join in a later frame take their place among the running
// ones by execution order, then creation order: in front, between, behind.
TEST(LifecycleOrder, LaterComponentsJoinByExecutionOrderThenCreation) {
  Journal().clear();
  engine::testing::Harness h;
  SceneObject::Create("N")->AddComponent<Recorder>();
  SceneObject::Create("L")->AddComponent<Late>();
  h.Step();
  TakeJournal();
  SceneObject::Create("L2")->AddComponent<Late>();
  SceneObject::Create("N2")->AddComponent<Recorder>();
  SceneObject::Create("E")->AddComponent<Early>();
  TakeJournal();
  h.Step();
  // The newcomers start in creation order before the updates begin, then mix with the running
  // ones. Equal orders go by age: N before N2, and L before L2.
  EXPECT_EQ(TakeJournal(), "L2.Start N2.Start E.Start E.Update N.Update N2.Update L.Update L2.Update");
  SceneObject::Create("L3")->AddComponent<Late>();
  TakeJournal();
  h.Step();
  // L3 shares its order with L and L2 but is the youngest, so it goes to the very end.
  EXPECT_EQ(TakeJournal(), "L3.Start E.Update N.Update N2.Update L.Update L2.Update L3.Update");
}

// Components started in a frame wait for their first LateUpdate; some of them
// disabled during that frame's Update drop out and the others keep their order.
struct WithLate : Recorder {
  void LateUpdate() override { Log("LateUpdate"); }
};

TEST(LifecycleOrder, ComponentsDisabledBeforeTheirFirstLateUpdateLeaveTheOthersInOrder) {
  Journal().clear();
  engine::testing::Harness h;
  // Raw pointers will do, since the test disables components but destroys none.
  std::vector<WithLate*> c;
  for (int i = 0; i < 5; ++i) c.push_back(SceneObject::Create("C" + std::to_string(i))->AddComponent<WithLate>());
  // C0 updates first, so C3 and C1 drop out before their own Update in this frame. They leave in
  // the opposite order to their place in the list, with C2 between them and C4 behind, so a mix-up
  // in closing the gaps would show.
  c[0]->onUpdate = [&c](Recorder&) {
    c[3]->SetEnabled(false);
    c[1]->SetEnabled(false);
  };
  TakeJournal();
  h.Step();
  EXPECT_EQ(TakeJournal(),
            "C0.Start C1.Start C2.Start C3.Start C4.Start C0.Update C3.OnDisable C1.OnDisable C2.Update "
            "C4.Update C0.LateUpdate C2.LateUpdate C4.LateUpdate");
  // Without this the hook would disable C1 again in the next frame.
  c[0]->onUpdate = nullptr;
  c[1]->SetEnabled(true);
  TakeJournal();
  h.Step();
  // C1 returns to its old place between C0 and C2 without a second Start, in both passes. C3 is
  // still disabled and stays out.
  EXPECT_EQ(TakeJournal(), "C0.Update C1.Update C2.Update C4.Update C0.LateUpdate C1.LateUpdate C2.LateUpdate "
                           "C4.LateUpdate");
}

// Exceptions from one component are logged and do not stop the others.
TEST(LifecycleOrder, ThrowingUpdateDoesNotStopTheFrame) {
  Journal().clear();
  engine::testing::Harness h;
  auto* a = SceneObject::Create("A")->AddComponent<Recorder>();
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  engine::Ref<SceneObject> gone;
  SceneObject::Create("B")->AddComponent<Recorder>();
  auto* c = SceneObject::Create("C")->AddComponent<Recorder>();
  // Going through the null Ref throws as well, so this checks an engine error after the plain C++
  // exception from A.
  c->onUpdate = [&gone](Recorder&) { gone->SetActive(false); };  // null Ref
  TakeJournal();
  h.Step();
  EXPECT_EQ(TakeJournal(), "A.Start B.Start C.Start A.Update B.Update C.Update");
}

// A child that leaves its parent while the parent is being shown (moving to
// another layer in its Awake) does not cost its next sibling its activation.
TEST(LifecycleOrder, AChildMovingAwayInAwakeLeavesItsSiblingsWaking) {
  Journal().clear();
  engine::testing::Harness h;
  SceneObject* p = SceneObject::Create("P");
  // Hidden first, so the children added below do not wake until the parent is shown.
  p->SetActive(false);
  SceneObject* layer = SceneObject::Create("Layer");
  for (const char* n : {"A", "B", "C"}) SceneObject::Create(n, p)->AddComponent<Recorder>();
  // Runs while the parent is waking its children. The list shrinks from A B C to B C, so a plain
  // walk by index would go on with C and miss B.
  p->Child(0)->GetComponent<Recorder>()->onAwake = [layer](Recorder& r) {
    r.sceneObject()->SetParent(layer, true);
  };
  TakeJournal();
  p->SetActive(true);
  // A gets its OnEnable too, straight after the Awake in which it moved, because its new parent is
  // active.
  EXPECT_EQ(TakeJournal(), "A.Awake A.OnEnable B.Awake B.OnEnable C.Awake C.OnEnable");
  EXPECT_EQ(p->ChildCount(), 2);
  EXPECT_TRUE(p->Child(0)->activeInHierarchy());
  EXPECT_TRUE(p->Child(1)->activeInHierarchy());
  EXPECT_EQ(layer->ChildCount(), 1);
}

}  // namespace
}  // namespace enginetest
