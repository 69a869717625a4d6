// The turtle dragon: its star table, the blow (lone unit doubled, towers),
// immunity to knock-back and stuns, its firing, and the shell that falls on
// the target and stays where it fell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/PVEManager.h"
#include "game/battle/RongRuaAttack.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

using Turtle = AttackerTest;

// Expected values after AbsStart for one star count. An idle of 9 is the number the test itself
// put in maxStateIdle, so the 15-star row shows a turtle below 16 stars keeping its template's
// value.
struct StarCase {
  const char* name;
  std::uint8_t sao;
  float reach;
  std::uint8_t lanmax, idle;
};
class TurtleStars : public Turtle, public ::testing::WithParamInterface<StarCase> {};

TEST_P(TurtleStars, SetReachTargetsAndIdleCountAtStart) {
  const StarCase& c = GetParam();
  auto* t = Blue<RongRuaAttack>();
  // All three inputs go in before AbsStart, which replaces them. The reach starts at 1, a value no
  // row expects, so a start step that left it alone fails on every row.
  t->saorong = c.sao;
  t->tamdanhxa = 1;
  t->maxStateIdle = 9;  // the template's value
  t->AbsStart();
  EXPECT_FLOAT_EQ(t->tamdanhxa, c.reach);
  EXPECT_EQ(t->lanmax, c.lanmax);
  EXPECT_EQ(t->maxStateIdle, c.idle);
}

// The rows sit on both sides of the steps at 15/16, 20/21 and 29/30 stars, where reach, lanmax and
// idle count may change together. From 20 to 21, for example, they go from 13, 5, 4 to 14, 6, 3.
INSTANTIATE_TEST_SUITE_P(
    Table, TurtleStars,
    ::testing::Values(StarCase{"Stars_15", 15, 12, 5, 9}, StarCase{"Stars_16", 16, 13, 5, 4},
                      StarCase{"Stars_20", 20, 13, 5, 4}, StarCase{"Stars_21", 21, 14, 6, 3},
                      StarCase{"Stars_26", 26, 15, 6, 2}, StarCase{"Stars_29", 29, 15, 6, 2},
                      StarCase{"Stars_30", 30, 16, 7, 1}),
    ::testsupport::CaseName{});

// The two vectors run in parallel: lost[i] is the health that the unit standing at xs[i] must
// lose, so a new row needs them equally long.
struct BlowCase {
  const char* name;
  std::vector<float> xs;  // red units; none: the tower alone
  float chimang;
  std::vector<float> lost;
};
class TurtleBlow : public Turtle, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(TurtleBlow, ALoneUnitTakesTwiceTheAttackAndTheTowerThreeThousand) {
  const BlowCase& c = GetParam();
  auto* t = Blue<RongRuaAttack>();
  t->chimang = c.chimang;
  std::vector<FighterDiChuan*> reds = Reds(c.xs);
  AimAtFront(t);
  // The blow is called directly, without a shell or an attack event, so the numbers depend on the
  // target and the units' places alone.
  t->SkillMoveOk();
  if (c.xs.empty()) EXPECT_EQ(RedTower().Hp[2], 10000 - 3000);
  for (size_t i = 0; i < reds.size(); ++i) EXPECT_FLOAT_EQ(Lost(reds[i]), c.lost[i]) << i;
}

// Lone means alone within the blow, not alone on the field: with units at 3 and 9 the first loses
// 200 and the second nothing, while units at 3 and 7 are both struck and lose 100 each. The
// critical row adds 1000 to the doubled 200. Of six units half a step apart, the sixth is spared.
INSTANTIATE_TEST_SUITE_P(Table, TurtleBlow,
                         ::testing::Values(BlowCase{"Lone_unit", {3, 9}, 0, {200, 0}},
                                           BlowCase{"Lone_unit_critical", {3}, 100, {1000 + 200}},
                                           BlowCase{"Two_units", {3, 7}, 0, {100, 100}},
                                           BlowCase{"Six_units_five_struck",
                                                    {3, 3.5f, 4, 4.5f, 5, 5.5f},
                                                    0,
                                                    {100, 100, 100, 100, 100, 0}},
                                           BlowCase{"Tower_alone", {}, 0, {}}),
                         ::testsupport::CaseName{});

TEST_F(Turtle, KnockBackAndStunsChangeNothingWhileSlowsAndTheSheepWork) {
  auto* t = Blue<RongRuaAttack>();
  t->maxspeed = t->speed = 2;
  // The knock-back still raises its daylui flag, but the unit's root stays at x 0.
  t->DayLuiABS();
  EXPECT_EQ(t->sceneObject()->parent()->position().x, 0);
  EXPECT_TRUE(t->daylui) << "no knock-back pause";
  // The stun comes before the slow so that one speed check covers both: the 2 set above must end
  // as 1, the effect of the slow.
  t->Choang(2, false);
  t->LamChamABS(dataLamCham{3, "", 2, "0", false, false});
  EXPECT_FLOAT_EQ(t->speed, 1);
  t->BienCuuABS(4);
  EXPECT_NE(t->sceneObject()->parent()->FindChild("BienCuu"), nullptr);
  EXPECT_EQ(SuKien("BienCuu").size(), 1u);
}

TEST_F(Turtle, FiresOnlyOnTheFirstEventWithATargetAndAlwaysRecordsIndexZero) {
  auto* t = Blue<RongRuaAttack>(2, true);
  t->maxStateAttack = 3;
  AttackEvent(t);
  EXPECT_FALSE(t->skillObj[0]->activeSelf()) << "no target";
  // The idle event closes the attack, which makes the next AttackEvent a first one again. Without
  // it the following call would count as event 2 and fire nothing, as the end of this test shows.
  t->UpdateAnimIdle();
  t->Target = vc().TruDo;
  t->skillObj[0]->SetActive(true);  // still shown from the last attack
  AttackEvent(t);
  EXPECT_TRUE(t->skillObj[1]->activeSelf());
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}})) << "object 1 recorded as 0";
  // Both objects are hidden again and the target is kept, so the third call has all it needs to
  // fire. Only the missing idle event before it can explain that nothing appears.
  t->skillObj[1]->SetActive(false);
  t->skillObj[0]->SetActive(false);
  AttackEvent(t);
  EXPECT_FALSE(t->skillObj[0]->activeSelf()) << "event 2 fires nothing";
}

// ---- the shell -------------------------------------------------------------------

class TurtleShell : public Turtle {
 protected:
  // A blue turtle at (0, y) whose two objects are shells, object 0 bound.
  RongRuaAttack* Con(float y) {
    // The callback goes to object 0 alone; object 1 is a shell that can be shown but has no blow
    // attached. It holds a Ref instead of the raw pointer because a Ref turns false once its
    // turtle is destroyed, and the callback then does nothing.
    auto* t = Blue<RongRuaAttack>(2, true);
    t->sceneObject()->parent()->SetPosition({0, y, 0});
    for (auto& s : t->skillObj) s->AddComponent<SkillRongRua>();
    engine::Ref<RongRuaAttack> self(t);
    Shell(t, 0)->skillmoveok.emplace_back([self] {
      if (self) self->SkillMoveOk();
    });
    return t;
  }
  static SkillRongRua* Shell(DragonPVEController* t, int i) {
    return t->skillObj[static_cast<size_t>(i)]->GetComponent<SkillRongRua>();
  }
};

struct HeightCase {
  const char* name;
  float turtleY;
  float shellY;  // the blue tower stands at y 0, the target at y 1.5
};
class TurtleShellHeight : public TurtleShell, public ::testing::WithParamInterface<HeightCase> {};

// The shell's x is the target's 6 less a random offset of up to 0.3 either way. Its depth comes
// from the target in every row; the height depends on the turtle's own y.
TEST_P(TurtleShellHeight, FallsOnTheTargetOrTwoBelowTheBlueTowerForAHighTurtle) {
  const HeightCase& c = GetParam();
  RongRuaAttack* t = Con(c.turtleY);
  FighterDiChuan* d = Reds({6})[0];
  d->sceneObject()->parent()->SetPosition({6, 1.5f, 4});
  AimAtFront(t);
  const std::uint32_t seed = 11;
  // A private generator with the same seed foretells the offset. The shared one is seeded right
  // before AttackEvent, and the shell's offset must be the first number drawn from it; any draw
  // placed in between would make r wrong.
  engine::RandomGenerator g(seed);
  const float r = g.Range(-0.3f, 0.3f);
  engine::Random::InitState(seed);
  AttackEvent(t);
  SceneObject* s = t->skillObj[0].Get();
  ASSERT_TRUE(s->activeSelf());
  EXPECT_FLOAT_EQ(s->position().x, 6 - r);
  EXPECT_FLOAT_EQ(s->position().y, c.shellY);
  EXPECT_FLOAT_EQ(s->position().z, 4) << "the target's depth";
  EXPECT_FLOAT_EQ(Lost(d), 200) << "the blow lands as the shell is shown";
}

// A turtle at exactly -3 already counts as high: its shell falls to -2, two below the tower's 0.
// At -3.5 the shell takes the target's height of 1.5.
INSTANTIATE_TEST_SUITE_P(Table, TurtleShellHeight,
                         ::testing::Values(HeightCase{"Low_turtle", -3.5f, 1.5f},
                                           HeightCase{"At_tower_minus_three", -3, -2},
                                           HeightCase{"High_turtle", 2, -2}),
                         ::testsupport::CaseName{});

TEST_F(TurtleShell, ShownWithoutATargetItHidesAndLandsNothing) {
  RongRuaAttack* t = Con(0);
  FighterDiChuan* d = Reds({6})[0];
  // The object is activated by hand while the turtle has no target. The shell reacts inside
  // SetActive, so it is hidden again by the time the call returns, and the bound blow has not run.
  t->skillObj[0]->SetActive(true);
  EXPECT_FALSE(t->skillObj[0]->activeSelf());
  EXPECT_EQ(Shell(t, 0)->target, engine::Vec3::zero());
  EXPECT_FLOAT_EQ(Lost(d), 0);
}

TEST_F(TurtleShell, WithObjectZeroStillShownTheShellOfObjectOneLandsNoBlow) {
  RongRuaAttack* t = Con(-4);
  FighterDiChuan* d = Reds({6})[0];
  AimAtFront(t);
  AttackEvent(t);
  ASSERT_FLOAT_EQ(Lost(d), 200);
  // No time passes between the two attacks, so object 0 is still shown and the second attack has
  // to take object 1. That one has no callback, which is why the loss stays at 200 although a
  // second event is recorded.
  t->UpdateAnimIdle();
  AttackEvent(t);
  EXPECT_TRUE(t->skillObj[1]->activeSelf());
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}, {"x1", "0"}}));
  EXPECT_FLOAT_EQ(Lost(d), 200) << "object 1 landed nothing";
}

TEST_F(TurtleShell, KeepsItsXWhileItsAnimationPlays) {
  RongRuaAttack* t = Con(-4);
  FighterDiChuan* d = Reds({6})[0];
  AimAtFront(t);
  AttackEvent(t);
  SceneObject* s = t->skillObj[0].Get();
  const engine::Vec3 fell = s->position();
  // The shell is pushed by 3 in x and 1 in y, and the target walks off to 8. After one step x is
  // back where the shell fell, so it neither follows the target nor keeps the push.
  s->SetPosition({fell.x + 3, fell.y + 1, fell.z});
  d->sceneObject()->parent()->SetPosition({8, 0, 0});
  h.Step();
  EXPECT_FLOAT_EQ(s->position().x, fell.x);
  EXPECT_FLOAT_EQ(s->position().y, fell.y + 1) << "only x is held";
}

// ---- the game's template ---------------------------------------------------------

class TurtleTemplate : public AssetBattle {};

TEST_F(TurtleTemplate, SpawnsAThirtyStarTurtleWhoseShellBurstsAndHides) {
  Rec r;
  r.kind = "RongRua";
  r.sao = 30;
  auto* t = Spawn<RongRuaAttack>(r);
  ASSERT_NE(t, nullptr);
  auto* anim = t->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  for (const char* s : {"Spawn", "Walking", "Attack", "Idlle"}) EXPECT_TRUE(anim->HasState(s)) << s;
  // The spawn has to finish before the star values exist; 16 and 7 are the same as in the 30-star
  // row of the table above.
  StepFor(0.6);
  EXPECT_FLOAT_EQ(t->tamdanhxa, 16);
  EXPECT_EQ(t->lanmax, 7);
  ASSERT_EQ(t->skillObj.size(), 2u);
  // The red unit stands 30 away, beyond the reach of 16, yet the blow still takes its 200, as
  // AttackEvent is fired by hand. The large health keeps the unit alive through both attacks.
  FighterDiChuan* d = Red("d1", t->sceneObject()->parent()->position().x + 30);
  d->hp = d->Maxhp = 100000;
  vc().SetMucTieuTeamXanh();
  StepFor(0.1);
  AttackEvent(t);
  SceneObject* s = t->skillObj[0].Get();
  ASSERT_TRUE(s->activeSelf());
  EXPECT_FLOAT_EQ(d->hp, 100000 - 200);
  SceneObject* mai = s->FindChild("Mai");
  ASSERT_NE(mai, nullptr);
  EXPECT_TRUE(mai->activeSelf());
  // Two stages follow each other: after 0.4 seconds the Mai part is off while the object is still
  // shown, and by 0.9 seconds the object is off too. The next shell must switch Mai on again
  // itself.
  StepFor(0.4);
  EXPECT_FALSE(mai->activeSelf()) << "the shell part hides when it bursts";
  EXPECT_TRUE(s->activeSelf());
  StepFor(0.5);
  EXPECT_FALSE(s->activeSelf()) << "its animation hid it";
  t->UpdateAnimIdle();
  AttackEvent(t);
  EXPECT_TRUE(mai->activeSelf()) << "shown again with the next shell";
}

}  // namespace
}  // namespace game::battletest
