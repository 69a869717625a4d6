// Trigger and collision callbacks: when they fire, who hears them, and how
// contacts end when colliders and bodies go away mid-contact.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/core/Time.h"

namespace physicstest {
namespace {

using engine::Physics2D;

class Triggers : public ::testing::Test, public PhysicsFixture {};

TEST_F(Triggers, OneEnterAndOneExitPerContactWithStaysBetween) {
  // Dragon spans x from -3.5 to -2.5 and Water from -1 to 1, so the first step finds no overlap.
  SceneObject* dragon = Make({"Dragon", {-3, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {0, 0}, {2, 2}, true});
  Steps();
  EXPECT_EQ(TakeJournal(), "");

  dragon->SetPosition({0.5f, 0, 0});
  Steps();
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");
  // Stays are counted but not written to the journal. Five steps after the entering one give
  // exactly five, so the entering step itself adds no stay.
  Steps(5);
  EXPECT_EQ(TakeJournal(), "");
  EXPECT_EQ(dragon->GetComponent<Contacts>()->stays, 5);
  EXPECT_EQ(water->GetComponent<Contacts>()->stays, 5);

  dragon->SetPosition({3, 0, 0});
  Steps(3);
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerExit:Water Water:TriggerExit:Dragon");
  // Still five: the step that reports the exit adds no stay, nor do the two after it.
  EXPECT_EQ(dragon->GetComponent<Contacts>()->stays, 5);

  dragon->SetPosition({0, 0, 0});  // a second contact is a second pair of calls
  Steps(2);
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");
}

// One row of the table: the body and trigger flag of each side, whether their layers ignore each
// other, and whether an enter is expected.
struct PairCase {
  const char* name;
  Body a;
  bool aTrigger;
  Body b;
  bool bTrigger;
  bool ignoreLayers;
  bool fires;
};

class TriggerPairs : public ::testing::TestWithParam<PairCase>, public PhysicsFixture {};

TEST_P(TriggerPairs, FireOnlyWithAMovingBodyOnOneSide) {
  const PairCase& c = GetParam();
  SceneObject* a = Make({"A", {0, 0}, {1, 1}, c.aTrigger, c.a, 0});
  // A spans -0.5 to 0.5 and B -0.2 to 0.8, so they overlap from the start and only body types,
  // trigger flags and layers decide the result.
  SceneObject* b = Make({"B", {0.3f, 0}, {1, 1}, c.bTrigger, c.b, 0});
  if (c.ignoreLayers) {
    a->SetLayer(8);
    b->SetLayer(9);
    // Set as (9, 8) and read back as (8, 9), because the order of the two layers must not matter.
    Physics2D::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  }
  Steps(3);
  // Exactly one pair after three steps, so a repeated enter would fail too.
  std::string expected = c.fires ? "A:TriggerEnter:B B:TriggerEnter:A" : "";
  EXPECT_EQ(TakeJournal(), expected);
}

// Two sides without a moving body stay silent, and a body of type Static counts as not moving.
// Otherwise one trigger is enough, even when both bodies are kinematic. Ignored layers silence a
// pair that would fire.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerPairs,
    ::testing::Values(
        PairCase{"BodylessTriggerVsStaticTrigger", Body::None, true, Body::None, true, false,
                 false},
        PairCase{"BodylessTriggerVsStaticSolid", Body::None, true, Body::None, false, false, false},
        PairCase{"StaticTypeBodyVsStaticTrigger", Body::Static, true, Body::None, true, false,
                 false},
        PairCase{"KinematicTriggerVsStaticTrigger", Body::Kinematic, true, Body::None, true, false,
                 true},
        PairCase{"KinematicSolidVsStaticTrigger", Body::Kinematic, false, Body::None, true, false,
                 true},
        PairCase{"DynamicSolidVsStaticTrigger", Body::Dynamic, false, Body::None, true, false,
                 true},
        PairCase{"KinematicTriggerVsKinematicSolid", Body::Kinematic, true, Body::Kinematic, false,
                 false, true},
        PairCase{"IgnoredLayers", Body::Kinematic, true, Body::None, true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Ways a contact ends because one side goes away, and what each side hears.
struct RemovalCase {
  const char* name;
  // Receives both objects and changes one of them while the two overlap.
  std::function<void(SceneObject* dragon, SceneObject* water)> act;
  const char* atOnce;     // journal right after the change
  const char* afterStep;  // then after the next frame
};

class TriggerRemoval : public ::testing::TestWithParam<RemovalCase>, public PhysicsFixture {};

TEST_P(TriggerRemoval, EndsTheContactOnce) {
  const RemovalCase& c = GetParam();
  SceneObject* dragon = Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {0.5f, 0}, {2, 2}, true});
  engine::Ref<SceneObject> keepD = dragon, keepW = water;
  Steps();
  ASSERT_EQ(TakeJournal(), "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");

  c.act(dragon, water);
  // Read before any step, so it holds only the callbacks that the change itself made.
  EXPECT_EQ(TakeJournal(), c.atOnce);
  Steps();
  EXPECT_EQ(TakeJournal(), c.afterStep);
  // Taken after the contact has ended, as the baseline that three more steps must not raise.
  int stays = keepD ? keepD->GetComponent<Contacts>()->stays : -1;
  Steps(3);
  EXPECT_EQ(TakeJournal(), "") << "no second exit nor a new enter";
  if (keepD) {
    EXPECT_EQ(keepD->GetComponent<Contacts>()->stays, stays) << "no stays after the end";
  }
}

// The exit as heard by both sides, for the cases where neither object is hidden or destroyed.
const char* kBoth = "Dragon:TriggerExit:Water Water:TriggerExit:Dragon";

// Two things vary by row. Disabling, hiding, turning simulation off and going static report the
// exit within the call, while removing a component, destroying an object and changing layer report
// it with the next step. And an object that was hidden or destroyed does not hear its own exit;
// only the other side does.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerRemoval,
    ::testing::Values(
        RemovalCase{"ColliderDisabled",
                    [](SceneObject*, SceneObject* w) {
                      w->GetComponent<BoxCollider2D>()->SetEnabled(false);
                    },
                    kBoth, ""},
        RemovalCase{"ColliderRemoved",
                    [](SceneObject*, SceneObject* w) { w->RemoveComponent<BoxCollider2D>(); }, "",
                    kBoth},
        RemovalCase{"ObjectDestroyed", [](SceneObject*, SceneObject* w) { engine::Destroy(w); }, "",
                    "Dragon:TriggerExit:Water"},
        RemovalCase{"ObjectHidden", [](SceneObject*, SceneObject* w) { w->SetActive(false); },
                    "Dragon:TriggerExit:Water", ""},
        RemovalCase{"MovingSideHidden", [](SceneObject* d, SceneObject*) { d->SetActive(false); },
                    "Water:TriggerExit:Dragon", ""},
        RemovalCase{"BodyRemoved",
                    [](SceneObject* d, SceneObject*) { d->RemoveComponent<Rigidbody2D>(); }, "",
                    kBoth},
        RemovalCase{"BodyNotSimulated",
                    [](SceneObject* d, SceneObject*) {
                      d->GetComponent<Rigidbody2D>()->SetSimulated(false);
                    },
                    kBoth, ""},
        RemovalCase{"BodyMadeStatic",
                    [](SceneObject* d, SceneObject*) {
                      // Water has no body, so once the dragon is static neither side moves and the
                      // pair no longer qualifies for a contact.
                      d->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                    },
                    kBoth, ""},
        RemovalCase{"LayerBecomesIgnored",
                    [](SceneObject* d, SceneObject*) {
                      // The layer pair is ignored first and the dragon then joins it, so the
                      // existing contact has to be dropped, not just new ones prevented.
                      Physics2D::IgnoreLayerCollision(5, 0);
                      d->SetLayer(5);
                    },
                    "", kBoth}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Triggers, ReenabledColliderEntersAgain) {
  Make({"Dragon", {0, 0}, {1, 1}, true, Body::Kinematic});
  SceneObject* water = Make({"Water", {0.5f, 0}, {2, 2}, true});
  Steps();
  // Discards the first enter pair so that the checks below see only the exit and the second enter.
  TakeJournal();
  auto* box = water->GetComponent<BoxCollider2D>();
  box->SetEnabled(false);
  EXPECT_EQ(TakeJournal(), kBoth);
  box->SetEnabled(true);
  Steps();
  EXPECT_EQ(TakeJournal(), "Dragon:TriggerEnter:Water Water:TriggerEnter:Dragon");
}

TEST_F(Triggers, CallbacksSeeTheOtherCollidersNameTagAndParent) {
  SceneObject* island = SceneObject::Create("RongDao");
  // The last value makes island the parent, and as its only child the spot has sibling index 0.
  SceneObject* spot = Make({"vitritrai", {0, 0}, {1, 1}, true, Body::None, 1, island});
  spot->SetTag("duoinuoctrai");
  SceneObject* dragon = Make({"Dragon", {0.2f, 0}, {1, 1}, true, Body::Kinematic});
  std::string seen;
  dragon->GetComponent<Contacts>()->onTrigger = [&](Contacts&, const char* what,
                                                    Collider2D* other) {
    // Later stays or an exit must not overwrite what was recorded at the enter.
    if (std::string(what) != "TriggerEnter") return;
    seen = other->name() + "|" + other->tag() + "|" + other->sceneObject()->parent()->name() + "|" +
           std::to_string(other->sceneObject()->GetSiblingIndex());
  };
  Steps();
  EXPECT_EQ(seen, "vitritrai|duoinuoctrai|RongDao|0");
}

TEST_F(Triggers, ColliderOnAChildMovesWithTheParentsBodyAndTellsBothObjects) {
  SceneObject* dragon = SceneObject::Create("Dragon");
  dragon->SetPosition({-2, 0, 0});
  // Dragon gets a listener and a body but no collider, so whatever it hears must come through the
  // child's collider.
  dragon->AddComponent<Contacts>();
  auto* rb = dragon->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  // The position is in world space, one unit above the parent. With no body of its own, the
  // collider attaches to the parent's.
  SceneObject* hitbox = Make({"Hitbox", {-2, 1}, {0.5f, 0.5f}, true, Body::None, 1, dragon});
  Make({"Fence", {0, 1}, {0.5f, 0.5f}, true});
  rb->SetVelocity({2, 0});
  Steps();
  EXPECT_EQ(hitbox->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  // After one step the hitbox has moved only 0.04 units, from x = -2, and the fence begins at
  // -0.25.
  EXPECT_EQ(TakeJournal(), "");
  Steps(49);  // one second at 2 units/s: the child reaches the fence
  EXPECT_NEAR(hitbox->position().x, 0, 1e-3);
  EXPECT_NEAR(hitbox->position().y, 1, 1e-6);
  std::string j = TakeJournal();
  // Looked up one by one because the order of the three calls is not part of what is tested.
  EXPECT_NE(j.find("Hitbox:TriggerEnter:Fence"), std::string::npos) << j;
  EXPECT_NE(j.find("Dragon:TriggerEnter:Fence"), std::string::npos) << j;
  EXPECT_NE(j.find("Fence:TriggerEnter:Hitbox"), std::string::npos) << j;
}

TEST_F(Triggers, HidingTheGameInACallbackStopsTheRestOfTheStep) {
  SceneObject* game = SceneObject::Create("Game");
  // Both drops lie within the floor, which spans -1.5 to 1.5, so both would enter in the same
  // step. Gravity scale 0 keeps them there.
  Make({"Drop1", {-0.3f, 0}, {0.5f, 0.5f}, false, Body::Dynamic, 0, game});
  Make({"Drop2", {0.3f, 0}, {0.5f, 0.5f}, false, Body::Dynamic, 0, game});
  SceneObject* floor = Make({"roi", {0, 0}, {3, 1}, true, Body::None, 1, game});
  int ends = 0;
  floor->GetComponent<Contacts>()->onTrigger = [&](Contacts&, const char* what, Collider2D*) {
    if (std::string(what) == "TriggerEnter") {
      ++ends;
      // Hides the floor and both drops at once, since all three are children of game.
      game->SetActive(false);
    }
  };
  Steps(3);
  EXPECT_EQ(ends, 1);
  // Two drops entering would write four entries. Two means the second drop's enter was dropped and
  // hiding added no exits.
  EXPECT_EQ(Journal().size(), 2u) << TakeJournal();
}

TEST_F(Triggers, ChangesMadeInsideCallbacksAreSafe) {
  SceneObject* catcher = Make({"Catcher", {0, 0}, {1, 1}, true, Body::Kinematic});
  Make({"A", {0.2f, 0}, {1, 1}, true});
  Make({"B", {-0.2f, 0}, {1, 1}, true});
  int spawned = 0;
  catcher->GetComponent<Contacts>()->onTrigger = [&](Contacts& self, const char* what,
                                                     Collider2D* other) {
    if (std::string(what) != "TriggerEnter") return;
    // destroy the other side, make a new body and collider, and switch our
    // own collider off and on again, all from within the callback
    engine::Destroy(other->sceneObject());
    // Lands right on top of the catcher, so the new dynamic body can set off this same callback in
    // a later step.
    Make({"Spawn", {0, 0}, {1, 1}, false, Body::Dynamic, 0});
    ++spawned;
    auto* box = self.GetComponent<BoxCollider2D>();
    box->SetEnabled(false);
    box->SetEnabled(true);
  };
  Steps(4);
  // Only a lower bound, because each spawned box may enter in its turn and be replaced by another.
  EXPECT_GE(spawned, 1);
  Steps(4);
  SUCCEED();  // ASan/UBSan guard the rest
}

TEST_F(Triggers, ACallbackThatThrowsDoesNotStopTheOthers) {
  SceneObject* a = Make({"A", {0, 0}, {1, 1}, true, Body::Kinematic});
  Make({"B", {0.2f, 0}, {1, 1}, true});
  // Replaces nothing in the journal: A's own entry is still expected although its hook throws, and
  // B must be called after it.
  a->GetComponent<Contacts>()->onTrigger = [](Contacts&, const char*, Collider2D*) {
    throw std::runtime_error("boom");
  };
  Steps();
  EXPECT_EQ(TakeJournal(), "A:TriggerEnter:B B:TriggerEnter:A");
}

class Collisions : public ::testing::Test, public PhysicsFixture {};

TEST_F(Collisions, DynamicBoxFallsOntoAStaticBoxAndRests) {
  SceneObject* ground = Make({"Ground", {0, 0}, {10, 1}});
  SceneObject* crate = Make({"Crate", {0, 3}, {1, 1}, false, Body::Dynamic});
  // Filled in by the callback and read after the steps, so the fields can be compared once the
  // crate has come to rest.
  Collision2D got{};
  crate->GetComponent<Contacts>()->onCollision = [&](Contacts&, const char* what,
                                                     const Collision2D& c) {
    if (std::string(what) == "CollisionEnter") got = c;
  };
  engine::Ref<Rigidbody2D> rb = crate->GetComponent<Rigidbody2D>();
  Steps(100);
  EXPECT_EQ(TakeJournal(), "Ground:CollisionEnter:Crate Crate:CollisionEnter:Ground");
  // The ground's top is at 0.5 and the crate's half height is 0.5, so its centre rests at 1.
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
  // Seen from the crate, collider is the other side and otherCollider its own. The ground has no
  // body, hence the null rigidbody.
  EXPECT_EQ(got.collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(got.otherCollider, crate->GetComponent<BoxCollider2D>());
  EXPECT_EQ(got.rigidbody, nullptr);
  EXPECT_EQ(got.otherRigidbody, rb.Get());
  EXPECT_EQ(got.sceneObject(), ground);

  engine::Destroy(ground);  // the floor goes: the crate hears the end and falls
  Steps();
  // The destroyed ground is not told; only the crate's side appears.
  EXPECT_EQ(TakeJournal(), "Crate:CollisionExit:Ground");
  // At 9.81 and gravity scale 1, half a second of free fall covers about 1.2 units, which takes
  // the crate from 1 to well below 0.5.
  Steps(25);
  EXPECT_LT(crate->position().y, 0.5f);
}

TEST_F(Collisions, ATriggerTurnedOnAndItsBodyRemovedCountsOnce) {
  Make({"imgThanhGo", {0, 0}, {4, 0.5f}});
  SceneObject* dragon = Make({"RongChay", {0, 2}, {0.5f, 0.5f}, false, Body::Dynamic});
  int catches = 0;
  dragon->GetComponent<Contacts>()->onCollision = [&](Contacts& self, const char* what,
                                                      const Collision2D& c) {
    // The guard lets only the collision with the platform through, so the count is not raised by
    // other callbacks.
    if (std::string(what) != "CollisionEnter" || c.sceneObject()->name() != "imgThanhGo") return;
    ++catches;
    self.GetComponent<Rigidbody2D>()->AddForce({0, 45});
    // The collider becomes a trigger and loses its body inside the same callback. With no body
    // left on either side no trigger pair can form, so the journal ends with the collision's exit
    // and has no TriggerEnter.
    self.GetComponent<BoxCollider2D>()->isTrigger = true;
    self.sceneObject()->RemoveComponent<Rigidbody2D>();
  };
  Steps(150);
  EXPECT_EQ(catches, 1);
  EXPECT_EQ(TakeJournal(),
            "imgThanhGo:CollisionEnter:RongChay RongChay:CollisionEnter:imgThanhGo "
            "imgThanhGo:CollisionExit:RongChay RongChay:CollisionExit:imgThanhGo");
}

TEST_F(Collisions, SolidColliderTurnedIntoATriggerEndsTheCollisionAndStartsATrigger) {
  SceneObject* ground = Make({"Ground", {0, 0}, {10, 1}});
  Make({"Crate", {0, 1.2f}, {1, 1}, false, Body::Dynamic});
  Steps(50);
  ASSERT_EQ(TakeJournal(), "Ground:CollisionEnter:Crate Crate:CollisionEnter:Ground");
  // A plain field write. The next step has to notice it, close the collision and open the trigger
  // contact, with both exits ahead of both enters. The crate's dynamic body is what lets the new
  // pair fire.
  ground->GetComponent<BoxCollider2D>()->isTrigger = true;
  Steps();
  EXPECT_EQ(TakeJournal(),
            "Ground:CollisionExit:Crate Crate:CollisionExit:Ground "
            "Ground:TriggerEnter:Crate Crate:TriggerEnter:Ground");
}

TEST_F(Collisions, KinematicBodiesPassThroughStaticOnesAndPushDynamicOnes) {
  SceneObject* wall = Make({"Wall", {1, 0}, {0.5f, 4}});
  SceneObject* pusher = Make({"Pusher", {-2, 0}, {1, 1}, false, Body::Kinematic});
  SceneObject* crate = Make({"Crate", {4, 0}, {1, 1}, false, Body::Dynamic, 0});
  // In 50 steps of 0.02 s the pusher goes from -2 to 2, right through the wall, which spans 0.75
  // to 1.25.
  pusher->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
  Steps(50);  // 1 s: the pusher crosses the wall and runs into the crate
  EXPECT_NEAR(pusher->position().x, 2, 1e-3);
  EXPECT_NEAR(pusher->position().y, 0, 1e-6) << "kinematic bodies ignore gravity";
  EXPECT_EQ(wall->GetComponent<Contacts>()->stays, 0);
  // During these 0.5 s the pusher's front edge goes from 2.5 to 4.5. It meets the crate's side at
  // 3.5 and pushes its centre towards 5.
  Steps(25);
  EXPECT_GT(crate->position().x, 4.4f) << "the crate was pushed";
  std::string j = TakeJournal();
  // The wall must not appear at all, either as the caller or as the other side.
  EXPECT_EQ(j.find("Wall"), std::string::npos) << j;
  EXPECT_NE(j.find("Crate:CollisionEnter:Pusher"), std::string::npos) << j;
}

class Bodies : public ::testing::Test, public PhysicsFixture {};

TEST_F(Bodies, KinematicMovesByVelocityTransformAndMovePosition) {
  SceneObject* k = Make({"K", {0, 0}, {1, 1}, false, Body::Kinematic});
  auto* rb = k->GetComponent<Rigidbody2D>();
  rb->SetVelocity({2, -1});
  Steps(50);
  EXPECT_NEAR(k->position().x, 2, 1e-3);
  EXPECT_NEAR(k->position().y, -1, 1e-3);

  k->SetPosition({10, 5, 3});  // moved in code: the body follows
  // Hands the new transform to the body without running a step, so the body's position can be
  // checked before any motion.
  Physics2D::SyncTransforms();
  EXPECT_NEAR(rb->position().x, 10, 1e-5);
  EXPECT_NEAR(rb->position().y, 5, 1e-5);
  Steps(50);
  // Velocity is kept across the jump: 10 plus one second at 2 units/s is 12.
  EXPECT_NEAR(k->position().x, 12, 1e-3);
  EXPECT_EQ(k->position().z, 3) << "depth is left alone";

  // Cleared first so that the moves below come from MovePosition alone.
  rb->SetVelocity({0, 0});
  rb->MovePosition({1, 1});  // far: one jump
  Steps();
  EXPECT_NEAR(k->position().x, 1, 1e-4);
  EXPECT_NEAR(k->position().y, 1, 1e-4);
  rb->MovePosition({1.5f, 0.8f});  // near: swept within the step
  Steps();
  EXPECT_NEAR(k->position().x, 1.5f, 1e-4);
  EXPECT_NEAR(k->position().y, 0.8f, 1e-4);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0)) << "velocity restored after the move";
  // The move is used up by its step. If its sweep speed lingered, the body would drift on during
  // these five.
  Steps(5);
  EXPECT_NEAR(k->position().x, 1.5f, 1e-4);
}

TEST_F(Bodies, GravityScaleForcesImpulsesAndFrozenRotation) {
  SceneObject* a = Make({"A", {0, 0}, {1, 1}, false, Body::Dynamic, 0});
  SceneObject* b = Make({"B", {5, 0}, {1, 1}, false, Body::Dynamic, 2});
  auto* ra = a->GetComponent<Rigidbody2D>();
  ra->AddForce({0, 50});  // one step of 50 N on 1 kg: dv = 1 m/s
  Steps();
  EXPECT_NEAR(ra->velocity().y, 1, 1e-4);
  // An impulse changes the velocity at once, so no step is needed before reading it: -3 / 1 = -3.
  ra->AddForce({-3, 0}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(ra->velocity().x, -3, 1e-4);
  ra->SetMass(2);
  ra->AddForce({4, 0}, engine::ForceMode2D::Impulse);
  // Twice the mass halves the effect: 4 / 2 = 2, and -3 + 2 = -1.
  EXPECT_NEAR(ra->velocity().x, -1, 1e-4);
  Steps(49);
  // The formula gives -9.81. Stepping that updates velocity before position ends nearer -10.0
  // after 50 steps, which the 0.25 tolerance covers.
  EXPECT_NEAR(b->position().y, -0.5f * 9.81f * 2, 0.25f);
  // The first force left A rising at 1 unit/s, which makes 1 unit over the 50 steps.
  EXPECT_NEAR(a->position().y, 1.0f, 0.03f) << "no gravity at scale 0";

  ra->SetAngularVelocity(90);
  Steps(50);
  // Works out to 87.75, a little under the 90 degrees of an unslowed turn, with a wide margin of
  // 5.
  EXPECT_NEAR(a->eulerAngles().z, 90 - 0.05f * 90 * 0.5f, 5.0f);
  ra->SetFreezeRotation(true);
  // Set after the freeze on purpose: the rotation must hold even when a spin is asked for.
  ra->SetAngularVelocity(90);
  float before = a->eulerAngles().z;
  Steps(10);
  EXPECT_NEAR(a->eulerAngles().z, before, 1e-3);
}

TEST_F(Bodies, TimeScaleZeroFreezesTheFixedStep) {
  SceneObject* crate = Make({"Crate", {0, 5}, {1, 1}, false, Body::Dynamic});
  SceneObject* kin = Make({"Kin", {-5, 0}, {1, 1}, true, Body::Kinematic});
  Make({"Zone", {0, 0}, {1, 1}, true});
  Steps(5);
  float y = crate->position().y;
  engine::Time::SetTimeScale(0);
  // Puts Kin inside Zone while time stands still; the overlap is only to be found once steps
  // resume.
  kin->SetPosition({0, 0, 0});
  // Thirty frames of 1/60 s make half a second, which would be 25 fixed steps at normal speed.
  for (int i = 0; i < 30; ++i) h.Step(1.0f / 60);
  // Compared exactly, since without a step the position is not recomputed at all.
  EXPECT_EQ(crate->position().y, y);
  EXPECT_EQ(TakeJournal(), "") << "no step, no trigger";
  engine::Time::SetTimeScale(1);
  Steps();
  EXPECT_LT(crate->position().y, y);
  EXPECT_EQ(TakeJournal(), "Kin:TriggerEnter:Zone Zone:TriggerEnter:Kin");
}

TEST_F(Bodies, SettingsKeptWhileInactiveAndAppliedWhenShown) {
  SceneObject* o = SceneObject::Create("Late");
  // Hidden before the components are added, so the body type and velocity are set while the object
  // is inactive.
  o->SetActive(false);
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({1, 0});
  Steps(10);
  // The stored velocity must not move a hidden object.
  EXPECT_EQ(o->position().x, 0);
  o->SetActive(true);
  Steps(50);
  // One second at 1 unit/s counted from activation; the ten hidden steps add nothing.
  EXPECT_NEAR(o->position().x, 1, 1e-3);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6);
}

TEST_F(Bodies, RegisteredTypesAreMadeAndFilledByName) {
  SceneObject* o = SceneObject::Create("FromData");
  // Adding by name can fail, so it gives a result to check before value() is used.
  auto box = o->AddComponent("BoxCollider2D");
  ASSERT_TRUE(box.ok()) << box.error();
  const engine::TypeInfo* t = box.value()->typeInfo();
  ASSERT_TRUE(t->SetField(*box.value(), "size", engine::Value(Vec2(3, 2))));
  ASSERT_TRUE(t->SetField(*box.value(), "isTrigger", engine::Value(true)));
  auto rb = o->AddComponent("Rigidbody2D");
  ASSERT_TRUE(rb.ok());
  // The enum is passed as a plain number; 1 reads back as Kinematic below.
  ASSERT_TRUE(rb.value()->typeInfo()->SetField(*rb.value(), "bodyType", engine::Value(1)));
  // Adding by name does not give the concrete type, so the cast relies on the name used above.
  auto* b = static_cast<BoxCollider2D*>(box.value());
  EXPECT_EQ(b->size, Vec2(3, 2));
  EXPECT_TRUE(b->isTrigger);
  Steps();
  EXPECT_EQ(static_cast<Rigidbody2D*>(rb.value())->bodyType(), RigidbodyType2D::Kinematic);
  // A 3 by 2 box at the origin reaches 1.5 in x and 1 in y, so (1.4, 0.9) is inside and x = 1.6 is
  // outside.
  EXPECT_TRUE(b->OverlapPoint({1.4f, 0.9f}));
  EXPECT_FALSE(b->OverlapPoint({1.6f, 0}));
  EXPECT_EQ(o->position().y, 0) << "kinematic: no fall";
}

}  // namespace
}  // namespace physicstest
