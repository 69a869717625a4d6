// The multi-kind fighter: the firing and the hit each variant takes at
// start, the two-headed dragon's halved HP and its one revive, and the
// animations by variant.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/RongXuongAttack.h"
#include "game/battle/SkillEffect.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// A blue multi-kind fighter "x1" at x 0 (dame 100, 1000 HP) against red
// units of 1000 HP and base speed 2.
class MultiKind : public AttackerTest {
 protected:
  // Started as variant loai, with `skills` skill objects (bare ones: they
  // stay as the fighter leaves them).
  RongXuongAttack* Xuong(int loai, int skills = 2, bool bare = true) {
    auto* f = Blue<RongXuongAttack>(skills, bare);
    // The variant must be set before AbsStart, which binds the firing and the hit for it. The cast
    // also lets through numbers outside the enum's table, such as 8 and -1.
    f->loaiRong = static_cast<RongLoai1>(loai);
    // Two attack events make up one attack, which lets the firing cases tell the first event from
    // the second.
    f->maxStateAttack = 2;
    f->AbsStart();
    return f;
  }
  // With a base speed of 2, a walking slow with divisor 2 shows as 1.
  FighterDiChuan* RedUnit(const std::string& name, float x) {
    FighterDiChuan* d = Red(name, x);
    d->maxspeed = d->speed = 2;
    return d;
  }
  // Aims a at the red front.
  void AimAtFront(DragonPVEController* a) {
    // The side picks its front first and the fighter then copies it, so this has to be called
    // again when the units on the field change.
    vc().SetMucTieuTeamXanh();
    a->Target = vc().muctieuxanh;
  }
  // Joins the recorded skill indices in firing order: "01" means object 0, then object 1. The
  // fighter's id is dropped, so it reads clearly with a single fighter on the field.
  static std::string Recorded() {
    std::string s;
    for (const auto& [id, skill] : SuKien("skill")) s += skill;
    return s;
  }
  // Names the units slowed with this effect for 5 seconds at divisor 2. A slow with another time
  // or divisor is left out, so the comparison with the expected set fails.
  static std::set<std::string> Slowed(const std::string& effect) {
    std::set<std::string> names;
    // A slow with an effect and no speed-up writes its effect, time and
    // divisor together, so those lists run side by side.
    const auto effects = SuKien("hieuunglamcham"), times = SuKien("timelamcham"), chia = SuKien("chialamcham");
    // Bounded by the shortest list, so records of unequal length cannot lead to a read past an
    // end.
    for (std::size_t i = 0; i < effects.size() && i < times.size() && i < chia.size(); ++i) {
      if (effects[i].second == effect && times[i].second == "5" && chia[i].second == "2")
        names.insert(effects[i].first);
    }
    // A speed-up could put the lists out of step and make the pairing above meaningless. The extra
    // entry matches no unit's name, so any comparison with expected names fails and says why.
    if (!SuKien("tangtoc").empty()) names.insert("(a speed-up was recorded)");
    return names;
  }
};

// ---- firing by variant ---------------------------------------------------------------

struct FiringCase {
  const char* name;
  int loai;
  bool target;
  int events;  // attack events fired (two per attack)
  // Whether object 0 and object 1 are shown once the events have fired.
  bool shown0, shown1;
  const char* recorded;  // indices recorded, in order
};
class Firing : public MultiKind, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(Firing, TakesTheRuleOfItsVariant) {
  const FiringCase& c = GetParam();
  RongXuongAttack* a = Xuong(c.loai);
  if (c.target) a->Target = RedUnit("d1", 30)->sceneObject()->parent();
  // Moved away first, so an x of 0 afterwards proves that the firing brought the object to the
  // fighter.
  for (auto& s : a->skillObj) s->SetPosition({5, 5, 0});
  for (int i = 0; i < c.events; ++i) AttackEvent(a);
  EXPECT_EQ(a->skillObj[0]->activeSelf(), c.shown0);
  EXPECT_EQ(a->skillObj[1]->activeSelf(), c.shown1);
  // Objects that were not fired stay at (5, 5) and are passed over.
  for (auto& s : a->skillObj) {
    if (s->activeSelf()) {
      EXPECT_EQ(s->position().x, 0) << "fired from the fighter";
    }
  }
  EXPECT_EQ(Recorded(), c.recorded);
}

// Showing and recording are separate: variant 0 without a target shows object 0 but records
// nothing. Variants 1 and 2 use one object per event, while the rows firing on event 1 only leave
// object 1 hidden after the second event.
INSTANTIATE_TEST_SUITE_P(
    Table, Firing,
    ::testing::Values(FiringCase{"XuongMaTroi_with_a_target", 0, true, 2, true, false, "0"},
                      FiringCase{"XuongMaTroi_without_a_target", 0, false, 1, true, false, ""},
                      FiringCase{"NguyetLong_on_events_1_and_2", 1, true, 2, true, true, "01"},
                      FiringCase{"Rong2Dau_on_events_1_and_2", 2, true, 2, true, true, "01"},
                      FiringCase{"Rong2Dau_without_a_target", 2, false, 2, false, false, ""},
                      FiringCase{"RongCay_plain_needs_a_target", 3, false, 1, false, false, ""},
                      FiringCase{"RongBang_plain_on_event_1_only", 4, true, 2, true, false, "0"},
                      FiringCase{"RongSam_plain_on_event_1_only", 6, true, 2, true, false, "0"},
                      FiringCase{"KyLan_first_free_on_event_1_only", 7, true, 2, true, false, "0"},
                      FiringCase{"Loai_8_never_fires", 8, true, 2, false, false, ""},
                      FiringCase{"Loai_minus_1_never_fires", -1, true, 2, false, false, ""}),
    ::testsupport::CaseName{});

TEST_F(MultiKind, AVariantOutsideTheTableLandsNoHitAndIsLogged) {
  for (int loai : {8, -1}) {
    // Started before the fighter is, because the unknown variant is logged during its start.
    CaptureLog();
    RongXuongAttack* a = Xuong(loai);
    EXPECT_TRUE(Logged("unknown variant " + std::to_string(loai))) << loai;
    // A critical would be certain if a roll were made, so the count of 0 popups at the end shows
    // that no hit, and no roll, took place.
    a->chimang = 100;
    FighterDiChuan* d = RedUnit("d" + std::to_string(loai), 3);
    a->Target = d->sceneObject()->parent();
    a->SkillMoveOk();
    EXPECT_EQ(d->hp, 1000) << loai;
    a->Target = vc().TruDo;
    a->SkillMoveOk();
    EXPECT_EQ(RedTower().Hp[2], 10000) << loai;
    // No handler was bound at start, so neither an attack event nor a landing blow has anything to
    // run.
    EXPECT_TRUE(a->actionUpdateAnimAttack.empty());
    EXPECT_TRUE(a->actionMoveSkillok.empty());
    // The whole unit goes, not just the fighter's child object, and the step lets the removal
    // finish before the next variant is built.
    engine::Destroy(a->sceneObject()->parent());
    h.Step();
  }
  EXPECT_EQ(Popups("chimang"), 0);
}

// ---- hits by variant -------------------------------------------------------------------

TEST_F(MultiKind, XuongMaTroiKnocksBackEveryUnitItsAreaHitReaches) {
  RongXuongAttack* a = Xuong(0);
  a->saorong = 1;  // a low star count: no chance test stands in the way
  std::vector<FighterDiChuan*> reds;
  // Six units from 3 to 5.5 in steps of 0.5. The sixth is 2.5 behind the front, well within the
  // area, so only the count of 5 can spare it.
  for (int i = 0; i < 6; ++i) reds.push_back(RedUnit("d" + std::to_string(i), 3 + 0.5f * i));
  FighterDiChuan* outside = RedUnit("far", 9.5f);
  AimAtFront(a);
  a->SkillMoveOk();
  for (int i = 0; i < 5; ++i) {
    const SceneObject* unit = reds[i]->sceneObject()->parent();
    EXPECT_EQ(reds[i]->hp, 900) << i;
    // At least one unit of distance behind the place where it was set up.
    EXPECT_GE(unit->position().x, 3 + 0.5f * i + 1) << i << ": knocked back";
    EXPECT_FALSE(reds[i]->daylui) << i;
  }
  EXPECT_EQ(reds[5]->hp, 1000) << "the sixth is beyond the count of 5";
  EXPECT_EQ(reds[5]->sceneObject()->parent()->position().x, 5.5f);
  EXPECT_EQ(outside->hp, 1000) << "outside the box of 6";
  EXPECT_EQ(outside->sceneObject()->parent()->position().x, 9.5f);
}

TEST_F(MultiKind, NguyetLongHitsThreeUnitsWithinItsBox) {
  RongXuongAttack* a = Xuong(1);
  std::vector<FighterDiChuan*> reds;
  // Units at 3, 4, 5 and 6, in the order in which the hit takes them.
  for (int i = 0; i < 4; ++i) reds.push_back(RedUnit("d" + std::to_string(i), 3 + i));
  AimAtFront(a);
  a->SkillMoveOk();
  EXPECT_EQ(reds[0]->hp, 900);
  EXPECT_EQ(reds[1]->hp, 900);
  EXPECT_EQ(reds[2]->hp, 900);
  EXPECT_EQ(reds[3]->hp, 1000) << "the fourth is beyond the count of 3";
  // Exact equality: the area hit of this variant leaves its units where they stand, unlike that of
  // variant 0.
  EXPECT_EQ(reds[0]->sceneObject()->parent()->position().x, 3) << "no knock-back";
}

// The draws of the ice dragon's area hit on n units with critical chance
// chimang, in the order the hit makes them: per unit the critical roll
// (until one succeeds), a dodge roll per blow, then its slow draw.
struct BangDraws {
  // Index of the unit that took the critical, or -1 if no roll succeeded.
  int critUnit = -1;
  std::vector<bool> slowed;
  int laterCritWouldHit = 0;  // later units whose roll, had it been made, would succeed
};
// Replays the hit's draws on g, which advances as the game's generator would. The order and number
// must match the hit exactly: 3 draws for a unit whose critical roll fails, 4 for the critical
// one, 2 for each later one. With the critical on the second of six units that makes 3 + 4 + 4 x 2
// = 15.
BangDraws DrawIce(engine::RandomGenerator& g, float chimang, int n) {
  BangDraws d;
  for (int i = 0; i < n; ++i) {
    if (d.critUnit < 0) {
      if (static_cast<float>(g.Range(1, 100)) <= chimang) {
        d.critUnit = i;
        // The critical is a blow of its own beside the ordinary one, so it takes its own dodge
        // roll. Leaving this draw out would shift every later result.
        g.Range(1, 100);  // dodge roll of the critical blow
      }
    } else {
      // Had the roll been made it would have taken this draw.
      engine::RandomGenerator probe = g;
      d.laterCritWouldHit += static_cast<float>(probe.Range(1, 100)) <= chimang;
    }
    g.Range(1, 100);  // dodge roll of the blow
    // Drawn for every unit, so each has its own chance: 51 slows, 50 does not.
    d.slowed.push_back(g.Range(0, 100) > 50);
  }
  return d;
}

TEST_F(MultiKind, RongBangSlowsEachUnitHitWithItsOwnChanceAndOneCriticalStopsTheRolls) {
  constexpr float kChimang = 50;
  std::uint32_t seed = 0;
  BangDraws want;
  // Looks for a seed that makes the case telling. Seed 0 stands for none found, hence the start at
  // 1.
  for (std::uint32_t s = 1; s < 100000 && !seed; ++s) {
    engine::RandomGenerator g(s);
    const BangDraws d = DrawIce(g, kChimang, 6);
    int slowed = 0;
    for (bool b : d.slowed) slowed += b;
    // The first roll fails and the second succeeds, some units are slowed but not all, and at
    // least one later roll would have succeeded. A hit that kept rolling after its critical would
    // then give itself away.
    if (d.critUnit == 1 && slowed > 0 && slowed < 6 && d.laterCritWouldHit > 0) {
      seed = s;
      want = d;
    }
  }
  ASSERT_NE(seed, 0u);
  RongXuongAttack* a = Xuong(4);
  a->chimang = kChimang;
  std::vector<FighterDiChuan*> reds;
  // Units from 3 to 5 in steps of 0.4, with the seventh just behind them at 5.45.
  for (int i = 0; i < 6; ++i) reds.push_back(RedUnit("d" + std::to_string(i), 3 + 0.4f * i));
  FighterDiChuan* seventh = RedUnit("d6", 5.45f);
  AimAtFront(a);
  // Seeded last, right before the blow: a draw made by the setup in between would move the whole
  // sequence away from the predicted one.
  engine::Random::InitState(seed);
  a->SkillMoveOk();
  std::set<std::string> expected;
  for (int i = 0; i < 6; ++i) {
    if (want.slowed[i]) expected.insert(reds[i]->sceneObject()->parent()->name());
    // The critical unit loses 500 and the ordinary 100, leaving 400 of 1000; the others lose 100.
    EXPECT_EQ(reds[i]->hp, i == want.critUnit ? 400 : 900) << i;
    EXPECT_EQ(reds[i]->speed, want.slowed[i] ? 1 : 2) << i << ": only walking is slowed";
  }
  EXPECT_EQ(Slowed("banglamcham"), expected);
  EXPECT_EQ(seventh->hp, 1000) << "beyond the count of 6";
  EXPECT_EQ(Popups("chimang"), 1);
}

TEST_F(MultiKind, RongCaySlowsItsSingleTargetForFiveSeconds) {
  RongXuongAttack* a = Xuong(3);
  FighterDiChuan* d = RedUnit("d1", 3);
  // Only 0.2 away, so an area hit would have reached it.
  FighterDiChuan* beside = RedUnit("d2", 3.2f);
  a->Target = d->sceneObject()->parent();
  a->SkillMoveOk();
  EXPECT_EQ(d->hp, 900);
  EXPECT_EQ(beside->hp, 1000) << "a single hit";
  EXPECT_EQ(Slowed("caylamcham"), std::set<std::string>{"d1"});
  EXPECT_EQ(d->speed, 2) << "the tree's slow takes only the animations";
  // The effect is a child of the fighter's own object, found by the same name that the record
  // carries.
  SceneObject* fx = d->sceneObject()->FindChild("caylamcham");
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->activeSelf());
  // 4.9 and then 5.1 seconds after the blow enclose the five seconds of the slow from both sides.
  h.StepSeconds(4.9);
  EXPECT_TRUE(fx->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(fx->activeSelf());

  a->Target = vc().TruDo;
  a->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 7000);
  // The single entry is the one from the unit hit earlier; the blow on the tower added none.
  EXPECT_EQ(SuKien("hieuunglamcham").size(), 1u) << "a tower is not slowed";
}

TEST_F(MultiKind, KyLanHitsTheTowerOnlyWhenItsSideHasNoUnitLeft) {
  RongXuongAttack* a = Xuong(7);
  // Every roll would succeed, so the absence of a popup on the tower means that none was made.
  a->chimang = 100;
  AimAtFront(a);
  ASSERT_EQ(a->Target.Get(), vc().TruDo.Get());
  a->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 7000);
  EXPECT_EQ(Popups("chimang"), 0) << "no roll on the tower";

  std::vector<FighterDiChuan*> reds;
  // Units at 3, 7 and 11, spread wide to show that the hit is not bound to a distance from the
  // front.
  for (int i = 0; i < 3; ++i) reds.push_back(RedUnit("d" + std::to_string(i), 3 + 4 * i));
  AimAtFront(a);
  a->SkillMoveOk();
  // As in the other area hits, the critical comes on top of the ordinary blow: 1000 - 500 - 100 =
  // 400.
  EXPECT_EQ(reds[0]->hp, 400) << "the first, critical: 6 x dame in two hits";
  EXPECT_EQ(reds[1]->hp, 900) << "every unit, far ones too";
  EXPECT_EQ(reds[2]->hp, 900);
  // Still 7000 from the first blow, made when the field was empty.
  EXPECT_EQ(RedTower().Hp[2], 7000) << "the tower is not hit";
  EXPECT_EQ(Popups("chimang"), 1);
}

TEST_F(MultiKind, SingleHitVariantsRollTheCriticalBeforeTheTowerTest) {
  for (int loai : {2, 5, 6}) {
    RongXuongAttack* a = Xuong(loai);
    a->chimang = 100;
    FighterDiChuan* d = RedUnit("d" + std::to_string(loai), 3);
    FighterDiChuan* beside = RedUnit("e" + std::to_string(loai), 3.2f);
    a->Target = d->sceneObject()->parent();
    a->SkillMoveOk();
    // A single hit becomes the critical instead of gaining one: 5 x 100 is lost, not the 600 of
    // the area hits.
    EXPECT_EQ(d->hp, 500) << loai;
    EXPECT_EQ(beside->hp, 1000) << loai;
    // The fighter and both units are removed, so the next variant starts on an empty field.
    for (auto* u : {a->sceneObject()->parent(), d->sceneObject()->parent(),
                    beside->sceneObject()->parent()}) {
      engine::Destroy(u);
    }
    h.Step();
  }
  RongXuongAttack* a = Xuong(5);
  a->chimang = 100;
  a->Target = vc().TruDo;
  // The popups of the three variants above are still counted, so the tower's blow is judged by the
  // difference.
  const int before = Popups("chimang");
  a->SkillMoveOk();
  // The critical shows its popup but leaves the tower's loss at 3000, the same as for a plain
  // blow.
  EXPECT_EQ(RedTower().Hp[2], 7000);
  EXPECT_EQ(Popups("chimang"), before + 1) << "the roll comes before the tower test";
}

// ---- animations ------------------------------------------------------------------------

struct AnimCase {
  const char* name;
  int loai;
  // What plays on the move, after the attack's last event, and on a win.
  const char *run, *attackDone, *win;
};
class Animations : public MultiKind, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(Animations, FollowTheVariant) {
  const AnimCase& c = GetParam();
  RongXuongAttack* a = Xuong(c.loai);
  a->ABSAnimatorRun();
  EXPECT_EQ(a->animplay, c.run);
  // An attack with events left plays "Attack" for every variant; once the state reaches
  // maxStateAttack the choice depends on the variant.
  a->stateAnimAttack = 0;
  a->ABSAnimatorAttack();
  EXPECT_EQ(a->animplay, "Attack");
  a->stateAnimAttack = a->maxStateAttack;
  a->ABSAnimatorAttack();
  EXPECT_EQ(a->animplay, c.attackDone);
  a->ABSAnimWin();
  EXPECT_EQ(a->animplay, c.win);
}

// Variants 2, 4 and 6 fly and stay in "Flying" after an attack, yet each ends a win differently.
// "Idlle" is the state's actual name, so its spelling has to stay.
INSTANTIATE_TEST_SUITE_P(Table, Animations,
                         ::testing::Values(AnimCase{"XuongMaTroi", 0, "Walking", "Idlle", "Idlle"},
                                           AnimCase{"NguyetLong", 1, "Walking", "Idlle", "Idlle"},
                                           AnimCase{"Rong2Dau", 2, "Flying", "Flying", "Win"},
                                           AnimCase{"RongCay", 3, "Walking", "Idlle", "Idlle"},
                                           AnimCase{"RongBang", 4, "Flying", "Flying", "Idlle"},
                                           AnimCase{"RongDat", 5, "Walking", "Idlle", "Idlle"},
                                           AnimCase{"RongSam", 6, "Flying", "Flying", "Flying"},
                                           AnimCase{"KyLan", 7, "Walking", "Idlle", "Idlle"}),
                         ::testsupport::CaseName{});

// ---- the game's templates -------------------------------------------------------------

struct TemplateCase {
  // Goes into the replay record as the kind, so it selects the template to spawn.
  const char* name;  // the dragon kind
  int loai;
  int blows;  // attack events per attack
};
class KindTemplates : public AssetBattle, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(KindTemplates, CarryTheVariantAndEveryAnimationItPlays) {
  const TemplateCase& c = GetParam();
  Rec r;
  r.kind = c.name;
  RongXuongAttack* f = Spawn<RongXuongAttack>(r);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(static_cast<int>(f->loaiRong), c.loai);
  EXPECT_EQ(f->maxStateAttack, c.blows);
  ASSERT_FALSE(f->skillObj.empty());
  // The two sides are compared as truth values, so the component must be present for variant 7 and
  // absent for all the others.
  EXPECT_EQ(f->skillObj[0]->GetComponent<skillKyLan>() != nullptr, c.loai == 7)
      << "the qilin dashes, the others throw or strike";
  EXPECT_NE(f->skillObj[0]->GetComponent<SkillDraController>(), nullptr);
  StepFor(0.6);
  EXPECT_FALSE(f->actionMoveSkillok.empty()) << "started at the end of its spawn";

  auto* anim = f->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  // These two are listed by hand; the rest are read from animplay after each call, so the check
  // follows what the variant really plays.
  std::vector<std::string> played{"Spawn", "Attack"};
  f->ABSAnimatorRun();
  played.push_back(f->animplay);
  // Puts the fighter past its last attack event, so the next call picks the pose after the attack
  // rather than "Attack".
  f->stateAnimAttack = f->maxStateAttack;
  f->ABSAnimatorAttack();
  played.push_back(f->animplay);
  f->ABSAnimWin();
  played.push_back(f->animplay);
  for (const auto& state : played) EXPECT_TRUE(anim->HasState(state)) << state;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KindTemplates,
    ::testing::Values(TemplateCase{"RongXuong", 0, 1}, TemplateCase{"RongNguyetLong", 1, 2},
                      TemplateCase{"Rong2Dau", 2, 2}, TemplateCase{"RongCay", 3, 1},
                      TemplateCase{"RongBang", 4, 1}, TemplateCase{"RongDat", 5, 1},
                      TemplateCase{"RongSam", 6, 1}, TemplateCase{"KyLan", 7, 1}),
    ::testsupport::CaseName{});

// ---- the two-headed dragon -------------------------------------------------------------

class TwoHeadedDragon : public AssetBattle {};

TEST_F(TwoHeadedDragon, FightsWithHalfItsHpAndComesBackOnce) {
  Rec r;
  r.kind = "Rong2Dau";
  r.hp = 10000;
  RongXuongAttack* f = Spawn<RongXuongAttack>(r);
  ASSERT_NE(f, nullptr);
  // Held as a Ref, so the unit's removal after the second death can be seen without touching a
  // destroyed object.
  engine::Ref<SceneObject> unit(f->sceneObject()->parent());
  EXPECT_EQ(f->hp, 10000) << "halved at start, not at the spawn";
  StepFor(0.6);
  EXPECT_EQ(f->hp, 5000);
  // Maximum and current HP are halved together, 10000 to 5000, so the bar's share stays at 1.
  EXPECT_EQ(f->Maxhp, 5000);
  EXPECT_EQ(f->ImgHp->fillAmount, 1);
  EXPECT_FALSE(f->ImgHp->sceneObject()->parent()->activeSelf()) << "the bar is not redrawn";

  // 6000 exceeds the 5000 left, so the blow is deadly. The revive happens inside this call,
  // restores the halved maximum and not the original 10000, and uses up hoisinh.
  f->MatMau(6000, nullptr, false);
  EXPECT_EQ(f->hp, 5000) << "back with its full HP";
  EXPECT_FALSE(f->hoisinh);
  EXPECT_EQ(f->ImgHp->fillAmount, 1);
  EXPECT_EQ(Popups("hoisinh"), 1);
  // Gives a pending removal time to take effect, so the checks that follow show that the first
  // death was really undone.
  StepFor(0.1);
  ASSERT_TRUE(unit);
  EXPECT_TRUE(hud().chet.empty());

  // The same blow with hoisinh already false: nothing brings the dragon back, and the HUD is told
  // of its death once.
  f->MatMau(6000, nullptr, false);
  StepFor(0.1);
  EXPECT_FALSE(unit) << "the second death is its end";
  EXPECT_EQ(hud().chet, std::vector<std::string>{"x1"});
  EXPECT_EQ(Popups("hoisinh"), 1);
}

}  // namespace
}  // namespace game::battletest
