// The shield, phoenix, gold-silver and bone-runner dragons: where each
// departs from the standard attacker, and their battle templates.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Strings.h"
#include "game/battle/PVEManager.h"
#include "game/battle/RongKhongTuocAttack.h"
#include "game/battle/RongMatXeAttack.h"
#include "game/battle/RongPhuongHoangAttack.h"
#include "game/battle/RongTuanLongAttack.h"
#include "game/battle/RongVangBacAttack.h"
#include "game/battle/SkillDraController.h"
#include "game/shell/CrGame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// A red unit that records the stuns it is given (the standard kinds ignore
// stuns).
class FighterChoang : public FighterDiChuan {
 public:
  // Adds no reflected fields of its own and passes on those of the base.
  static void Reflect(engine::Reflector<FighterChoang>& r) { ReflectBase(r); }
  // Does not call the base, so the stun is noted without affecting the unit. The expected false
  // for setOnline is checked at each call.
  void Choang(float giay, bool setOnline) override {
    stuns.push_back(giay);
    EXPECT_FALSE(setOnline);
  }
  std::vector<float> stuns;
};

class SmallFighters : public AttackerTest {
 protected:
  SmallFighters() {
    // The type exists only here, so the registry has to learn it before a unit can be given this
    // component.
    h.Register([](engine::Registry& r) { r.Add<FighterChoang>("FighterChoang"); });
  }
  SceneObject* Xanh() { return vc().TeamXanh.Get(); }
  SceneObject* Do() { return vc().TeamDo.Get(); }
  // Red units of hp HP at the given x, in child order.
  template <class K = FighterDiChuan>
  std::vector<K*> Reds(const std::vector<float>& xs, float hp = 1000) {
    std::vector<K*> reds;
    for (float x : xs) {
      // The numbering restarts with each call, so two calls both make a d0. Tell such units apart
      // by the returned pointers, not by name.
      K* d = Unit<K>(Do(), "d" + std::to_string(reds.size()), x);
      d->hp = d->Maxhp = hp;
      d->maxspeed = d->speed = 2;
      reds.push_back(d);
    }
    return reds;
  }
  // The HP one plain hit of 100 without attacker takes from f.
  static float Taken(DragonPVEController* f) {
    // With a hit of 100 the result reads as a percentage: 60 means that 40 % was held back. The
    // unit needs more than 100 HP for this to hold.
    const float before = f->hp;
    f->MatMau(100, nullptr, false);
    return before - f->hp;
  }
  // Aims a at the red front (the unit the area hits measure from).
  void AimAtFront(DragonPVEController* a) {
    // Picks blue's front target from the units present now, so the red units have to be placed
    // before this call.
    vc().SetMucTieuTeamXanh();
    a->Target = vc().muctieuxanh;
  }
  static float X(const DragonPVEController* f) { return f->sceneObject()->parent()->position().x; }
  SceneObject* Icon(bool xanh, const std::string& name) {
    // The HUD's child 1 holds blue's icons and child 2 red's. The result is null when there is no
    // icon of that name.
    return hud().sceneObject()->Child(xanh ? 1 : 2)->FindChild(name);
  }
};

// ---- the shield dragon -----------------------------------------------------------------

class ShieldDragon : public SmallFighters {
 protected:
  RongTuanLongAttack* Khien(const std::string& name, bool xanh = true) {
    auto* k = Unit<RongTuanLongAttack>(xanh ? Xanh() : Do(), name, xanh ? -1.0f : 9.0f, 1, true);
    // The stars go in before AbsStart, which turns them into the side's armour bonus.
    k->saorong = 20;
    k->AbsStart();
    return k;
  }
};

TEST_F(ShieldDragon, EveryLiveShieldDragonAddsItsStarsToItsSidesArmourInTheIntake) {
  FighterDiChuan* blue = Unit<FighterDiChuan>(Xanh(), "b1", 0);
  FighterDiChuan* red = Reds({3})[0];
  RongTuanLongAttack* k1 = Khien("k1");
  RongTuanLongAttack* k2 = Khien("k2");
  EXPECT_FLOAT_EQ(Taken(blue), 60) << "two 20-star shields: +40 %";
  EXPECT_FLOAT_EQ(Taken(red), 100) << "the other side takes nothing of it";
  // The bonus goes with the object, and the step below lets the destruction take effect before the
  // next hit is measured.
  engine::Destroy(k1->sceneObject()->parent());
  h.Step();
  EXPECT_FLOAT_EQ(Taken(blue), 80) << "one left: +20 %";
  // Far more than its HP, so this covers the removal by death, next to the plain destruction
  // above.
  k2->MatMau(5000, nullptr, false);
  h.Step();
  EXPECT_FLOAT_EQ(Taken(blue), 100) << "the second died: none";

  Khien("k3");
  Khien("k4");
  Khien("k5", false);
  // The two blue shields add up to 20 + 20, while the red one counts for red alone.
  EXPECT_FLOAT_EQ(vc().buffgiapallxanh, 40);
  EXPECT_FLOAT_EQ(vc().buffgiapalldo, 20);
  vc().ClearQuai();
  h.Step();
  EXPECT_FLOAT_EQ(vc().buffgiapallxanh, 0) << "the clean-up destroyed them";
  EXPECT_FLOAT_EQ(vc().buffgiapalldo, 0);
  FighterDiChuan* next = Unit<FighterDiChuan>(Xanh(), "b2", 0);
  EXPECT_FLOAT_EQ(Taken(next), 100) << "the next battle starts without a bonus";
}

TEST_F(ShieldDragon, ADragonDestroyedBeforeItsStartTakesNothingBack) {
  // Built without Khien, because that helper would call AbsStart.
  auto* k = Unit<RongTuanLongAttack>(Xanh(), "k1", -1, 1, true);
  k->saorong = 20;
  vc().SetBuffGiapall(10, Team::TeamXanh);  // another shield's bonus
  engine::Destroy(k->sceneObject()->parent());
  h.Step();
  // Taking back 20 stars that were never added would leave -10 here.
  EXPECT_FLOAT_EQ(vc().buffgiapallxanh, 10);
}

TEST_F(ShieldDragon, ItsIconShowsForThreeHundredSecondsAndHidesAtItsDestruction) {
  Khien("k1");
  SceneObject* icon = Icon(true, "iconKhienTuanLongXanh");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->activeSelf());
  // Coarse frames of 0.1 s keep the long wait cheap. The two waits end at 299.5 and 300.5 s, on
  // either side of the limit.
  h.StepSeconds(299.5, 0.1f);
  EXPECT_TRUE(icon->activeSelf());
  h.StepSeconds(1, 0.1f);
  EXPECT_FALSE(icon->activeSelf());

  RongTuanLongAttack* red = Khien("k2", false);
  SceneObject* redIcon = Icon(false, "iconKhienTuanLongDo");
  ASSERT_NE(redIcon, nullptr);
  EXPECT_TRUE(redIcon->activeSelf());
  // Destroyed long before its 300 s are over, so it is the destruction that hides the icon.
  engine::Destroy(red->sceneObject()->parent());
  h.Step();
  EXPECT_FALSE(redIcon->activeSelf());
  EXPECT_FALSE(TrieuHoiGhi("iconSkill").empty()) << "the hiding is recorded";
}

TEST_F(ShieldDragon, KnockBackDoesNothing) {
  RongTuanLongAttack* k = Khien("k1");
  k->DayLuiABS();
  EXPECT_EQ(X(k), -1);
  EXPECT_TRUE(k->daylui) << "no knock-back pause either";
}

struct SlowCase {
  const char* name;
  const char* eff;
  // The divisor the slow asks for; the shield dragon uses 2 in its place.
  float chia;
};
class ShieldSlow : public ShieldDragon, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(ShieldSlow, HalvesItsSpeedsWithoutAnEffect) {
  const SlowCase& c = GetParam();
  RongTuanLongAttack* k = Khien("k1");
  k->maxspeed = k->speed = 2;
  k->LamChamABS(dataLamCham{3, c.eff, c.chia});
  // The requested divisors would give 0.5, about 1.33 and 0.2, so 1 can only come from halving.
  EXPECT_FLOAT_EQ(k->speed, 1) << "walking slowed by half";
  ASSERT_EQ(SuKien("timelamcham").size(), 1u);
  EXPECT_TRUE(SuKien("hieuunglamcham").empty()) << "no effect";
  ASSERT_EQ(SuKien("chialamcham").size(), 1u);
  // The record holds the divisor applied, not the one requested, so a replay slows the dragon by
  // the same amount.
  EXPECT_EQ(SuKien("chialamcham")[0].second, "2");
  EXPECT_EQ(k->sceneObject()->ChildCount(), 1) << "no effect picture under it";
  // Just past the slow's 3 s, when the speed has to be back at 2.
  h.StepSeconds(3.1);
  EXPECT_FLOAT_EQ(k->speed, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, ShieldSlow,
                         ::testing::Values(SlowCase{"Tree_slow_by_four", "caylamcham", 4},
                                           SlowCase{"Ice_slow_by_one_and_a_half", "banglamcham",
                                                    1.5f},
                                           SlowCase{"Plain_slow_by_ten", "", 10}),
                         ::testsupport::CaseName{});

// ---- the phoenix -------------------------------------------------------------------------

class Phoenix : public SmallFighters {
 protected:
  RongPhuongHoangAttack* Con(int skills = 2, bool bare = false) {
    auto* p = Blue<RongPhuongHoangAttack>(skills, bare);
    p->dame = 1000;
    // Set before AbsStart, so the start already sees the three attack events and the dame.
    p->maxStateAttack = 3;
    p->AbsStart();
    return p;
  }
};

struct DayCase {
  const char* name;
  const char* ngayDem;
  // The HP lost by each unit that is hit: the dame of 1000, one and a half times by day.
  float taken;
};
class PhoenixByDay : public Phoenix, public ::testing::WithParamInterface<DayCase> {};

TEST_P(PhoenixByDay, HitsUpToThreeUnitsInItsBox) {
  const DayCase& c = GetParam();
  // Set before the phoenix is made, so that it holds whenever the phoenix reads it.
  game->NgayDem = c.ngayDem;
  RongPhuongHoangAttack* p = Con();
  // One unit more than the hit may take, each with enough HP to survive it.
  std::vector<FighterDiChuan*> reds = Reds({3, 4, 5, 6}, 5000);
  FighterDiChuan* far = Reds({9}, 5000)[0];
  AimAtFront(p);
  p->daylui = false;
  // Calls the landing directly, without firing or flight.
  p->SkillMoveOk();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(reds[i]->hp, 5000 - c.taken) << i;
  EXPECT_FLOAT_EQ(reds[3]->hp, 5000) << "beyond the count of 3";
  EXPECT_FLOAT_EQ(far->hp, 5000);
}

INSTANTIATE_TEST_SUITE_P(Table, PhoenixByDay,
                         ::testing::Values(DayCase{"Day", "Ngay", 1500},
                                           DayCase{"Night", "Dem", 1000}),
                         ::testsupport::CaseName{});

TEST_F(Phoenix, AProjectileKnocksBackWhenTheLatestFiringWasOnEventThree) {
  RongPhuongHoangAttack* p = Con();
  std::vector<FighterDiChuan*> reds = Reds({3, 3.5f}, 100000);
  AimAtFront(p);
  // Object 0's landing is bound at the spawn end, object 1's at start.
  auto land = [&](int i) {
    // Goes straight to the landing method, since no spawn end has run here to bind object 0.
    if (i == 0) return p->SkillMoveOk();
    auto& bound = p->skillObj[1]->GetComponent<SkillDraController>()->skillmoveok;
    // A failure here leaves the lambda only; the case itself goes on.
    ASSERT_EQ(bound.size(), 1u);
    bound[0]();
  };
  AttackEvent(p);  // event 1
  ASSERT_TRUE(p->skillObj[0]->activeSelf());
  land(0);
  EXPECT_EQ(X(reds[0]), 3) << "fired on event 1: no knock-back";
  EXPECT_EQ(X(reds[1]), 3.5f);

  AttackEvent(p);  // event 2 fires nothing
  EXPECT_FALSE(p->skillObj[1]->activeSelf());
  AttackEvent(p);  // event 3
  ASSERT_TRUE(p->skillObj[1]->activeSelf());
  land(1);
  // Being knocked back means at least one unit to the right: from 3 to 4 or more, and from 3.5 to
  // 4.5 or more.
  EXPECT_GE(X(reds[0]), 4) << "fired on event 3: knocked back";
  EXPECT_GE(X(reds[1]), 4.5f);

  h.StepSeconds(1.6);  // the units' knock-back pause is over
  // Read again after the wait, because the unit may have walked since it was knocked back.
  const float x0 = X(reds[0]);
  // This projectile belongs to event 1, which did not knock back before. That it does now shows
  // that the flag is kept by the phoenix and not by the projectile.
  land(0);  // the event-1 projectile lands after the event-3 firing
  EXPECT_GT(X(reds[0]), x0) << "the flag holds the latest firing";
}

TEST_F(Phoenix, RevivesOnceWithFullHp) {
  RongPhuongHoangAttack* p = Con();
  engine::Ref<SceneObject> unit(p->sceneObject()->parent());
  p->MatMau(1500, nullptr, false);
  // The hit of 1500 exceeds the 1000 HP, and the excess is not taken from the new life.
  EXPECT_EQ(p->hp, 1000);
  // The flag is the one revival still to come. It is spent here, so the second hit below is final.
  EXPECT_FALSE(p->hoisinh);
  EXPECT_EQ(Popups("hoisinh"), 1);
  h.Step();
  // The step gives a pending destruction the time to happen, so a live unit here means that the
  // revival cancelled it.
  ASSERT_TRUE(unit);
  p->MatMau(1500, nullptr, false);
  h.Step();
  EXPECT_FALSE(unit) << "the second death is its end";
}

// ---- the gold-silver dragon --------------------------------------------------------------

class GoldSilver : public SmallFighters {
 protected:
  RongVangBacAttack* Con() {
    auto* v = Blue<RongVangBacAttack>(1, true);
    v->saorong = 20;
    return v;
  }
};

TEST_F(GoldSilver, TwoCriticalSuccessesDealThirtyTimesItsAttackToThatUnitAndEveryUnitIsStunned) {
  RongVangBacAttack* v = Con();
  // A chance of 100 makes both critical rolls succeed whatever is drawn, so no seed is needed.
  v->chimang = 100;
  // The hit measures from the front unit at 3. The next two are 0.5 and 0.9 away and inside the
  // box of 1; the last is 1.5 away.
  std::vector<FighterChoang*> reds = Reds<FighterChoang>({3, 3.5f, 3.9f, 4.5f}, 10000);
  AimAtFront(v);
  v->SkillMoveOk();
  // The target pays twice: 25 times the attack of 100 for the two successes together, and 5 times
  // as its share of the area hit. That is 3000, or thirty times the attack.
  EXPECT_FLOAT_EQ(reds[0]->hp, 10000 - 25 * 100 - 5 * 100);
  EXPECT_FLOAT_EQ(reds[1]->hp, 10000 - 5 * 100) << "the whole hit's 5 x";
  EXPECT_FLOAT_EQ(reds[2]->hp, 10000 - 5 * 100);
  EXPECT_FLOAT_EQ(reds[3]->hp, 10000) << "outside the box of 1";
  // One popup per success, not one per unit hit.
  EXPECT_EQ(Popups("chimang"), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reds[i]->stuns, std::vector<float>{0.4f}) << i;
  EXPECT_TRUE(reds[3]->stuns.empty());
}

struct KnockCase {
  const char* name;
  bool knock;
};
class GoldSilverKnock : public GoldSilver, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(GoldSilverKnock, OneDecisionForTheWholeHit) {
  const KnockCase& c = GetParam();
  RongVangBacAttack* v = Con();
  std::vector<FighterDiChuan*> reds = Reds({3, 3.5f, 3.9f});
  AimAtFront(v);
  // The hit's critical roll, then its knock-back draw.
  engine::Random::InitState(SeedWhere([&](engine::RandomGenerator& g) {
    // The critical roll is drawn and thrown away, just to bring the generator to the knock-back
    // draw.
    g.Range(1, 100);
    return PVEManager::GetTyLeDayLui(20, g.Range(0, 100)) == c.knock;
  }));
  v->SkillMoveOk();
  const float xs[] = {3, 3.5f, 3.9f};
  for (int i = 0; i < 3; ++i) {
    // A single plain hit of 100, which shows that the critical roll failed.
    EXPECT_FLOAT_EQ(reds[i]->hp, 900) << i;
    // All three have to agree with the row. A draw for each unit could knock back some and leave
    // others.
    EXPECT_EQ(X(reds[i]) > xs[i], c.knock) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GoldSilverKnock,
                         ::testing::Values(KnockCase{"Knocked", true},
                                           KnockCase{"Not_knocked", false}),
                         ::testsupport::CaseName{});

TEST_F(GoldSilver, EveryFourthHitGivesOneSecondOfInvulnerability) {
  RongVangBacAttack* v = Con();
  Reds({3}, 100000);
  v->Target = vc().TeamDo->Child(1);
  std::vector<bool> battu;
  for (int i = 0; i < 8; ++i) {
    v->SkillMoveOk();
    // Read right after the hit, while the second of invulnerability is still running.
    battu.push_back(v->battu);
    // Longer than that second, so a flag seen after the next hit must come from the next hit.
    h.StepSeconds(1.1);
  }
  // True at the fourth and the eighth hit: the count starts again after each fourth one.
  EXPECT_EQ(battu, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  EXPECT_FALSE(v->battu) << "for one second";
}

// ---- the bone-runner -------------------------------------------------------------------

struct BoneHitCase {
  const char* name;
  const char* kind;  // the unit's kind; empty for the tower
  // The loss from one hit: 100 is the plain amount and 200 the doubled one. The tower's row is
  // taken from Hp[2], which starts at 10000.
  float taken;
};
class BoneRunnerHit : public SmallFighters, public ::testing::WithParamInterface<BoneHitCase> {};

TEST_P(BoneRunnerHit, DoublesOnBoneAndWispDragons) {
  const BoneHitCase& c = GetParam();
  auto* m = Blue<RongMatXeAttack>();
  // The tower is no dragon and has no kind to compare, so this row calls the landing directly and
  // ends here.
  if (std::string(c.kind).empty()) {
    m->Target = vc().TruDo;
    m->SkillMoveOk();
    EXPECT_EQ(RedTower().Hp[2], 10000 - c.taken);
    return;
  }
  FighterDiChuan* d = Reds({3})[0];
  // All rows use the same class of unit, so the name alone decides between 100 and 200.
  d->nameobj = c.kind;
  m->Target = d->sceneObject()->parent();
  AttackEvent(m);  // melee: the hit lands at the first event
  EXPECT_FLOAT_EQ(d->hp, 1000 - c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoneRunnerHit,
    ::testing::Values(BoneHitCase{"RongXuong2", "RongXuong2", 200},
                      BoneHitCase{"RongMaTroiGiapThin", "RongMaTroiGiapThin", 200},
                      BoneHitCase{"RongLua", "RongLua", 100}, BoneHitCase{"Tower", "", 3000}),
    ::testsupport::CaseName{});

TEST_F(SmallFighters, BoneRunnerIsImmuneToKnockBack) {
  auto* m = Blue<RongMatXeAttack>();
  m->DayLuiABS();
  EXPECT_EQ(X(m), 0);
  EXPECT_TRUE(m->daylui);
}

TEST_F(SmallFighters, BoneRunnerIdlePicksItsAnimationByADrawAtEachCycleRestart) {
  auto* m = Blue<RongMatXeAttack>();
  // Two idle states make a cycle of two calls, so every second call of UpdateAnimIdle restarts it
  // and draws.
  m->maxStateIdle = 2;
  std::vector<std::string> want;
  // Looks for a seed whose three draws yield both animations, since a run of equal ones would not
  // show that the draw matters. The list is cleared for each seed tried and ends up with the draws
  // of the accepted one.
  engine::Random::InitState(SeedWhere([&](engine::RandomGenerator& g) {
    want.clear();
    for (int i = 0; i < 3; ++i) want.emplace_back(RongMatXeAttack::AnimIdle(g.Range(0, 100)));
    return std::set<std::string>(want.begin(), want.end()).size() == 2;
  }));
  std::vector<std::string> got;
  // Six calls are three cycles. The even ones are mid-cycle and must keep the animation, which is
  // Idlle before the first draw; the odd ones restart and draw.
  for (int i = 0; i < 6; ++i) {
    m->UpdateAnimIdle();
    if (i % 2 == 0) {
      EXPECT_EQ(m->animplayIdle, got.empty() ? "Idlle" : got.back()) << i << ": mid-cycle, no draw";
    } else {
      got.push_back(m->animplayIdle);
    }
  }
  EXPECT_EQ(got, want);
  // Puts the attack counter at its end, so that the next call leaves the attack for the idle
  // animation.
  m->stateAnimAttack = m->maxStateAttack;
  m->ABSAnimatorAttack();
  EXPECT_EQ(m->animplay, want.back()) << "the attack's end shows the idle drawn";
}

TEST_F(SmallFighters, BoneRisesAndFliesPastTheEnemyTowerInThreeSecondsThenIsDestroyed) {
  for (bool xanh : {true, false}) {
    auto* m = Unit<RongMatXeAttack>(xanh ? Xanh() : Do(), xanh ? "m1" : "m2", 2);
    SceneObject* bone = SceneObject::Create("xuong", m->sceneObject());
    bone->SetPosition({2, 1, 5});
    m->xuongMatXe = bone;
    engine::Ref<SceneObject> ref(bone);
    const std::uint32_t seed = 77;
    // A second generator with the same seed foretells the rise. This works as long as the rise is
    // the first draw NemXuong makes after the seeding.
    engine::RandomGenerator g(seed);
    const float rise = g.Range(0.0f, 3.0f);
    engine::Random::InitState(seed);
    m->NemXuong();
    EXPECT_FLOAT_EQ(bone->position().y, 1 + rise) << xanh;
    EXPECT_EQ(bone->position().z, 0) << xanh;
    // The end of the flight lies 25 units beyond the enemy tower: 35 for blue and -35 for red.
    const float to = xanh ? 10 + 25 : -10 - 25;
    h.StepSeconds(1.5);
    ASSERT_TRUE(ref) << xanh;
    // Compared with the start at x 2, the bone has to be nearer to its end, yet still more than a
    // unit away from it.
    EXPECT_LT(std::abs(bone->position().x - to), std::abs(2 - to)) << xanh << ": on its way";
    EXPECT_GT(std::abs(bone->position().x - to), 1) << xanh;
    EXPECT_FLOAT_EQ(bone->position().y, 1 + rise) << xanh;
    // Now 2.95 s in, just before the end of the move. The next 0.1 s crosses the 3 s.
    h.StepSeconds(1.45);
    ASSERT_TRUE(ref) << xanh;
    h.StepSeconds(0.1);
    EXPECT_FALSE(ref) << xanh << ": destroyed when the move completes";
  }
}

// ---- the game's templates -------------------------------------------------------------

class BoneRunnerTemplate : public AssetBattle {};

TEST_F(BoneRunnerTemplate, RunsAtItsSpawnSpeedUntilItsFirstAttackThenWalksAtTwoAndAHalf) {
  Rec r;
  r.kind = "RongMatXe";
  // Differs from the walking speed of 2.5, so the change at the first attack can be seen.
  r.tocchay = 4;
  auto* m = Spawn<RongMatXeAttack>(r);
  ASSERT_NE(m, nullptr);
  // Held as a Ref, because the bone destroys itself during the case.
  engine::Ref<SceneObject> bone = m->xuongMatXe;
  ASSERT_TRUE(bone) << "the template's bone";
  StepFor(0.6);
  m->AnimatorRun();
  EXPECT_EQ(m->animplay, "Run");
  EXPECT_FLOAT_EQ(m->speed, 4);
  m->AnimatorAttack();
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_FLOAT_EQ(m->maxspeed, 2.5f);
  m->AnimatorRun();
  EXPECT_EQ(m->animplay, "Walking");
  // Halves the walking speed to 1.25. If the second attack set the speed again, it would undo the
  // slow and give 2.5.
  m->LamChamABS(dataLamCham{5, "", 2});
  m->AnimatorAttack();
  EXPECT_FLOAT_EQ(m->speed, 1.25f) << "only the first attack sets the speed";
  // With the 0.6 s above this makes 3.1 s since the spawn, just past the bone's 3 s flight.
  StepFor(2.5);
  EXPECT_FALSE(bone) << "the bone is gone 3 s after the spawn";
}

template <class K>
bool La(const DragonPVEController* f) {
  // Wrapped in a function so that a table row can carry the type check as a pointer. It also
  // accepts types derived from K.
  return dynamic_cast<const K*>(f) != nullptr;
}

struct KindCase {
  const char* name;                        // the dragon kind
  bool (*la)(const DragonPVEController*);  // whether a fighter is of its kind's type
  const char* states;  // the animations it plays beside "Spawn", comma separated
};
class SmallKindTemplates : public AssetBattle, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SmallKindTemplates, SpawnItsFighterWithEveryAnimationItPlays) {
  const KindCase& c = GetParam();
  Rec r;
  r.kind = c.name;
  r.sao = 20;
  // Asks for the common type, so that one body serves all the kinds; the row's own check then
  // tests the exact class.
  auto* f = Spawn<DraChuan>(r);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(c.la(f));
  StepFor(0.6);
  // The animator sits on the unit, one level above the controller's object.
  auto* anim = f->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->HasState("Spawn"));
  for (const std::string& s : engine::text::Split(c.states, ','))
    EXPECT_TRUE(anim->HasState(s)) << s;
  // A kind without skill objects passes this loop untouched. Where there are some, they must exist
  // and carry a controller.
  for (const auto& s : f->skillObj) {
    ASSERT_TRUE(s);
    EXPECT_NE(s->GetComponent<SkillDraController>(), nullptr) << s->name();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallKindTemplates,
    ::testing::Values(
        KindCase{"RongKhongTuoc", &La<RongKhongTuocAttack>, "Walking,Idlle,Attack_1,Attack_2"},
        KindCase{"RongTuanLong", &La<RongTuanLongAttack>, "Walking,Idlle,Attack"},
        KindCase{"RongPhuongHoangLua", &La<RongPhuongHoangAttack>, "Flying,Attack"},
        KindCase{"RongPhuongHoangBang", &La<RongPhuongHoangAttack>, "Flying,Attack"},
        KindCase{"RongVang", &La<RongVangBacAttack>, "Walking,Idlle,Attack"},
        KindCase{"RongBac", &La<RongVangBacAttack>, "Walking,Idlle,Attack"},
        KindCase{"RongMatXe", &La<RongMatXeAttack>, "Run,Walking,Idlle,Idlle2,Attack,Win"}),
    ::testsupport::CaseName{});

TEST_F(BoneRunnerTemplate, ShieldDragonGrowsItsShieldPictureAtStart) {
  Rec r;
  r.kind = "RongTuanLong";
  r.sao = 20;
  auto* k = Spawn<RongTuanLongAttack>(r);
  ASSERT_NE(k, nullptr);
  SceneObject* khien = k->sceneObject()->FindChild("khientuanlong");
  ASSERT_NE(khien, nullptr);
  // Copied before the start runs, because the picture is scaled in place.
  const engine::Vec3 s = khien->localScale();
  StepFor(0.6);
  EXPECT_FLOAT_EQ(khien->localScale().x, s.x * 1.15f);
  EXPECT_FLOAT_EQ(khien->localScale().y, s.y * 1.15f);
  // The record's 20 stars arrive as 20 % of armour for blue, through the normal spawn and start.
  EXPECT_FLOAT_EQ(vc().buffgiapallxanh, 20);
}

}  // namespace
}  // namespace game::battletest
