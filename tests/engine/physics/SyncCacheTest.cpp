// The world keeps each collider's body and shape, and each object's callback
// components, from one step to the next: these tests change what those were
// made from and check that contacts and callbacks follow at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

namespace physicstest {
namespace {

class SyncCache : public ::testing::Test, public PhysicsFixture {};

// Puts the body on an object apart from any collider, so a test can choose which ancestor a
// child's collider belongs to. Being kinematic, it is not pulled by gravity.
Rigidbody2D* KinematicBody(SceneObject* o) {
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  return rb;
}

TEST_F(SyncCache, ColliderReparentedUnderAnotherBodyMovesWithIt) {
  SceneObject* left = SceneObject::Create("Left");
  left->SetPosition({-5, 0, 0});
  Rigidbody2D* leftBody = KinematicBody(left);
  SceneObject* right = SceneObject::Create("Right");
  right->SetPosition({5, 0, 0});
  Rigidbody2D* rightBody = KinematicBody(right);
  right->AddComponent<Contacts>();
  // The hitbox has no body of its own and takes the one on its parent. Its world position equals
  // Left's, so its local position is (0, 0).
  SceneObject* hitbox = Make({"Hitbox", {-5, 0}, {0.5f, 0.5f}, true, Body::None, 1, left});
  Make({"Fence", {5, 3}, {0.5f, 0.5f}, true});
  Steps();
  auto* box = hitbox->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), leftBody);

  hitbox->SetParent(right, false);  // keeps its local place: now at the right body
  Steps();
  EXPECT_EQ(box->attachedRigidbody(), rightBody);
  EXPECT_EQ(TakeJournal(), "");

  rightBody->SetVelocity({0, 3});  // carries the hitbox up into the fence
  // The gap between the hitbox's top at 0.25 and the fence's bottom at 2.75 is 2.5 units. Sixty
  // steps of 0.02 at speed 3 cover 3.6, enough to reach it. The checks search for single entries,
  // since the journal holds others as well.
  Steps(60);
  std::string j = TakeJournal();
  EXPECT_NE(j.find("Hitbox:TriggerEnter:Fence"), std::string::npos) << j;
  // The object that holds the body hears the contact too, although the collider is on its child.
  EXPECT_NE(j.find("Right:TriggerEnter:Fence"), std::string::npos) << j;
  EXPECT_EQ(j.find("Left"), std::string::npos) << j;
}

TEST_F(SyncCache, BodyAddedOnAParentTakesOverTheCollider) {
  SceneObject* dragon = SceneObject::Create("Dragon");
  SceneObject* hitbox = Make({"Hitbox", {0, 0}, {0.5f, 0.5f}, true, Body::None, 1, dragon});
  Steps();
  auto* box = hitbox->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody2D* rb = KinematicBody(dragon);
  Steps();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // Found in namespace engine through the type of its argument. The collider is checked only after
  // another step, when it must have no body again.
  Destroy(rb);
  Steps();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(SyncCache, HandlerAddedAfterTheFirstContactHearsTheRest) {
  SceneObject* dragon = SceneObject::Create("Dragon");
  KinematicBody(dragon);
  // Dragon is built by hand, without Contacts, so that at first only Water reports the contact.
  dragon->AddComponent<BoxCollider2D>()->isTrigger = true;
  Make({"Water", {0, 0}, {2, 2}, true});
  Steps();
  EXPECT_EQ(TakeJournal(), "Water:TriggerEnter:Dragon");

  auto* late = dragon->AddComponent<Contacts>();
  Steps(3);
  // The late handler gets one Stay for each of the three steps. It is not told of the Enter it
  // missed: the journal below holds nothing but the exits.
  EXPECT_EQ(late->stays, 3);
  dragon->SetPosition({5, 0, 0});
  Steps();
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerExit:Water Water:TriggerExit:Dragon");
}

TEST_F(SyncCache, RemovedHandlerHearsNothingMore) {
  SceneObject* dragon = Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Water", {0, 0}, {2, 2}, true});
  Steps();
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");
  dragon->RemoveComponent<Contacts>();
  Steps();  // freed at the end of this frame
  dragon->SetPosition({5, 0, 0});
  Steps();
  // Dragon's collider and body are still there, so Water hears the exit as usual; only Dragon's
  // own entry is gone.
  EXPECT_EQ(TakeJournal(), "Water:TriggerExit:Dragon");
}

TEST_F(SyncCache, HandlerAddedInsideACallbackHearsTheSameEvent) {
  SceneObject* dragon = Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Water", {0, 0}, {2, 2}, true});
  dragon->GetComponent<Contacts>()->onTrigger = [](Contacts& self, const char* what, Collider2D*) {
    // The check matters because this hook runs for Stay and Exit too, and would add a component
    // each time. The added Contacts has no hook of its own, so the chain ends after one.
    if (std::string(what) == "TriggerEnter") self.sceneObject()->AddComponent<Contacts>();
  };
  Steps();
  // The new component comes after the one that added it, in the same event.
  EXPECT_EQ(TakeJournal(),
            "Dragon:TriggerEnter:Water Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");
}

TEST_F(SyncCache, KinematicBodyMovedByItsTransformTakesTheContactAlong) {
  SceneObject* dragon = Make({"Dragon", {-4, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Food", {0, 0}, {1, 1}, true});
  Make({"Fence", {4, 0}, {1, 1}, true});
  Steps(2);
  EXPECT_EQ(TakeJournal(), "");
  // Dragon jumps 4 units at a time, from one place to the next with gaps between them, so no
  // contact arises on the way.
  dragon->SetPosition({0, 0, 0});
  Steps();
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerEnter:Food Food:TriggerEnter:Dragon");
  dragon->SetPosition({4, 0, 0});
  Steps();
  // When one step both ends a contact and begins another, the exits are told before the enters.
  EXPECT_EQ(TakeJournal(),
            "Dragon:TriggerExit:Food Food:TriggerExit:Dragon "
            "Dragon:TriggerEnter:Fence Fence:TriggerEnter:Dragon");
  // Direct queries must use the moved shape as well: it now covers x from 3.5 to 4.5, and the old
  // place is empty.
  EXPECT_TRUE(dragon->GetComponent<BoxCollider2D>()->OverlapPoint({4.4f, 0}));
  EXPECT_FALSE(dragon->GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));
}

// Changes to what a shape is made of, each of which must reach the world
// before the next step: the change grows or moves Probe's collider onto the
// point (2, 0), which lies in a static trigger.
struct ShapeChange {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  // holder carries the kinematic body and probe, its child, carries the collider. A case may
  // change either one or both.
  std::function<void(SceneObject* holder, SceneObject* probe)> apply;
};

class ShapeChanges : public ::testing::TestWithParam<ShapeChange>, public PhysicsFixture {};

TEST_P(ShapeChanges, ReachTheWorldBeforeTheNextStep) {
  SceneObject* holder = SceneObject::Create("Holder");
  KinematicBody(holder);
  SceneObject* probe = Make({"Probe", {0, 0}, {1, 1}, true, Body::None, 1, holder});
  Make({"Mark", {2, 0}, {0.2f, 0.2f}, true});
  // Lets the world build its bodies and shapes from the starting state, so that the change is made
  // to something already kept. Probe ends at x = 0.5 and Mark begins at 1.9, so nothing is heard
  // yet.
  Steps(2);
  ASSERT_EQ(TakeJournal(), "");
  GetParam().apply(holder, probe);
  Steps();
  EXPECT_EQ(TakeJournal(), "Probe:TriggerEnter:Mark Mark:TriggerEnter:Probe");
  EXPECT_TRUE(probe->GetComponent<BoxCollider2D>()->OverlapPoint({2, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeChanges,
    ::testing::Values(
        ShapeChange{"BoxSize", [](SceneObject*, SceneObject* p) {
                      // Half of 4.5 is 2.25, so the box reaches past x = 2 while its centre stays
                      // put. The two scale cases get the same width by stretching a box of 1.
                      p->GetComponent<BoxCollider2D>()->size = {4.5f, 1};
                    }},
        ShapeChange{"Offset", [](SceneObject*, SceneObject* p) {
                      p->GetComponent<BoxCollider2D>()->offset = {2, 0};
                    }},
        ShapeChange{"ChildLocalPosition",
                    [](SceneObject*, SceneObject* p) { p->SetLocalPosition({2, 0, 0}); }},
        ShapeChange{"ChildScale",
                    [](SceneObject*, SceneObject* p) { p->SetLocalScale({4.5f, 1, 1}); }},
        ShapeChange{"BodyObjectScale",
                    [](SceneObject* h, SceneObject*) { h->SetLocalScale({4.5f, 1, 1}); }},
        ShapeChange{"BodyObjectRotation",
                    [](SceneObject* h, SceneObject* p) {
                      // A quarter turn takes (0, -2) to (2, 0), so the probe lands on the mark
                      // only when both changes are taken in.
                      p->SetLocalPosition({0, -2, 0});
                      h->SetLocalEulerAngles({0, 0, 90});
                    }},
        ShapeChange{"BodyObjectMoved",
                    [](SceneObject* h, SceneObject*) { h->SetPosition({2, 0, 0}); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A scene of wandering bodies and zones run twice from the same seed, with
// and without the caches: every callback comes in the same order.
std::string RunWanderers(bool caching) {
  // This switch is global: it is set before the fixture exists and put back to true only after the
  // inner block has destroyed it.
  engine::physics_detail::SetCaching(caching);
  std::string journal;
  {
    PhysicsFixture f;
    // Both runs must draw the same numbers. What is drawn depends only on earlier draws, never on
    // the simulation, so the two scripts of changes are identical.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> place(-4, 4);
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < 6; ++i) {
      // The temporary string lives until the whole statement ends, so the pointer in Spec stays
      // valid during Make. Values in braces are evaluated left to right, which fixes the order of
      // the two draws.
      Make({("Zone" + std::to_string(i)).c_str(), {place(rng), place(rng)}, {1.5f, 1.5f}, true});
    }
    for (int i = 0; i < 8; ++i) {
      std::string name = "Walker" + std::to_string(i);
      // Walkers 0, 3 and 6 are triggers and the rest solid; odd ones are kinematic and even ones
      // dynamic. The final 0 is the gravity scale, which keeps the dynamic ones from falling away.
      SceneObject* w = Make({name.c_str(), {place(rng), place(rng)}, {0.6f, 0.6f}, i % 3 == 0,
                             i % 2 ? Body::Kinematic : Body::Dynamic, 0});
      walkers.push_back(w);
    }
    for (int step = 0; step < 120; ++step) {
      SceneObject* w = walkers[rng() % walkers.size()];
      switch (rng() % 4) {
        case 0:
          w->SetPosition({place(rng), place(rng), 0});
          break;
        case 1:
          w->GetComponent<Rigidbody2D>()->SetVelocity({place(rng), place(rng)});
          break;
        case 2:
          // Gives widths from 0.3 to 1.2 in steps of 0.1.
          w->GetComponent<BoxCollider2D>()->size = {0.3f + (rng() % 10) * 0.1f, 0.6f};
          break;
        default:
          w->SetLocalScale({(rng() % 2) ? 1.0f : 2.0f, 1, 1});
          break;
      }
      f.Steps();
    }
    // Must be taken inside the block, because the fixture's destructor clears the journal.
    journal = TakeJournal();
  }
  engine::physics_detail::SetCaching(true);
  return journal;
}

TEST(SyncCacheEquivalence, SameCallbacksWithAndWithoutCaches) {
  std::string cached = RunWanderers(true);
  std::string fresh = RunWanderers(false);
  // Two empty journals would be equal and prove nothing, so the scene has to produce callbacks.
  EXPECT_FALSE(cached.empty());
  EXPECT_EQ(cached, fresh);
}

}  // namespace
}  // namespace physicstest
