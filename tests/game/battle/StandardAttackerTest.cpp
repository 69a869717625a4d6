// The standard attacker: the critical roll, the single and the area hit,
// tower hits, and the fixed, first-free and melee firing rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/battle/DraChuan.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/TruVienChinh.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AttackerFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The three test fighters differ from DraChuan mainly in the firing rule passed to its
// constructor. They add no reflected fields of their own, so Reflect just hands over to
// ReflectBase.
class FighterCoDinh : public DraChuan {
 public:
  static void Reflect(engine::Reflector<FighterCoDinh>& r) { ReflectBase(r); }
  FighterCoDinh() : DraChuan(Dang::Di, CachBan::CoDinh) {}
};
class FighterCanChien : public DraChuan {
 public:
  static void Reflect(engine::Reflector<FighterCanChien>& r) { ReflectBase(r); }
  FighterCanChien() : DraChuan(Dang::Bay, CachBan::CanChien) {}
};
// An area hitter: three units within (2, 1) of the front, each also slowed
// down by a count of its own.
class FighterVung : public DraChuan {
 public:
  static void Reflect(engine::Reflector<FighterVung>& r) { ReflectBase(r); }
  FighterVung() : DraChuan(Dang::Di, CachBan::CanChien) {}
  // The callback runs for a unit after its ordinary hit, so the ids it collects tell which units
  // were really hit and in what order. A unit already killed by the critical blow is not passed to
  // it.
  void SkillMoveOk() override {
    DanhVung(3, {2, 1}, 1, [this](DragonPVEController& f) { them.push_back(f.idrong); });
  }
  std::vector<std::string> them;
};

// A blue attacker at x 0 (dame 100) and red units of 1000 HP.
class StandardAttacker : public AttackerTest {
 protected:
  // The classes are registered in the constructor, so they are known before a test body creates
  // fighters of these types.
  StandardAttacker() {
    h.Register([](engine::Registry& r) {
      r.Add<FighterCoDinh>("FighterCoDinh");
      r.Add<FighterCanChien>("FighterCanChien");
      r.Add<FighterVung>("FighterVung");
    });
  }
};

// ---- the critical roll -------------------------------------------------------------

struct RollCase {
  const char* name;
  float chimang;
  int draw;
  bool hit;
};
class CriticalRoll : public ::testing::TestWithParam<RollCase> {};

// The comparison includes equality: with a chance of 50 a draw of 50 succeeds and 51 fails. The
// lowest draw is 1, so a chance of 0 can never succeed, and the highest is 99, so 99 and 100 both
// succeed every time.
TEST_P(CriticalRoll, SucceedsWhenTheDrawIsNotAboveTheChance) {
  EXPECT_EQ(DraChuan::ChiMangTrung(GetParam().chimang, GetParam().draw), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Table, CriticalRoll,
                         ::testing::Values(RollCase{"Zero_lowest_draw", 0, 1, false},
                                           RollCase{"Fifty_draw_50", 50, 50, true},
                                           RollCase{"Fifty_draw_51", 50, 51, false},
                                           RollCase{"NinetyNine_highest_draw", 99, 99, true},
                                           RollCase{"Hundred_highest_draw", 100, 99, true}),
                         ::testsupport::CaseName{});

// ---- the single hit ------------------------------------------------------------------

struct SingleCase {
  const char* name;
  float chimang;
  float hpLeft;
  int popups;
};
class SingleHit : public StandardAttacker, public ::testing::WithParamInterface<SingleCase> {};

// Chances of 0 and 100 make the roll certain, so the test does not depend on random numbers. A
// plain hit leaves 1000 - 100 = 900 and a critical one 1000 - 5 x 100 = 500.
TEST_P(SingleHit, DealsDameOrFiveTimesOnACritical) {
  const SingleCase& c = GetParam();
  auto* a = Blue<FighterDiChuan>();
  a->chimang = c.chimang;
  for (int i = 0; i < 5; ++i) {
    // A fresh unit is used for each blow, so the remaining HP shows one hit and not a running
    // total.
    FighterDiChuan* d = Red("d" + std::to_string(i), 3);
    // The target is the unit's root object, while the fighter sits on a child of it. The attacker
    // has to find the fighter below the target.
    a->Target = d->sceneObject()->parent();
    a->SkillMoveOk();
    EXPECT_EQ(d->hp, c.hpLeft) << "hit " << i;
  }
  EXPECT_EQ(Popups("chimang"), c.popups);
}

INSTANTIATE_TEST_SUITE_P(Table, SingleHit,
                         ::testing::Values(SingleCase{"Chimang0", 0, 900, 0},
                                           SingleCase{"Chimang100", 100, 500, 5}),
                         ::testsupport::CaseName{});

// The tower loses a flat 3000 from 10000, whatever the attacker's dame of 100 or its certain
// critical. The "killtru" event is written by the first blow, while 7000 HP remain.
TEST_F(StandardAttacker, ASingleHitOnATowerCostsIt3000WithoutTheCriticalBonus) {
  auto* a = Blue<FighterDiChuan>();
  a->chimang = 100;
  a->Target = vc().TruDo;
  a->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 7000);
  EXPECT_EQ(battletest::SuKien("killtru"), (battletest::SuKienGhi{{"x1", "kill"}}));
  a->SkillMoveOk();  // a second blow in the same step
  EXPECT_EQ(RedTower().Hp[2], 4000);
  EXPECT_EQ(battletest::SuKien("damekilltru"),
            (battletest::SuKienGhi{{"x1", "3000"}, {"x1", "6000"}}))
      << "the amount, its last value the step's sum";
}

// Three kinds of target are tried: an object without a fighter, a unit being destroyed, and null.
// With a chance of 100 a roll would leave a popup, so zero popups shows that none was made.
TEST_F(StandardAttacker, AHitWithoutALiveTargetLandsNothing) {
  auto* a = Blue<FighterDiChuan>();
  a->chimang = 100;
  SceneObject* bare = SceneObject::Create("d1", vc().TeamDo.Get());  // no fighter
  a->Target = bare;
  a->SkillMoveOk();
  FighterDiChuan* dying = Red("d2", 3);
  // No step runs after Destroy, so the fighter can still be read below. Its HP of 1000 shows that
  // a unit marked for destruction is no longer hit.
  engine::Destroy(dying->sceneObject()->parent());
  a->Target = dying->sceneObject()->parent();
  a->SkillMoveOk();
  EXPECT_EQ(dying->hp, 1000);
  a->Target = nullptr;
  a->SkillMoveOk();
  EXPECT_EQ(Popups("chimang"), 0);
  // A blow that finds no unit is not passed on to the tower.
  EXPECT_EQ(RedTower().Hp[2], 10000);
}

// ---- the area hit ----------------------------------------------------------------------

TEST_F(StandardAttacker, AnAreaCriticalFallsOnTheFirstListedUnitOnly) {
  // The units are created out of order on purpose: by distance the list is d2 at 3, d3 at 3.5, d1
  // at 4.5. Being first in that list, not first created, decides who takes the critical blow.
  auto* a = Blue<FighterVung>();
  a->chimang = 100;
  FighterDiChuan* far = Red("d1", 4.5f);
  FighterDiChuan* front = Red("d2", 3);
  FighterDiChuan* near = Red("d3", 3.5f);
  FighterDiChuan* out = Red("d4", 8);
  // This call builds the list of targets and picks its front, so it must come after the units are
  // placed and before the area hit.
  vc().SetMucTieuTeamXanh();
  a->Target = vc().muctieuxanh;
  ASSERT_EQ(a->Target.Get(), front->sceneObject()->parent());
  a->SkillMoveOk();
  // The front unit takes the critical blow of 500 and then the ordinary hit of 100, which leaves
  // 400. The others take the ordinary hit alone.
  EXPECT_EQ(front->hp, 400) << "6 x dame in two hits";
  EXPECT_EQ(near->hp, 900);
  EXPECT_EQ(far->hp, 900);
  // The reach is measured from the front unit at 3: d1 is 1.5 away and within 2, while d4 is 5
  // away.
  EXPECT_EQ(out->hp, 1000) << "outside the box";
  EXPECT_EQ(Popups("chimang"), 1);
  EXPECT_EQ(a->them, (std::vector<std::string>{"d2", "d3", "d1"})) << "in list order";
}

TEST_F(StandardAttacker, AUnitTheCriticalBlowKillsTakesNothingMore) {
  auto* a = Blue<FighterVung>();
  a->chimang = 100;
  // A dame of 300 makes the critical blow 1500, more than the unit's 1000 HP.
  a->dame = 300;
  FighterDiChuan* front = Red("d1", 3);
  vc().SetMucTieuTeamXanh();
  a->Target = vc().muctieuxanh;
  a->SkillMoveOk();
  // HP is not clamped at zero. An ordinary hit on top would have given -800, so -500 shows that
  // the dead unit was left out.
  EXPECT_EQ(front->hp, -500);
  EXPECT_TRUE(a->them.empty());
}

TEST_F(StandardAttacker, AnAreaListHoldingOnlyTheTowerCostsIt3000WithNoRoll) {
  auto* a = Blue<FighterVung>();
  a->chimang = 100;
  // With no red unit placed, the red tower becomes the front target, and the area hit follows the
  // tower rule.
  vc().SetMucTieuTeamXanh();
  a->Target = vc().muctieuxanh;
  ASSERT_EQ(a->Target.Get(), vc().TruDo.Get());
  a->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 7000);
  EXPECT_EQ(Popups("chimang"), 0);
}

// ---- firing ------------------------------------------------------------------------------

TEST_F(StandardAttacker, FirstFreeFiringTakesTheFirstHiddenObjectFromTheFighter) {
  auto* a = Blue<FighterDiChuan>(2);
  // The target stands far away at 30, so a fired object does not reach it during the test.
  a->Target = Red("d1", 30)->sceneObject()->parent();
  a->skillObj[0]->SetActive(true);
  // The hidden object is moved away first, so that its return to the fighter at x 0 can be seen.
  a->skillObj[1]->SetPosition({5, 5, 0});
  AttackEvent(a);
  EXPECT_TRUE(a->skillObj[1]->activeSelf());
  EXPECT_EQ(a->skillObj[1]->position().x, 0) << "moved to the fighter";
  // The recorded value is the index of the fired object, here 1 because object 0 was already in
  // use.
  EXPECT_EQ(battletest::SuKien("skill"), (battletest::SuKienGhi{{"x1", "1"}}));
  EXPECT_TRUE(battletest::SuKien("target").empty()) << "the front unit is not written";
}

TEST_F(StandardAttacker, FirstFreeFiringWithEveryObjectShownOrNoTargetDoesNothing) {
  auto* a = Blue<FighterDiChuan>(2);
  a->Target = Red("d1", 30)->sceneObject()->parent();
  // With no hidden object left there is nothing to fire: the shown ones are not restarted and no
  // index is recorded.
  for (auto& s : a->skillObj) s->SetActive(true);
  const Vec3 before = a->skillObj[0]->position();
  AttackEvent(a);
  EXPECT_EQ(a->skillObj[0]->position().x, before.x);
  EXPECT_TRUE(battletest::SuKien("skill").empty());

  // This second attacker has both objects hidden, so the missing target is the one thing that
  // stops it.
  auto* b = Unit<FighterDiChuan>(vc().TeamXanh.Get(), "x2", 0, 2);
  AttackEvent(b);  // no target
  EXPECT_FALSE(b->skillObj[0]->activeSelf());
  EXPECT_TRUE(battletest::SuKien("skill").empty());
}

TEST_F(StandardAttacker, FirstFreeFiringWaitsForTheFirstEventOfAnAttack) {
  auto* a = Blue<FighterDiChuan>(2);
  // With two events per attack, just the first one fires. Object 1 is hidden and free at the
  // second event, so it is the event count that holds it back.
  a->maxStateAttack = 2;
  a->Target = Red("d1", 30)->sceneObject()->parent();
  AttackEvent(a);
  AttackEvent(a);
  EXPECT_TRUE(a->skillObj[0]->activeSelf());
  EXPECT_FALSE(a->skillObj[1]->activeSelf()) << "event 2 fires nothing";
}

// Under the fixed rule object 0 is used each time. If it is still flying it is neither moved back
// nor replaced, but the index is recorded again, so the record holds two entries for one visible
// shot.
TEST_F(StandardAttacker, FixedFiringRecordsIndex0EvenWhileObject0IsStillShown) {
  auto* a = Blue<FighterCoDinh>(1);
  a->Target = Red("d1", 30)->sceneObject()->parent();
  a->maxStateAttack = 1;
  AttackEvent(a);
  EXPECT_TRUE(a->skillObj[0]->activeSelf());
  h.StepSeconds(0.1);
  // Setting the state back to 0 makes the next event the first of a new attack, which is the one
  // that may fire.
  a->stateAnimAttack = 0;
  const float x = a->skillObj[0]->position().x;
  AttackEvent(a);
  EXPECT_EQ(a->skillObj[0]->position().x, x) << "a shown object keeps flying";
  const auto skills = battletest::SuKien("skill");
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[1].second, "0");
}

// A melee fighter deals its damage inside the attack event itself, so the unit falls to 900 with
// no object shown and no index recorded.
TEST_F(StandardAttacker, MeleeFiringHitsWithoutASkillObject) {
  auto* a = Blue<FighterCanChien>(1);
  FighterDiChuan* d = Red("d1", 1);
  a->Target = d->sceneObject()->parent();
  AttackEvent(a);
  EXPECT_EQ(d->hp, 900);
  EXPECT_FALSE(a->skillObj[0]->activeSelf());
  EXPECT_TRUE(battletest::SuKien("skill").empty());
  a->Target = nullptr;
  // The state is reset so that the missing target, and not a used-up attack, is why the second
  // event does no damage.
  a->stateAnimAttack = 0;
  AttackEvent(a);
  EXPECT_EQ(d->hp, 900);
}

// ---- animations ------------------------------------------------------------------------

TEST_F(StandardAttacker, WalkersAndFliersNameTheirAnimations) {
  auto* walker = Blue<FighterDiChuan>();
  auto* flier = Unit<FighterBayChuan>(vc().TeamXanh.Get(), "x2", 0);
  // The function pointer accepts these lambdas because they capture nothing; the fighter is passed
  // in as the argument.
  struct Step {
    const char* what;
    void (*run)(DragonPVEController&);
    const char* walker;
    const char* flier;
  };
  // A state of 0 means the attack is still to be played, and a state equal to maxStateAttack means
  // it is done. Both kinds share "Attack", but afterwards a walker goes to "Idlle" while a flier
  // keeps "Flying".
  const Step steps[] = {
      {"run", [](DragonPVEController& f) { f.ABSAnimatorRun(); }, "Walking", "Flying"},
      {"attack", [](DragonPVEController& f) { f.stateAnimAttack = 0; f.ABSAnimatorAttack(); }, "Attack", "Attack"},
      {"attack done", [](DragonPVEController& f) { f.stateAnimAttack = f.maxStateAttack; f.ABSAnimatorAttack(); }, "Idlle", "Flying"},
      {"win", [](DragonPVEController& f) { f.ABSAnimWin(); }, "Idlle", "Flying"},
  };
  // The same two fighters go through the steps in order, so the attack steps set the state they
  // need instead of relying on the one before.
  for (const Step& s : steps) {
    s.run(*walker);
    s.run(*flier);
    EXPECT_EQ(walker->animplay, s.walker) << s.what;
    EXPECT_EQ(flier->animplay, s.flier) << s.what;
  }
}

// The echo carries HP as quoted text. A readable number replaces the HP even though no hit took
// place here; unreadable text leaves the last good value of 250.5 in place and is logged.
TEST_F(StandardAttacker, AnOnlineHpEchoSetsHpAndTheBarAndABadOneChangesNothing) {
  auto* a = Blue<FighterDiChuan>();
  CaptureLog();
  auto good = EventJson::Parse(R"({"id":"x1","hp":"250.5"})");
  ASSERT_TRUE(good);
  a->SetHpOnline(*good);
  EXPECT_FLOAT_EQ(a->hp, 250.5f);
  auto bad = EventJson::Parse(R"({"id":"x1","hp":"abc"})");
  ASSERT_TRUE(bad);
  a->SetHpOnline(*bad);
  EXPECT_FLOAT_EQ(a->hp, 250.5f);
  EXPECT_TRUE(Logged("HP echo"));
}

}  // namespace
}  // namespace game::battletest
