// Deferred destruction: stable sibling indexes during the frame, gone after
// it, Refs null afterwards (never dangling; ASan watches).

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/FixedClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Each test starts from a parent with five rows that have already had their Start, and an empty
// journal. Rows and recorders are held through Refs, so a test can ask about them after they are
// gone; parent is a raw pointer and must not be read once its destruction has run.
class DestroyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    parent = SceneObject::Create("List");
    for (int i = 0; i < 5; ++i) {
      SceneObject* c = SceneObject::Create("row" + std::to_string(i), parent);
      rows.emplace_back(c);
      recs.emplace_back(c->AddComponent<Recorder>());
    }
    // Runs the rows' pending Start calls now. Without this step and the clear after it, the exact
    // journal text in DestroyingOneComponentKeepsTheObject would also hold Awake, OnEnable and
    // Start entries.
    h.Step();
    Journal().clear();
  }
  engine::testing::Harness h;
  SceneObject* parent = nullptr;
  std::vector<Ref<SceneObject>> rows;
  std::vector<Ref<Recorder>> recs;
};

TEST_F(DestroyTest, ClearingLoopByIndexSeesStableIndexesThenAllGo) {
  auto* clearer = SceneObject::Create("Clearer")->AddComponent<Recorder>();
  std::vector<std::string> seen;
  clearer->onUpdate = [&](Recorder&) {
    if (!seen.empty()) return;
    // If Destroy unlinked the child at once, the later rows would slide down and the loop would
    // see only row0, row2 and row4.
    for (int i = 0; i < parent->ChildCount(); ++i) {
      seen.push_back(parent->Child(i)->name());
      engine::Destroy(parent->Child(i));
      EXPECT_EQ(parent->Child(i)->GetSiblingIndex(), i);
    }
    EXPECT_EQ(parent->ChildCount(), 5);
  };
  h.Step();
  EXPECT_EQ(Joined(seen), "row0 row1 row2 row3 row4");
  EXPECT_EQ(parent->ChildCount(), 0);
  for (auto& r : rows) EXPECT_FALSE(r);
  for (auto& r : recs) {
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Get(), nullptr);
    // Going through a null Ref throws instead of touching freed memory.
    EXPECT_THROW(r->SetEnabled(false), engine::NullReferenceError);
  }
}

TEST_F(DestroyTest, RefStaysValidUntilTheEndOfTheFrame) {
  engine::Destroy(rows[2].Get());
  EXPECT_TRUE(rows[2]);
  EXPECT_TRUE(rows[2]->isDestroying());
  EXPECT_EQ(parent->Child(2), rows[2].Get());
  engine::Destroy(rows[2].Get());  // twice is harmless
  h.Step();
  EXPECT_FALSE(rows[2]);
  ASSERT_EQ(parent->ChildCount(), 4);
  EXPECT_EQ(parent->Child(2)->name(), "row3");
}

// Destroys row 2 in the first fixed step of a two-step frame and notes, in
// each step, whether row 2 is still a child.
struct StepDestroyer : engine::Component {
  Ref<SceneObject> victim;
  std::vector<bool> stillThere;
  // Adds one entry per fixed step. The Ref is read before the destroy, so the first entry is true
  // under either clock; the second tells whether the row outlived the first step.
  void FixedUpdate() override {
    SceneObject* v = victim.Get();
    stillThere.push_back(v != nullptr);
    if (v && !v->isDestroying()) engine::Destroy(v);
  }
};

TEST_F(DestroyTest, OnTheFixedStepClockADestroyInAStepEndsWithTheStep) {
  for (bool fixedClock : {true, false}) {
    SCOPED_TRACE(fixedClock);
    SceneObject* list = SceneObject::Create("Stage");
    Ref<SceneObject> row(SceneObject::Create("row", list));
    SceneObject::Create("next", list);
    // The setting sits on the list, while the component calling Destroy lives under another root.
    // It is the clock of the destroyed object that counts, not that of the caller.
    engine::SetFixedClock(list, fixedClock);
    auto* d = SceneObject::Create("Destroyer")->AddComponent<StepDestroyer>();
    d->victim = row;
    h.Step(0.04f);  // two fixed steps
    // Under the fixed clock the row is gone before the second step. Otherwise it waits for the
    // frame end, so both steps still see it.
    EXPECT_EQ(d->stillThere, fixedClock ? (std::vector<bool>{true, false})
                                        : (std::vector<bool>{true, true}));
    EXPECT_FALSE(row);
    ASSERT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->Child(0)->name(), "next");
    engine::Destroy(d->sceneObject());
    engine::Destroy(list);
    h.Step(0.01f);
  }
}

TEST_F(DestroyTest, DelayedDestroyFollowsGameTime) {
  engine::Destroy(rows[0].Get(), 1.0f);
  h.StepSeconds(0.9);
  EXPECT_TRUE(rows[0]);
  engine::Time::SetTimeScale(0);
  h.StepSeconds(5);
  EXPECT_TRUE(rows[0]) << "timeScale 0 freezes the delay";
  engine::Time::SetTimeScale(1);
  // Scaled time adds up to 0.9 + 0 + 0.15 = 1.05, just past the delay of 1.
  h.StepSeconds(0.15);
  EXPECT_FALSE(rows[0]);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  engine::Destroy(recs[1].Get());
  h.Step();
  EXPECT_FALSE(recs[1]);
  ASSERT_TRUE(rows[1]);
  EXPECT_EQ(rows[1]->GetComponent<Recorder>(), nullptr);
  // The destroy was requested before the frame, yet row1 still gets this frame's Update; its
  // teardown comes after the last row's Update.
  EXPECT_EQ(TakeJournal(),
            "row0.Update row1.Update row2.Update row3.Update row4.Update row1.OnDisable row1.OnDestroy");
}

TEST_F(DestroyTest, OnDestroyMayDestroyOthersAndTouchDyingRefs) {
  Ref<SceneObject> other = SceneObject::Create("Other");
  recs[0]->onDestroy = [&](Recorder&) {
    engine::Destroy(other.Get());
    EXPECT_TRUE(rows[4]);  // a sibling in the same tree is still there
  };
  engine::Destroy(parent);
  h.Step();
  // Other was queued while the pass was already running, and the same step still removes it.
  EXPECT_FALSE(other);
  for (auto& r : rows) EXPECT_FALSE(r);
}

TEST_F(DestroyTest, OnePassOverRowsTheirComponentAndTheirParentCallsEachOnDestroyOnce) {
  int childrenSeen = -1;
  recs[0]->onDestroy = [&](Recorder&) { childrenSeen = parent->ChildCount(); };
  Ref<SceneObject> list = parent;
  engine::Destroy(rows[1].Get());
  engine::Destroy(recs[3].Get());
  engine::Destroy(parent);
  engine::Destroy(rows[4].Get());
  engine::Destroy(recs[2].Get());  // its object goes with the parent first
  TakeJournal();
  h.Step();
  std::string j = TakeJournal();
  for (int i = 0; i < 5; ++i) {
    std::string row = "row" + std::to_string(i);
    // Equal first and last positions rule out a second call, but also hold when the text is
    // missing, hence the check that follows.
    EXPECT_EQ(j.find(row + ".OnDestroy"), j.rfind(row + ".OnDestroy")) << j;
    EXPECT_NE(j.find(row + ".OnDestroy"), std::string::npos) << j;
  }
  // Requests are served in the order they were made: row1, then the component of row3, then the
  // parent's tree, which starts with row0 and skips what is already torn down.
  EXPECT_NE(j.find("row1.OnDisable row1.OnDestroy row3.OnDisable row3.OnDestroy row0.OnDisable"),
            std::string::npos)
      << j;
  EXPECT_EQ(childrenSeen, 5) << "rows torn down earlier in the pass keep their places until its end";
  EXPECT_FALSE(list);
  for (auto& r : rows) EXPECT_FALSE(r);
}

TEST_F(DestroyTest, DestroyImmediateInsideOwnUpdateIsSafe) {
  recs[0]->onUpdate = [&](Recorder&) { engine::DestroyImmediate(rows[0].Get()); };
  h.Step();
  EXPECT_FALSE(rows[0]);
  EXPECT_EQ(parent->ChildCount(), 4);
  // Checks nothing by itself, but would run into a leftover entry if the removed recorder were
  // still in the update order.
  h.Step();
}

}  // namespace
}  // namespace enginetest
