// The skill objects of the fighters: when and where each kind's hit lands,
// at both speed factors, and what a vanished target or fighter leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/SkillEffect.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// A blue fighter at x -5 and a red unit as its target; skill objects are
// made hidden under the fighter, bound to a hit counter.
class SkillObjects : public BattleTest {
 protected:
  // The distances used below come from here: the target is 9 units ahead of the fighter in x, and
  // the towers at -10 and 10 put the ends of the dashes at -13 and 13. The fighter's depth 2
  // differs from the target's 0, so a projectile that ignores the fighter's depth can be told
  // apart.
  SkillObjects() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    fighter = MakeFighter(vc().TeamXanh.Get(), "x1", {-5, 1, 2}, Team::TeamXanh);
    enemy = SceneObject::Create("d1", vc().TeamDo.Get());
    enemy->SetPosition({4, 1, 0});
    fighter->Target = enemy;
  }
  // The position goes to the unit and the controller to a child of it. Skill objects are created
  // under that child, so they start from the unit's place.
  static FighterDiChuan* MakeFighter(SceneObject* root, const std::string& name, Vec3 at, Team team) {
    SceneObject* unit = SceneObject::Create(name, root);
    unit->SetPosition(at);
    auto* f = SceneObject::Create("SkillDra", unit)->AddComponent<FighterDiChuan>();
    f->team = team;
    return f;
  }
  template <class K>
  K* MakeSkill(DragonPVEController* owner, int children = 0) {
    SceneObject* o = SceneObject::Create("Skill", owner->sceneObject());
    for (int i = 0; i < children; ++i) SceneObject::Create("c" + std::to_string(i), o)->SetActive(false);
    // Hidden before the component is added, so that the launch happens at Show and not while the
    // object is being built.
    o->SetActive(false);
    K* k = o->AddComponent<K>();
    // skillmoveok is a list. This counter is its first entry, and cases that need the landing
    // place append a second callback.
    k->skillmoveok.emplace_back([this] { ++hits; });
    return k;
  }
  template <class K>
  K* MakeSkill(int children = 0) {
    return MakeSkill<K>(fighter, children);
  }
  static void Show(SkillDraController* s) { s->sceneObject()->SetActive(true); }
  static bool Shown(SkillDraController* s) { return s->sceneObject()->activeSelf(); }
  static float X(SkillDraController* s) { return s->sceneObject()->position().x; }

  FighterDiChuan* fighter = nullptr;
  // A Ref, because some cases destroy the target in mid-flight.
  engine::Ref<SceneObject> enemy;
  int hits = 0;
  // The projectile's x at the moment its hit callback runs, written by a callback that the case
  // adds itself.
  float landedAt = 0;
};

// ---- the homing projectiles ------------------------------------------------------

struct FlightCase {
  const char* name;
  int factor;
  float after;     // seconds of flight
  // 15 units a second times the factor times the seconds: 15 * 2 * 0.5 = 15 and 15 * 3 * 0.2 = 9.
  float distance;  // units flown by then
};
class SkillEffectFlight : public SkillObjects, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(SkillEffectFlight, FliesFifteenUnitsASecondTimesTheSpeedFactor) {
  const FlightCase& c = GetParam();
  ReplayData::speedReplay = c.factor;
  // The target shares the fighter's y and z, so the flight runs along x alone and the change of x
  // is the distance flown. At 45 units away it is out of reach during the first part. The slowest
  // factor needs 3 s for it and gets 3.5 s in all.
  enemy->SetPosition({40, 1, 2});
  auto* s = MakeSkill<SkillEffect>();
  Show(s);
  EXPECT_FLOAT_EQ(X(s), -5) << "launched from the fighter";
  h.StepSeconds(c.after);
  EXPECT_NEAR(X(s), -5 + c.distance, 1e-3);
  EXPECT_EQ(hits, 0);
  h.StepSeconds(3);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(Shown(s));
}

INSTANTIATE_TEST_SUITE_P(Table, SkillEffectFlight,
                         ::testing::Values(FlightCase{"Factor1", 1, 0.5f, 7.5f},
                                           FlightCase{"Factor2", 2, 0.5f, 15.0f},
                                           FlightCase{"Factor3", 3, 0.2f, 9.0f}),
                         ::testsupport::CaseName{});

TEST_F(SkillObjects, ASkillEffectLandsOnTheMovingTargetAndShowsItsImpactThere) {
  auto* s = MakeSkill<SkillEffect>();
  SceneObject* fx = SceneObject::Create("no");
  // Made active on purpose, since the hiding at launch could not be seen on an object that is
  // hidden already.
  fx->SetActive(true);
  s->nokhicham = fx;
  Show(s);
  EXPECT_FALSE(fx->activeSelf()) << "the impact effect is hidden at launch";
  h.StepSeconds(0.2);
  // Moved in mid-flight: an aim taken once at launch would miss this place.
  enemy->SetPosition({1, -2, 0});
  h.StepSeconds(0.2);
  const Vec3 before = s->sceneObject()->position();
  Show(s);  // already shown: nothing changes
  EXPECT_EQ(s->sceneObject()->position().x, before.x);
  h.StepSeconds(2);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_FLOAT_EQ(fx->position().x, 1);
  EXPECT_FLOAT_EQ(fx->position().y, -2);
  EXPECT_FALSE(Shown(s));
}

TEST_F(SkillObjects, ASkillEffectShownAgainAfterLandingStartsANewFlight) {
  auto* s = MakeSkill<SkillEffect>();
  enemy->SetPosition(fighter->sceneObject()->position());
  Show(s);
  h.Step();
  EXPECT_EQ(hits, 1) << "a target at the launch point is hit in the first frame";
  EXPECT_FALSE(Shown(s));
  Show(s);
  h.Step();
  EXPECT_EQ(hits, 2);
}

// The cases shared by both homing kinds.
struct HomingCase {
  const char* name;
  // A plain function pointer carries the projectile's type into the table, where a template
  // argument cannot go. The result is the common base type.
  SkillEffect* (*make)(SkillObjects&);
  float aimBeyond;  // how far beyond the target along the fire it lands
};
class Homing : public SkillObjects, public ::testing::WithParamInterface<HomingCase> {
 public:
  template <class K>
  static SkillEffect* Make(SkillObjects& t) {
    // The cast down is valid because the callers pass *this of a Homing case. Both kinds get one
    // child, since the black dragon's projectile has its body there.
    return static_cast<Homing&>(t).MakeSkill<K>(1);
  }
};

TEST_P(Homing, ATargetDestroyedInFlightGivesNoHitAndNoImpact) {
  SkillEffect* s = GetParam().make(*this);
  SceneObject* fx = SceneObject::Create("no");
  // Hidden at the start, so that an impact shown by mistake would be noticed.
  fx->SetActive(false);
  s->nokhicham = fx;
  Show(s);
  // At 15 units a second this is 3 of the 9 units, well before the landing.
  h.StepSeconds(0.2);
  engine::Destroy(enemy.Get());
  h.StepFrames(2);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(Shown(s));
  EXPECT_FALSE(fx->activeSelf());
}

TEST_P(Homing, ATargetAtTheLaunchPointIsHitInTheFirstFrame) {
  SkillEffect* s = GetParam().make(*this);
  const Vec3 f = fighter->sceneObject()->position();
  const float beyond = GetParam().aimBeyond;
  // Puts the aim point, not the target, on the launch point. With a reach of 0.5 beyond the
  // target, the target stands 0.5 to the left, at depth 0 because that projectile flies there.
  enemy->SetPosition({f.x - beyond, f.y, beyond == 0 ? f.z : 0});
  Show(s);
  // Showing alone does not hit; the landing is found in the first step.
  EXPECT_EQ(hits, 0);
  h.Step();
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(Shown(s));
}

TEST_P(Homing, AFighterWithoutATargetMakesItHideAtOnce) {
  SkillEffect* s = GetParam().make(*this);
  fighter->Target = nullptr;
  Show(s);
  // Read without a step in between, so the hiding must happen during the activation itself.
  EXPECT_FALSE(Shown(s));
  h.StepSeconds(1);
  EXPECT_EQ(hits, 0);
}

TEST_P(Homing, ItLandsAtItsAimPoint) {
  SkillEffect* s = GetParam().make(*this);
  s->skillmoveok.emplace_back([this, s] { landedAt = X(s); });
  Show(s);
  h.StepSeconds(2);
  EXPECT_EQ(hits, 1);
  // The target's x is 4, which gives 4 for the plain projectile and 4.5 for the black dragon's.
  EXPECT_FLOAT_EQ(landedAt, 4 + GetParam().aimBeyond);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Homing,
    ::testing::Values(HomingCase{"SkillEffect", &Homing::Make<SkillEffect>, 0},
                      HomingCase{"SkillEffectHacLong", &Homing::Make<SkillEffectHacLong>, 0.5f}),
    ::testsupport::CaseName{});

TEST_F(SkillObjects, TheBlackDragonsProjectileFliesAtDepthZeroWithItsBodyRaised) {
  auto* s = MakeSkill<SkillEffectHacLong>(1);
  Show(s);
  EXPECT_EQ(s->sceneObject()->position().z, 0) << "not at the fighter's depth";
  h.Step();
  SceneObject* body = s->sceneObject()->Child(0);
  // Fighter and target are both at y 1, so the flight is level and the body stays 0.6 above it.
  EXPECT_FLOAT_EQ(body->position().y, 1 + 0.6f);
  EXPECT_EQ(body->position().z, 0);
  EXPECT_GT(body->localScale().y, 0) << "a blue fighter's body is not mirrored";
}

TEST_F(SkillObjects, TheRedBlackDragonsProjectileIsMirroredAndAimsLeftOfItsTarget) {
  FighterDiChuan* red = MakeFighter(vc().TeamDo.Get(), "d2", {6, -1, 0}, Team::TeamDo);
  SceneObject* blue = SceneObject::Create("x9", vc().TeamXanh.Get());
  blue->SetPosition({-2, -1, 0});  // a level flight keeps the body's height
  red->Target = blue;
  auto* s = MakeSkill<SkillEffectHacLong>(red, 1);
  float landedAt = 0;
  s->skillmoveok.emplace_back([&landedAt, s] { landedAt = X(s); });
  Show(s);
  h.Step();
  SceneObject* body = s->sceneObject()->Child(0);
  EXPECT_FLOAT_EQ(body->position().y, -1 + 0.6f);
  EXPECT_LT(body->localScale().y, 0);
  h.StepSeconds(1);
  EXPECT_EQ(hits, 1);
  // The aim lies half a unit beyond the target in the direction of fire. Red fires towards smaller
  // x, so this is -2 - 0.5.
  EXPECT_FLOAT_EQ(landedAt, -2.5f);
}

// ---- the cast and fall, and the placed strike --------------------------------------

struct FallCase {
  const char* name;
  int factor;
  // The cast and the fall together. Both shrink with the speed factor, so factor 2 halves 0.55 to
  // 0.275.
  double landsAt;  // seconds after showing
};
class SkillEffect2Fall : public SkillObjects, public ::testing::WithParamInterface<FallCase> {};

TEST_P(SkillEffect2Fall, TheFallLandsAtItsTimeAfterShowing) {
  const FallCase& c = GetParam();
  ReplayData::speedReplay = c.factor;
  // The first child is the cast picture and the second the strike that falls.
  auto* s = MakeSkill<SkillEffect2>(2);
  SceneObject* cast = s->sceneObject()->Child(0);
  SceneObject* strike = s->sceneObject()->Child(1);
  Show(s);
  EXPECT_TRUE(cast->activeSelf());
  EXPECT_FLOAT_EQ(X(s), -5);
  const float frame = 0.005f;
  // The cast takes 0.4 of the 0.55 s, and the ratio scales that with the factor: 0.4 s at factor 1
  // and 0.2 s at factor 2. Two more frames go past the switch to the strike.
  h.StepSeconds(c.landsAt * 0.4 / 0.55 + 2 * frame, frame);
  EXPECT_FALSE(cast->activeSelf());
  EXPECT_TRUE(strike->activeSelf());
  EXPECT_FLOAT_EQ(strike->position().y, 1 + 1.5f) << "the strike starts 1.5 above the target";
  // Together with the step above this ends two frames before the landing, at 0.54 s for factor 1.
  // The next six frames end four frames behind it, so the hit is pinned to a window of 0.03 s.
  h.StepSeconds(c.landsAt - c.landsAt * 0.4 / 0.55 - 4 * frame, frame);
  EXPECT_EQ(hits, 0);
  h.StepSeconds(6 * frame, frame);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(Shown(s));
  EXPECT_FALSE(strike->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, SkillEffect2Fall,
                         ::testing::Values(FallCase{"Factor1", 1, 0.55}, FallCase{"Factor2", 2, 0.275}),
                         ::testsupport::CaseName{});

TEST_F(SkillObjects, ATargetGoneDuringTheCastGivesNoHitButOneGoneDuringTheFallStillDoes) {
  auto* s = MakeSkill<SkillEffect2>(2);
  Show(s);
  // Inside the 0.4 s cast, before the strike has started.
  h.StepSeconds(0.2);
  engine::Destroy(enemy.Get());
  h.StepSeconds(1);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(Shown(s));
  EXPECT_FALSE(s->sceneObject()->Child(1)->activeSelf()) << "no strike falls";

  SceneObject* other = SceneObject::Create("d3", vc().TeamDo.Get());
  fighter->Target = other;
  Show(s);
  // Between the end of the cast at 0.4 s and the landing at 0.55 s, so the strike is already
  // falling when its target goes.
  h.StepSeconds(0.45);
  engine::Destroy(other);
  h.StepSeconds(0.5);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(Shown(s));
}

TEST_F(SkillObjects, SkillEffectsOtherThanTheDashHideAtOnceWithoutATarget) {
  fighter->Target = nullptr;
  // SkillEffect2 gets its cast and strike children here too, although neither should appear.
  SkillDraController* kinds[] = {MakeSkill<SkillEffect1>(), MakeSkill<SkillEffect2>(2)};
  for (auto* s : kinds) {
    Show(s);
    EXPECT_FALSE(Shown(s));
  }
  h.StepSeconds(1);
  EXPECT_EQ(hits, 0);
}

TEST_F(SkillObjects, SkillEffect1StrikesAtOnceNearTheTargetAndHidesOnItsAnimationEvent) {
  auto* s = MakeSkill<SkillEffect1>();
  // The strike may land up to 0.3 to either side of the target, so one showing could meet the
  // bound by luck. Twenty showings also check that each one hits again.
  for (int i = 1; i <= 20; ++i) {
    Show(s);
    ASSERT_EQ(hits, i);
    EXPECT_LE(std::fabs(X(s) - 4), 0.3f + 1e-6f);
    EXPECT_FLOAT_EQ(s->sceneObject()->position().y, 1);
    h.StepSeconds(0.5);
    EXPECT_TRUE(Shown(s)) << "it stays until its animation event";
    // Sent by hand in place of the animation event, by the name of the method that handles it.
    s->sceneObject()->SendMessage("UpdateAnimationSkill");
    EXPECT_FALSE(Shown(s));
  }
}

// ---- the dash ------------------------------------------------------------------------

TEST_F(SkillObjects, TheDashHitsOnceOnTheFirstPhysicsStepAfterShowing) {
  auto* s = MakeSkill<skillKyLan>();
  Show(s);
  EXPECT_EQ(hits, 0);
  h.Step(0.02f);
  EXPECT_EQ(hits, 1);
  // In this time the dash covers 7.5 of its 18 units, so it is still under way and a second hit
  // would be counted.
  h.StepSeconds(0.5, 0.02f);
  EXPECT_EQ(hits, 1);
}

struct DashCase {
  const char* name;
  bool red;
  // The turning mark is 3 units beyond the enemy tower: 10 + 3 for blue and -10 - 3 for red.
  float from, speed, hidesPast;  // start x, x units per second, x where it hides
};
class Dash : public SkillObjects, public ::testing::WithParamInterface<DashCase> {};

TEST_P(Dash, DashesFifteenUnitsASecondAndHidesThreePastTheEnemyTower) {
  const DashCase& c = GetParam();
  // Blue uses the fixture's own fighter, so the Blue row's start has to stay at that fighter's x
  // of -5.
  DragonPVEController* owner =
      c.red ? MakeFighter(vc().TeamDo.Get(), "d9", {c.from, 0, 0}, Team::TeamDo) : fighter;
  auto* s = MakeSkill<skillKyLan>(owner);
  Show(s);
  h.StepSeconds(0.5, 0.02f);
  EXPECT_NEAR(X(s), c.from + c.speed * 0.5f, 1e-3);
  while (Shown(s) && std::fabs(X(s)) < 40) h.Step(0.02f);
  // The bound of 40 ends the loop for a dash that does not hide, and this check then fails.
  EXPECT_FALSE(Shown(s));
  // One step of 0.02 s moves 0.3 units, which is the most the dash can overshoot its mark.
  EXPECT_NEAR(X(s), c.hidesPast, 0.3f + 1e-3f) << "the first step at or past tower + 3";
  EXPECT_TRUE(c.red ? X(s) <= c.hidesPast : X(s) >= c.hidesPast);
}

INSTANTIATE_TEST_SUITE_P(Table, Dash,
                         ::testing::Values(DashCase{"Blue", false, -5, 15, 13},
                                           DashCase{"Red", true, 6, -15, -13}),
                         ::testsupport::CaseName{});

TEST_F(SkillObjects, ADashWithAnEmptyCallbackCrossesTheFieldWithoutEffect) {
  auto* s = MakeSkill<skillKyLan>();
  // Takes the hit counter out as well, so nothing is left to run when the dash hits.
  s->skillmoveok.clear();
  // Stands at x 0, on the way from -5 to 13 and at the fighter's height.
  auto* victim = MakeFighter(vc().TeamDo.Get(), "d5", {0, 1, 0}, Team::TeamDo);
  victim->hp = victim->Maxhp = 1000;
  const float towerHp = vc().TruDo->GetComponent<TruVienChinh>()->Hp[2];
  Show(s);
  // The 18 units take about 60 steps; 200 is a cap that keeps the loop finite.
  for (int i = 0; i < 200 && Shown(s); ++i) h.Step(0.02f);
  EXPECT_FALSE(Shown(s));
  EXPECT_GE(X(s), 13);
  EXPECT_EQ(victim->hp, 1000);
  EXPECT_EQ(vc().TruDo->GetComponent<TruVienChinh>()->Hp[2], towerHp);
}

TEST_F(SkillObjects, TheBlueDashIsMirroredOnceAndTheRedOneNot) {
  auto* blue = MakeSkill<skillKyLan>();
  auto* red = MakeSkill<skillKyLan>(MakeFighter(vc().TeamDo.Get(), "d7", {6, 0, 0}, Team::TeamDo));
  // The second round matters: a dash that flipped its scale at each showing would be back at a
  // positive x after two.
  for (int i = 0; i < 2; ++i) {
    Show(blue);
    Show(red);
    h.Step(0.02f);
    blue->sceneObject()->SetActive(false);
    red->sceneObject()->SetActive(false);
  }
  EXPECT_LT(blue->sceneObject()->localScale().x, 0);
  EXPECT_GT(red->sceneObject()->localScale().x, 0);
}

}  // namespace
}  // namespace game::battletest
