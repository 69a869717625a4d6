// Trigger contacts are tracked from step to step: pairs are looked for when a
// collider moves far enough, and kept while they may still touch. These tests
// move colliders by small and large amounts, rebuild and switch them while in
// contact, and check that every contact is told once, begun and ended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../CaseName.h"
#include "PhysicsTestUtil.h"

namespace physicstest {
namespace {

const char* kEnter = "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon";
const char* kExit = "Dragon:TriggerExit:Water Water:TriggerExit:Dragon";

// Dragon (1 × 1, kinematic trigger) is placed at each x of a frame in turn,
// then the frame's one step runs. Water (2 × 2 static trigger) sits at the
// origin: they overlap while |x| < 1.5.
struct MoveCase {
  const char* name;
  std::vector<std::vector<float>> frames;  // Dragon's x positions set in each frame
  std::vector<const char*> journals;       // what is heard after each frame
};

class TriggerMoves : public ::testing::TestWithParam<MoveCase>, public PhysicsFixture {};

TEST_P(TriggerMoves, EachContactBeginsAndEndsOnce) {
  const MoveCase& c = GetParam();
  ASSERT_EQ(c.frames.size(), c.journals.size());
  SceneObject* dragon = Make({"Dragon", {-5, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Water", {0, 0}, {2, 2}, true});
  Steps();
  ASSERT_EQ(TakeJournal(), "");
  for (size_t i = 0; i < c.frames.size(); ++i) {
    for (float x : c.frames[i]) dragon->SetPosition({x, 0, 0});
    Steps();
    EXPECT_EQ(TakeJournal(), c.journals[i]) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerMoves,
    ::testing::Values(
        // Moves of less than a tenth of a unit, within the margin by which a
        // collider may move before it looks for new pairs again.
        MoveCase{"SmallStepsAcrossTheEdge",
                 {{-1.6f}, {-1.56f}, {-1.47f}, {-1.43f}, {-1.47f}, {-1.56f}, {-1.47f}},
                 {"", "", kEnter, "", "", kExit, kEnter}},
        MoveCase{"FarJumpsInAndOut", {{0}, {5}, {-0.5f}, {-5}}, {kEnter, kExit, kEnter, kExit}},
        MoveCase{"InAndOutWithinOneFrame", {{0, -5}, {-5, 0.5f, 5}, {5}}, {"", "", ""}},
        MoveCase{"OutAndBackWithinOneFrame", {{0}, {5, 0.2f}, {-5, 0}, {0}}, {kEnter, "", "", ""}}),
    ::testsupport::CaseName{});

class TriggerTracking : public ::testing::Test, public PhysicsFixture {};

TEST_F(TriggerTracking, BodiesThatStopMovingKeepOneContact) {
  SceneObject* dragon = Make({"Dragon", {-4, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {4, 0}, {2, 2}, false, Body::Kinematic});
  dragon->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  water->GetComponent<Rigidbody2D>()->SetVelocity({-5, 0});
  int frames = 0;
  while (Journal().empty() && frames < 100) {
    Steps();
    ++frames;
  }
  ASSERT_EQ(TakeJournal(), kEnter);
  dragon->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  water->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Steps(200);
  EXPECT_EQ(TakeJournal(), "") << "no repeated enters while nothing moves";
  EXPECT_EQ(dragon->GetComponent<Contacts>()->stays, 200);
  EXPECT_EQ(water->GetComponent<Contacts>()->stays, 200);
}

TEST_F(TriggerTracking, ColliderRebuiltInContactStaysInIt) {
  SceneObject* dragon = Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {0.5f, 0}, {2, 2}, true});
  Steps();
  ASSERT_EQ(TakeJournal(), kEnter);
  dragon->GetComponent<BoxCollider2D>()->size = {1.5f, 1};  // a new shape, still touching
  water->GetComponent<BoxCollider2D>()->offset = {0.1f, 0};
  Steps(3);
  EXPECT_EQ(TakeJournal(), "");
  EXPECT_EQ(dragon->GetComponent<Contacts>()->stays, 3);
}

TEST_F(TriggerTracking, BodySimulatedAgainEntersAgain) {
  SceneObject* dragon = Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Water", {0.5f, 0}, {2, 2}, true});
  Steps();
  ASSERT_EQ(TakeJournal(), kEnter);
  auto* rb = dragon->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  EXPECT_EQ(TakeJournal(), kExit);
  Steps(2);
  EXPECT_EQ(TakeJournal(), "");
  rb->SetSimulated(true);
  Steps();
  EXPECT_EQ(TakeJournal(), kEnter);
}

// A collider that was near (boxes overlapping, shapes apart) goes away; the
// one left then moves onto its place and onto a newcomer's.
TEST_F(TriggerTracking, NearColliderRemovedLeavesNothingBehind) {
  SceneObject* dragon = Make({"Dragon", {-1.55f, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {0, 0}, {2, 2}, true});
  Steps();
  ASSERT_EQ(TakeJournal(), "");
  engine::Destroy(water);
  Steps();
  EXPECT_EQ(TakeJournal(), "");
  dragon->SetPosition({0, 0, 0});
  Steps();
  EXPECT_EQ(TakeJournal(), "");
  Make({"Water", {0.5f, 0}, {2, 2}, true});
  Steps();
  EXPECT_EQ(TakeJournal(), kEnter);
}

// New contacts of one step are told by the trigger that found them, the
// older first, and each such trigger's partners oldest first.
TEST_F(TriggerTracking, EntersOfOneStepComeInColliderOrder) {
  SceneObject* a = Make({"A", {-5, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* b = Make({"B", {-5, 5}, {1, 1}, true, Body::Kinematic});
  Make({"Z1", {0, 0}, {0.4f, 0.4f}, false});
  Make({"Z2", {0.2f, 0}, {0.4f, 0.4f}, true});
  Make({"Z3", {-0.2f, 0}, {0.4f, 0.4f}, true});
  Steps();
  ASSERT_EQ(TakeJournal(), "");
  b->SetPosition({0, 0, 0});
  a->SetPosition({0, 0, 0});
  Steps();
  EXPECT_EQ(TakeJournal(),
            "A:TriggerEnter:B B:TriggerEnter:A "
            "A:TriggerEnter:Z1 Z1:TriggerEnter:A "
            "A:TriggerEnter:Z2 Z2:TriggerEnter:A "
            "A:TriggerEnter:Z3 Z3:TriggerEnter:A "
            "B:TriggerEnter:Z1 Z1:TriggerEnter:B "
            "B:TriggerEnter:Z2 Z2:TriggerEnter:B "
            "B:TriggerEnter:Z3 Z3:TriggerEnter:B");
}

}  // namespace
}  // namespace physicstest
