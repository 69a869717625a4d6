// The black dragon: its star values, the computer's and the player's skill
// use, rage, life steal, the claw, revives and death, the online forward,
// and its battle template.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/HacLongAttack.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/SkillEffect.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// A black dragon that records the skill uses handed to it by name and
// carries them out.
class HacLongDem : public HacLongAttack {
 public:
  static void Reflect(engine::Reflector<HacLongDem>& r) { r.Base<HacLongAttack>(); }
  std::vector<std::string> uses;
  // Uses drawn by the computer arrive here by name, as do mirrored online ones. Direct calls such
  // as CuongNo(false) and the first rage of a red dragon do not, so the list stays empty for them.
  void FuncInvokeOnline(const std::string& namefunc,
                        const std::vector<engine::Value>& parameters) override {
    uses.push_back(namefunc);
    HacLongAttack::FuncInvokeOnline(namefunc, parameters);
  }
};

SceneObject* UnitOf(const DragonPVEController* f) { return f->sceneObject()->parent(); }
// The claw is the last of the seven skill objects, index 6, which is also the value its use
// records.
SceneObject* Claw(const HacLongAttack* r) { return r->skillObj[HacLongAttack::kDoatMenh].Get(); }
// The claw's animation event that strikes.
void Strike(const HacLongAttack* r) { Claw(r)->GetComponent<HacLongDoatMenh>()->UpdateAnimVetCan(); }

// Builds dragons and opponents by hand instead of from records, so that a test states just the
// values it depends on. Dragons from Rong are already started when they are returned.
class HacLong : public AttackerTest {
 protected:
  HacLong() {
    h.Register([](engine::Registry& r) { r.Add<HacLongDem>("HacLongDem"); });
    hud();  // the battle screen is open
    // The cooldowns start at 5, a value that neither claiming a slot (0) nor using a skill (12)
    // produces, so an untouched entry can be told from a written one.
    vc().timeskill = {5, 5, 5};
  }
  SceneObject* Xanh() { return vc().TeamXanh.Get(); }
  SceneObject* Do() { return vc().TeamDo.Get(); }
  // A black dragon with its seven skill objects: six projectiles (bare
  // ones stay as the fighter leaves them) and the claw; started.
  HacLongDem* Rong(bool xanh = true, std::uint8_t sao = 3, const std::string& name = "x1",
                   bool bare = true) {
    auto* r = Unit<HacLongDem>(xanh ? Xanh() : Do(), name, xanh ? 0.0f : 5.0f, 6, bare);
    SceneObject* claw = SceneObject::Create("DoatMenh", r->sceneObject());
    // Hidden before the component is added, because a claw that is shown without a target acts on
    // it at once.
    claw->SetActive(false);
    claw->AddComponent<HacLongDoatMenh>();
    r->skillObj.emplace_back(claw);
    // The stars have to be in place before AbsStart, which derives the rage length and the bonuses
    // from them.
    r->saorong = sao;
    r->AbsStart();
    return r;
  }
  FighterDiChuan* Red(const std::string& name, float x, float hp = 1000, float dame = 100) {
    FighterDiChuan* d = Unit<FighterDiChuan>(Do(), name, x);
    d->hp = d->Maxhp = hp;
    d->dame = dame;
    return d;
  }
  bool Dimmed() { return hud().paneltoi->activeSelf(); }
  // Returns the values of the recorded skill events of one fighter, in the order they happened.
  // Each value is the index of the skill object that was fired, as text.
  static std::vector<std::string> Skills(const std::string& id) {
    std::vector<std::string> out;
    for (const auto& [who, v] : SuKien("skill"))
      if (who == id) out.push_back(v);
    return out;
  }
};

// ---- star values -------------------------------------------------------------------------

struct SaoCase {
  const char* name;
  int sao;
  float maxtime, chiMang, hutHpDoi;
};
class HacLongSao : public HacLong, public ::testing::WithParamInterface<SaoCase> {};

TEST_P(HacLongSao, StarsSetTheRageLengthTheCriticalBonusAndTheSideLifeSteal) {
  const SaoCase& c = GetParam();
  HacLongDem* r = Rong(true, static_cast<std::uint8_t>(c.sao));
  EXPECT_FLOAT_EQ(r->MaxtimeCuongNo, c.maxtime);
  EXPECT_FLOAT_EQ(r->MaxtimeHapHuyet, c.maxtime);
  EXPECT_FLOAT_EQ(r->chiMangCuongNo, c.chiMang);
  EXPECT_FLOAT_EQ(r->HutHpChoToanDoi, c.hutHpDoi);

  // Starting from 40, 21 stars give 40 + 11 = 51 during the rage and exactly 40 again after it.
  r->chimang = 40;
  r->CuongNo(false);
  EXPECT_FLOAT_EQ(r->chimang, 40 + c.chiMang);
  // The end is bracketed by 0.05 s on both sides. For 21 stars the length is 6, so the rage is
  // still on at 6.95 s and over at 7.05 s.
  h.StepSeconds(c.maxtime + 1 - 0.05, 0.02f);
  EXPECT_TRUE(r->CuongHoa) << "rage lasts one second more than its length";
  EXPECT_FLOAT_EQ(r->chimang, 40 + c.chiMang);
  h.StepSeconds(0.1, 0.02f);
  EXPECT_FALSE(r->CuongHoa);
  EXPECT_FLOAT_EQ(r->chimang, 40);
}

// 15 and 16 stars differ only in the side's life steal, 25 against 30. From 21 to 25 stars the
// critical bonus grows by 4 and the life steal by 8. 40 stars give the same as 30. The fixture's
// default of 3 stars gives the values of the first row, on which the expectations of 25 and 5 in
// later tests rest.
INSTANTIATE_TEST_SUITE_P(Table, HacLongSao,
                         ::testing::Values(SaoCase{"Stars15", 15, 5, 5, 25},
                                           SaoCase{"Stars16", 16, 5, 5, 30},
                                           SaoCase{"Stars21", 21, 6, 11, 41},
                                           SaoCase{"Stars25", 25, 6, 15, 49},
                                           SaoCase{"Stars30", 30, 8, 22, 65},
                                           SaoCase{"Stars40", 40, 8, 22, 65}),
                         ::testsupport::CaseName{});

// ---- the computer's and the player's use ---------------------------------------------------

struct DrawCase {
  const char* name;
  float r;
  const char* skill;
};
class HacLongRut : public HacLong, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(HacLongRut, TheDrawChoosesTheSkillAndCarriesItOut) {
  const DrawCase& c = GetParam();
  HacLongDem* r = Rong(false);
  // Gives the claw something to find; without an enemy the DoatMenh row would end with no target.
  FighterDiChuan* blue = Unit<FighterDiChuan>(Xanh(), "b1", -2);
  // The draw is passed in, so the choice does not depend on chance.
  r->KichHoatSkill(c.r);
  ASSERT_EQ(r->uses, std::vector<std::string>{c.skill});
  const std::string skill = c.skill;
  EXPECT_EQ(r->CuongHoa, skill == "CuongNo");
  // 1.25 s is past both delays, 1 s for the life steal and 1.2 s for the claw. Each check compares
  // two booleans, so it also fails when a skill that was not drawn takes effect.
  h.StepSeconds(1.25, 0.01f);
  EXPECT_EQ(r->isHapHuyet, skill == "HapHuyet") << "1 s after the use";
  EXPECT_EQ(r->TargetDoatMenh.Get() == UnitOf(blue), skill == "DoatMenh") << "1.2 s after the use";
}

// The draw is compared with running sums, 0.4 and then 0.7, and a value equal to a sum belongs to
// the next skill: 0.39 gives CuongNo, 0.4 gives HapHuyet, and 0.7 gives DoatMenh.
INSTANTIATE_TEST_SUITE_P(Table, HacLongRut,
                         ::testing::Values(DrawCase{"JustBelowFirstWeight", 0.39f, "CuongNo"},
                                           DrawCase{"FirstWeight", 0.4f, "HapHuyet"},
                                           DrawCase{"JustBelowSecondWeight", 0.69f, "HapHuyet"},
                                           DrawCase{"SecondWeight", 0.7f, "DoatMenh"}),
                         ::testsupport::CaseName{});

TEST_F(HacLong, ARedDragonRagesAtItsFirstAttackAndUsesASkillEveryTwelveSecondsAfter) {
  HacLongDem* r = Rong(false);
  EXPECT_TRUE(r->BiDong);
  // Longer than the 12 s between uses, so a timer that ran from the start would already have
  // fired.
  h.StepSeconds(13, 0.02f);
  EXPECT_TRUE(r->uses.empty()) << "the timer waits for the first rage";
  EXPECT_FALSE(r->CuongHoa);

  r->ABSAnimatorAttack();  // the walk step: the target is in reach
  EXPECT_TRUE(r->isCuongNoStart);
  EXPECT_TRUE(r->CuongHoa);
  EXPECT_EQ(r->animplay, "CuongNo");
  h.StepSeconds(11.9, 0.02f);
  EXPECT_TRUE(r->uses.empty());
  h.StepSeconds(0.2, 0.02f);
  // Only the number of uses is checked, since the computer draws the skill at random.
  EXPECT_EQ(r->uses.size(), 1u) << "12 s after the first rage";
  // Ends the rage animation, which would otherwise hold back the animation change of the next
  // attack call.
  r->UpdateAnimCuongNo();
  r->ABSAnimatorAttack();
  // The clock stands at 12.1 s after the first rage. 11.8 s more is 23.9 s, still one use, and
  // another 0.3 s passes 24 s and brings the second.
  h.StepSeconds(11.8, 0.02f);
  EXPECT_EQ(r->uses.size(), 1u) << "no second first rage, and the next use is 12 s on";
  h.StepSeconds(0.3, 0.02f);
  EXPECT_EQ(r->uses.size(), 2u);
}

TEST_F(HacLong, NoComputerUseInTheOnlineArenaNorOnThePlayersSide) {
  vc().chedodau = CheDoDau::Online;
  HacLongDem* red = Rong(false, 3, "d1");
  // The mode is switched between the two spawns so that each dragon misses one condition: red is
  // on the computer's side but online, and blue is in a mode with computer uses but on the
  // player's side. Neither may get BiDong at its start.
  vc().chedodau = CheDoDau::VienChinh;
  HacLongDem* blue = Rong(true, 3, "x1");
  vc().chedodau = CheDoDau::Online;
  for (HacLongDem* r : {red, blue}) {
    EXPECT_FALSE(r->BiDong);
    r->ABSAnimatorAttack();
    EXPECT_FALSE(r->CuongHoa);
    EXPECT_EQ(r->animplay, "Attack");
  }
  h.StepSeconds(13, 0.02f);
  EXPECT_TRUE(red->uses.empty());
  EXPECT_TRUE(blue->uses.empty());
}

TEST_F(HacLong, ThePlayersDragonTakesTheFirstHiddenHudSkillSlot) {
  SceneObject* row = hud().OSkill->Child(1);
  // The whole skill panel is hidden as well, as a line-up without skills could leave it. Claiming
  // a slot has to show the panel, or the button would stay invisible.
  hud().OSkill->SetActive(false);
  row->Child(1)->SetActive(false);
  row->Child(2)->SetActive(false);
  Rong(true, 3, "x1");
  EXPECT_TRUE(hud().OSkill->activeSelf());
  SceneObject* slot = row->Child(1);
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_EQ(slot->name(), "DienKienTuThan");
  EXPECT_TRUE(slot->GetComponent<engine::Button>()->interactable);
  SceneObject* cover = slot->Child(1);
  EXPECT_FALSE(cover->activeSelf());
  ASSERT_TRUE(cover->GetComponent<engine::Image>()->sprite.get());
  EXPECT_EQ(cover->GetComponent<engine::Image>()->sprite.get()->name(), "DienKienTuThan");
  // Claiming slot 1 sets the cooldown entry of the same index to 0, so the button starts ready,
  // and leaves its neighbours at 5.
  EXPECT_EQ(vc().timeskill, (std::vector<float>{5, 0, 5}));
  EXPECT_FALSE(row->Child(2)->activeSelf()) << "one slot per dragon";

  // Two slots were free and one is taken. The second dragon gets slot 2, and the third must start
  // normally without a button and without overwriting slot 0.
  Rong(true, 3, "x2");  // takes the last one
  Rong(true, 3, "x3");  // finds none
  EXPECT_EQ(row->Child(2)->name(), "DienKienTuThan");
  EXPECT_EQ(row->Child(0)->name(), "s0");
  Rong(false, 3, "d1");  // the red side adds no button
  EXPECT_EQ(vc().timeskill, (std::vector<float>{5, 0, 0}));
}

TEST_F(HacLong, ASkillUseCoolsTheThirdSlotDownOnThePlayersSideOnly) {
  HacLongDem* red = Rong(false, 3, "d1");
  red->UseSkill();
  // Red goes first, because both dragons share this list and blue's 12 would hide whether red had
  // left the 5 alone.
  EXPECT_FLOAT_EQ(vc().timeskill[2], 5);
  HacLongDem* blue = Rong(true, 3, "x1");
  blue->UseSkill();
  EXPECT_FLOAT_EQ(vc().timeskill[2], 12);
}

// ---- rage ----------------------------------------------------------------------------------

TEST_F(HacLong, RageIsInvulnerableUntilItsAnimationEventThenFiresARageProjectileOnEveryEvent) {
  HacLongDem* r = Rong();
  r->maxStateAttack = 4;
  // Enough HP to outlast the whole volley.
  FighterDiChuan* d = Red("d1", 3, 100000);
  r->Target = UnitOf(d);
  r->CuongNo(false);
  EXPECT_TRUE(r->battu);
  EXPECT_FALSE(r->setAnim);
  r->MatMau(500, nullptr, false);
  EXPECT_FLOAT_EQ(r->hp, 1000) << "invulnerable";
  // setAnim is false during the rage animation, so this attack call must not replace it. The same
  // call after the event plays Attack2, the attack of the rage.
  r->ABSAnimatorAttack();
  EXPECT_EQ(r->animplay, "CuongNo") << "animation changes wait for the event";
  // One event lifts both locks, the invulnerability and the hold on animation changes. A rage
  // whose event never came would keep both.
  r->UpdateAnimCuongNo();
  EXPECT_FALSE(r->battu);
  EXPECT_TRUE(r->setAnim);
  r->MatMau(500, nullptr, false);
  EXPECT_FLOAT_EQ(r->hp, 500);
  r->ABSAnimatorAttack();
  EXPECT_EQ(r->animplay, "Attack2");

  // In rage each attack event fires one projectile, objects 2 to 5 in order. Bare projectiles stay
  // active once fired, so the fifth event finds none free and records nothing.
  for (int i = 0; i < 4; ++i) AttackEvent(r);
  EXPECT_EQ(Skills("x1"), (std::vector<std::string>{"2", "3", "4", "5"}));
  for (std::size_t i = 2; i <= 5; ++i) EXPECT_TRUE(r->skillObj[i]->activeSelf()) << i;
  EXPECT_FALSE(r->skillObj[0]->activeSelf());
  AttackEvent(r);
  EXPECT_EQ(Skills("x1").size(), 4u) << "every rage projectile is on its way";
}

TEST_F(HacLong, OutsideRageItFiresItsTwoProjectilesOnEventsOneAndFour) {
  HacLongDem* r = Rong();
  r->maxStateAttack = 4;
  AttackEvent(r);
  EXPECT_TRUE(Skills("x1").empty()) << "no target";
  // The event without a target was still counted. Without this reset the next four would not be
  // events one to four, and the projectiles would come at other moments.
  r->stateAnimAttack = 0;
  r->Target = UnitOf(Red("d1", 3));
  for (int i = 0; i < 4; ++i) AttackEvent(r);
  EXPECT_EQ(Skills("x1"), (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(r->skillObj[1]->activeSelf());
  for (std::size_t i = 2; i <= 5; ++i) EXPECT_FALSE(r->skillObj[i]->activeSelf()) << i;
}

TEST_F(HacLong, ItsProjectilesOneToFiveHitLikeObjectZero) {
  // Built without the bare flag this time, because the test needs the controllers on the
  // projectiles.
  auto* r = Unit<HacLongDem>(Xanh(), "x1", 0, 6);
  r->AbsStart();
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(r->skillObj[i]->GetComponent<SkillDraController>()->skillmoveok.size(), 1u) << i;
  }
  FighterDiChuan* d = Red("d1", 3);
  r->Target = UnitOf(d);
  // Calls the arrival callback directly, so the hit does not depend on flight time. One hit takes
  // 1000 HP to 900.
  r->skillObj[3]->GetComponent<SkillDraController>()->skillmoveok[0]();
  EXPECT_FLOAT_EQ(d->hp, 900);
}

TEST_F(HacLong, TheRageShakeRunsTenTimesOneTenthOfASecondApartThenEnds) {
  std::vector<double> shakes;
  int ends = 0;
  const double start = engine::Time::time();
  vc().StartRoutine(HacLongAttack::RungCuongNo([&] { shakes.push_back(engine::Time::time()); },
                                               [&] {
                                                 ++ends;
                                                 EXPECT_EQ(shakes.size(), 10u);
                                               }));
  // Nothing may happen before 0.1 s: the routine waits first and shakes afterwards.
  h.StepSeconds(0.09, 0.01f);
  EXPECT_TRUE(shakes.empty());
  // Ten waits of at most about 0.11 s end by 1.1 s. The clock stops at 1.59 s, so an eleventh
  // shake would show up as well.
  h.StepSeconds(1.5, 0.01f);
  ASSERT_EQ(shakes.size(), 10u);
  // Each wait ends at the first frame at or after its 0.1 s.
  double last = start;
  for (double t : shakes) {
    EXPECT_GE(t - last, 0.1 - 1e-4);
    // A wait can overrun by one frame of 0.01 s, and the rest of the margin is for rounding.
    EXPECT_LE(t - last, 0.1 + 0.011);
    last = t;
  }
  EXPECT_EQ(ends, 1) << "the end follows the tenth";
}

TEST_F(HacLong, RageDimsTheHudUntilTheTenthShakeAndShakesTheCamera) {
  HacLongDem* r = Rong();
  const engine::Vec3 rest = camera->position();
  r->CuongNo(false);
  EXPECT_TRUE(Dimmed());
  bool moved = false;
  // 95 frames of 0.01 s are 0.95 s, just short of the tenth shake at 1 s. Movement is gathered
  // over all the frames because the camera may be back at its rest position on the last one.
  for (int i = 0; i < 95; ++i) {
    h.Step(0.01f);
    moved = moved || camera->position() != rest;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(Dimmed()) << "ten waits of 0.1 s are not over";
  h.StepSeconds(0.25, 0.01f);
  EXPECT_FALSE(Dimmed());
}

struct ChiMangCase {
  const char* name;
  float chimang;
  bool renew;  // a second rage 3 s into the first
  float during;
};
class HacLongChiMang : public HacLong, public ::testing::WithParamInterface<ChiMangCase> {};

TEST_P(HacLongChiMang, RageNeverLowersTheOwnCriticalChance) {
  const ChiMangCase& c = GetParam();
  // 30 stars give a critical bonus of 22 and a rage of 8 + 1 = 9 s.
  HacLongDem* r = Rong(true, 30);
  r->chimang = c.chimang;
  r->CuongNo(false);
  EXPECT_FLOAT_EQ(r->chimang, c.during);
  if (c.renew) {
    // The second rage restarts the length. It is still on 8.9 s later, 11.9 s after the first use,
    // although the first alone would have ended at 9 s.
    h.StepSeconds(3, 0.02f);
    r->CuongNo(false);
    EXPECT_FLOAT_EQ(r->chimang, c.during) << "the bonus counts once";
  }
  h.StepSeconds(8.9, 0.02f);
  EXPECT_TRUE(r->CuongHoa);
  EXPECT_FLOAT_EQ(r->chimang, c.during);
  h.StepSeconds(0.2, 0.02f);
  EXPECT_FALSE(r->CuongHoa);
  EXPECT_FLOAT_EQ(r->chimang, c.chimang);
}

// 90 + 22 is held at 100, and afterwards the dragon must have 90 again, not 100 - 22 = 78. A
// renewed rage on 50 stays at 72 instead of climbing to 94.
INSTANTIATE_TEST_SUITE_P(Table, HacLongChiMang,
                         ::testing::Values(ChiMangCase{"Capped", 90, false, 100},
                                           ChiMangCase{"CappedAndRenewed", 90, true, 100},
                                           ChiMangCase{"RenewedAddsOnce", 50, true, 72}),
                         ::testsupport::CaseName{});

TEST_F(HacLong, InReplayTheRecordedRageDimsAndShakes) {
  HacLongDem* r = Rong();
  // A control: another recorded animation must not dim the screen.
  r->PlayAnimReplay("Attack");
  EXPECT_FALSE(Dimmed());
  r->PlayAnimReplay("CuongNo");
  EXPECT_TRUE(Dimmed());
  EXPECT_FALSE(r->CuongHoa) << "only shown";
  // 1.2 s covers the ten shakes, after which the dimming is lifted in replay too.
  h.StepSeconds(1.2, 0.01f);
  EXPECT_FALSE(Dimmed());
}

// ---- life steal ----------------------------------------------------------------------------

struct SideCase {
  const char* name;
  bool xanh;
  const char* icon;
};
class HacLongHapHuyet : public HacLong, public ::testing::WithParamInterface<SideCase> {};

TEST_P(HacLongHapHuyet, OneSecondAfterTheUseItsSideStealsLifeUntilItEnds) {
  const SideCase& c = GetParam();
  SceneObject* own = c.xanh ? Xanh() : Do();
  SceneObject* other = c.xanh ? Do() : Xanh();
  HacLongDem* r = Rong(c.xanh);
  r->huthp = r->maxhuthp = 10;
  // huthp and maxhuthp are set together so that the value to return to is the same as the starting
  // one.
  auto mate = [&](const std::string& name, float huthp) {
    auto* m = Unit<FighterDiChuan>(own, name, 1);
    m->huthp = m->maxhuthp = huthp;
    return m;
  };
  FighterDiChuan* m1 = mate("m1", 20);
  FighterDiChuan* m2 = mate("m2", 90);
  auto* enemy = Unit<FighterDiChuan>(other, "e1", 3);
  enemy->huthp = enemy->maxhuthp = 5;
  (c.xanh ? vc().muctieuxanh : vc().muctieudo) = UnitOf(enemy);
  vc().timeskill = {5, 5, 5};

  r->HapHuyet(false);
  h.StepSeconds(0.95, 0.01f);
  EXPECT_FLOAT_EQ(r->huthp, 10) << "not before 1 s";
  h.StepSeconds(0.1, 0.01f);
  EXPECT_TRUE(r->isHapHuyet);
  // The dragon itself goes from 10 to 100, far more than the 25 its side gets. The mates go from
  // 20 to 45 and from 90 to 100 instead of 115.
  EXPECT_FLOAT_EQ(r->huthp, 100);
  EXPECT_FLOAT_EQ(m1->huthp, 45);
  EXPECT_FLOAT_EQ(m2->huthp, 100) << "capped";
  EXPECT_FLOAT_EQ(enemy->huthp, 5);
  SceneObject* icon = hud().sceneObject()->Child(c.xanh ? 1 : 2)->FindChild(c.icon);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->activeSelf());
  // Only a use on the player's side starts the HUD cooldown; red's leaves the 5.
  EXPECT_FLOAT_EQ(vc().timeskill[2], c.xanh ? 12 : 5);
  SceneObject* tower = (c.xanh ? vc().TruXanh : vc().TruDo).Get();
  EXPECT_NE(tower->FindChild("HapHuyetHacLong"), nullptr) << "the effect leaves its own tower";

  // The effect began at 1 s and lasts 5 + 1 = 6 s. It is still on at 6.95 s and over at 7.15 s.
  h.StepSeconds(5.9, 0.02f);
  EXPECT_TRUE(r->isHapHuyet) << "one second more than its length";
  h.StepSeconds(0.2, 0.02f);
  EXPECT_FALSE(r->isHapHuyet);
  EXPECT_FLOAT_EQ(r->huthp, 10);
  EXPECT_FLOAT_EQ(m1->huthp, 20);
  // The capped mate has to return to 90. Taking the 25 off again would leave it at 75, so the end
  // cannot simply undo the addition.
  EXPECT_FLOAT_EQ(m2->huthp, 90);
}

INSTANTIATE_TEST_SUITE_P(Table, HacLongHapHuyet,
                         ::testing::Values(SideCase{"Blue", true, "iconHapHuyetXanh"},
                                           SideCase{"Red", false, "iconHapHuyetDo"}),
                         ::testsupport::CaseName{});

TEST_F(HacLong, ALifeStealDueAfterTheDragonIsGoneDoesNothing) {
  HacLongDem* r = Rong();
  auto* m = Unit<FighterDiChuan>(Xanh(), "m1", 1);
  m->huthp = m->maxhuthp = 20;
  r->HapHuyet(false);
  r->DoatMenh(false);
  // An enemy is present, so a claw that still came would have a target and be recorded. Its
  // absence is then due to the destroyed dragon.
  Red("d1", 3);
  engine::Destroy(UnitOf(r));
  h.StepSeconds(1.5, 0.01f);
  EXPECT_FLOAT_EQ(m->huthp, 20);
  EXPECT_TRUE(SuKien("skill").empty()) << "no claw";
}

TEST_F(HacLong, UsesDueDuringTheFiveSecondsAfterItsDeathStillRun) {
  HacLongDem* r = Rong();
  auto* m = Unit<FighterDiChuan>(Xanh(), "m1", 1);
  m->huthp = m->maxhuthp = 20;
  Red("d1", 3);
  r->HapHuyet(false);
  r->DoatMenh(false);
  // Both revives count as used, so the next lethal hit really kills.
  r->hoisinh = 2;
  r->MatMau(5000, nullptr, false);
  ASSERT_FALSE(UnitOf(r)->activeSelf());
  EXPECT_EQ(Skills("x1").size(), 1u) << "the claw of its death";
  // The unit is hidden but not yet destroyed, so the delays go on: the life steal comes at 1 s and
  // the claw at 1.2 s, both well within the five seconds.
  h.StepSeconds(1.3, 0.01f);
  EXPECT_FLOAT_EQ(m->huthp, 45) << "the life steal came";
  EXPECT_EQ(Skills("x1").size(), 2u) << "and the claw";
}

TEST_F(HacLong, ALifeStealStillRunningWhenTheDragonIsDestroyedGivesItsSideTheirValuesBack) {
  HacLongDem* r = Rong();
  auto* m = Unit<FighterDiChuan>(Xanh(), "m1", 1);
  m->huthp = m->maxhuthp = 20;
  r->HapHuyet(false);
  h.StepSeconds(1.1, 0.01f);
  ASSERT_FLOAT_EQ(m->huthp, 45);
  // The first two hits are absorbed by revives, and the third one kills.
  for (int i = 0; i < 3; ++i) r->MatMau(5000, nullptr, false);  // dies, hidden for 5 s
  h.StepSeconds(3, 0.02f);
  EXPECT_FLOAT_EQ(m->huthp, 45) << "its step stopped at its death";
  // The steal began at 1 s and would have ended by itself at 7 s. The unit is destroyed at about
  // 6.1 s and the clock stops at 6.3 s, so it must be the destruction that gives the values back.
  h.StepSeconds(2.2, 0.02f);
  EXPECT_FLOAT_EQ(m->huthp, 20) << "given back when the unit goes";
}

// ---- the claw ------------------------------------------------------------------------------

TEST_F(HacLong, InTheChallengeArenaTheClawKillsTheStrongestEnemyOutright) {
  vc().chedodau = CheDoDau::LoiDai;
  HacLongDem* r = Rong();
  FighterDiChuan* weak = Red("d1", 3, 1000, 100);
  FighterDiChuan* strong = Red("d2", 4, 100000, 500);
  engine::Ref<SceneObject> target(UnitOf(strong));
  // Puts the target off the ground line, at height 0.5 and depth 2. The claw must take over its x
  // and z but not its height.
  strong->sceneObject()->parent()->SetPosition({4, 0.5f, 2});
  // Called directly, the claw appears at once; the 1.2 s delay belongs to DoatMenh.
  r->SDDoatMenh(false);
  EXPECT_EQ(r->TargetDoatMenh.Get(), target.Get());
  EXPECT_TRUE(Claw(r)->activeSelf());
  EXPECT_EQ(Claw(r)->position(), (engine::Vec3{4, -1.8f, 2})) << "under the target, the blue tower's height - 1.8";
  EXPECT_EQ(Skills("x1"), std::vector<std::string>{"6"});
  EXPECT_FLOAT_EQ(vc().timeskill[2], 12);
  Strike(r);
  h.Step();
  EXPECT_FALSE(target) << "dead whatever its HP";
  EXPECT_FLOAT_EQ(weak->hp, 1000);
  bool recorded = false;
  // The kill is recorded as a fill value of -1 for the target.
  for (const auto& [id, v] : SuKien("fillhp")) recorded = recorded || (id == "d2" && v == "-1");
  EXPECT_TRUE(recorded);
}

struct IntakeCase {
  const char* name;
  float netranh, giapphantram;
};
class HacLongVienChinh : public HacLong, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(HacLongVienChinh, AgainstTheComputerTheClawDealsItsBlowThroughTheIntake) {
  const IntakeCase& c = GetParam();
  vc().chedodau = CheDoDau::VienChinh;
  HacLongDem* r = Rong();
  FighterDiChuan* d = Red("d1", 3, 100000, 500);
  // Takes the same blow through MatMau directly, so the test needs no copy of the damage rules. It
  // stands on the dragon's own side, where the claw does not look for a target.
  FighterDiChuan* twin = Unit<FighterDiChuan>(Xanh(), "twin", -3);
  for (FighterDiChuan* f : {d, twin}) {
    f->hp = f->Maxhp = 100000;
    f->netranh = c.netranh;
    f->giapphantram = c.giapphantram;
  }
  r->SDDoatMenh(false);
  Strike(r);
  twin->MatMau(HacLongAttack::kSatThuongDoatMenh, r, false);
  EXPECT_FLOAT_EQ(d->hp, twin->hp);
  // Equal HP alone would also hold if neither were hit. HP must therefore fall in the rows that
  // cannot dodge and stay at 100000 with a dodge chance of 100.
  EXPECT_EQ(d->hp < 100000, c.netranh < 100);
  h.Step();
  // The same strike that kills outright in the challenge arena leaves this target alive.
  EXPECT_TRUE(UnitOf(d));
}

INSTANTIATE_TEST_SUITE_P(Table, HacLongVienChinh,
                         ::testing::Values(IntakeCase{"Plain", 0, 0},
                                           IntakeCase{"HalfArmour", 0, 50},
                                           IntakeCase{"AlwaysDodges", 100, 0}),
                         ::testsupport::CaseName{});

TEST_F(HacLong, WithoutAStrongEnemyTheClawStrikesTheFirstUnitAndWithoutAnyOnlyLogs) {
  vc().chedodau = CheDoDau::LoiDai;
  HacLongDem* r = Rong();
  {
    testsupport::LogCapture log;
    r->SDDoatMenh(false);
    EXPECT_FALSE(Claw(r)->activeSelf());
    EXPECT_FALSE(r->TargetDoatMenh);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no enemy dragon"), std::string::npos);
  }
  EXPECT_FLOAT_EQ(vc().timeskill[2], 12) << "the cooldown either way";
  // Cleared so that the 12 below can only come from the second use.
  vc().timeskill[2] = 0;
  FighterDiChuan* first = Red("d1", 3);
  FighterDiChuan* second = Red("d2", 4, 1000, 900);
  // With 400 and 300 HP neither unit counts as strong, not even the second with its 900 damage.
  // The claw then falls back to the first one in order instead of choosing the better of the two.
  first->hp = 400;
  second->hp = 300;
  r->SDDoatMenh(false);
  EXPECT_EQ(r->TargetDoatMenh.Get(), UnitOf(first));
  EXPECT_FLOAT_EQ(vc().timeskill[2], 12);
}

TEST_F(HacLong, InReplayTheClawIsOnlyShownAtTheCurrentTarget) {
  vc().chedodau = CheDoDau::Replay;
  HacLongDem* r = Rong();
  FighterDiChuan* d = Red("d1", 3);
  FighterDiChuan* other = Red("d2", 6, 1000, 900);
  // In replay the call itself has no effect: no claw, no record and no cooldown, because what is
  // shown comes from the recording.
  r->SDDoatMenh(false);
  EXPECT_FALSE(Claw(r)->activeSelf());
  EXPECT_TRUE(Skills("x1").empty());
  EXPECT_FLOAT_EQ(vc().timeskill[2], 5);
  // The current target is the weaker unit. A claw that searched for itself could pick d2, so
  // finding d1 shows that it follows Target.
  r->Target = UnitOf(d);
  Claw(r)->SetActive(true);  // the recorded index 6, as the replay shows it
  EXPECT_EQ(r->TargetDoatMenh.Get(), UnitOf(d));
  EXPECT_FLOAT_EQ(Claw(r)->position().x, 3);
  Strike(r);
  h.Step();
  EXPECT_FLOAT_EQ(d->hp, 1000);
  EXPECT_TRUE(UnitOf(d));
  EXPECT_TRUE(UnitOf(other));
}

TEST_F(HacLong, TheClawWithoutATargetHidesItself) {
  HacLongDem* r = Rong();
  // Showing the claw looks for its target within the same call, so it is already hidden again on
  // the next line.
  Claw(r)->SetActive(true);
  EXPECT_FALSE(Claw(r)->activeSelf());
}

// ---- revives and death ---------------------------------------------------------------------

TEST_F(HacLong, TwoRevivesThenTheThirdLethalHitKills) {
  HacLongDem* r = Rong();
  engine::Ref<SceneObject> unit(UnitOf(r));
  for (int i = 1; i <= 2; ++i) {
    // 1500 against 1000 HP is lethal. A revive fills the HP up completely, adds one to hoisinh and
    // shows one popup, so the three numbers move together.
    r->MatMau(1500, nullptr, false);
    EXPECT_FLOAT_EQ(r->hp, 1000) << i;
    EXPECT_EQ(r->hoisinh, i);
    EXPECT_EQ(Popups("hoisinh"), i);
    EXPECT_TRUE(unit->activeSelf());
  }
  // 1000 - 400 = 600. Only a lethal hit uses up a revive.
  r->MatMau(400, nullptr, false);
  EXPECT_FLOAT_EQ(r->hp, 600) << "a hit that is not lethal takes no revive";
  EXPECT_EQ(r->hoisinh, 2);
  r->MatMau(1500, nullptr, false);
  EXPECT_FALSE(unit->activeSelf()) << "the third lethal hit";
  EXPECT_EQ(Popups("hoisinh"), 2);
}

TEST_F(HacLong, DeathFiresTheClawOnceHidesTheUnitUnderTheSkillLayerAndDestroysItFiveSecondsLater) {
  vc().chedodau = CheDoDau::LoiDai;
  HacLongDem* r = Rong();
  FighterDiChuan* d = Red("d1", 3);
  engine::Ref<SceneObject> unit(UnitOf(r));
  engine::Ref<SceneObject> target(UnitOf(d));
  r->hoisinh = 2;
  r->MatMau(5000, nullptr, false);
  EXPECT_FALSE(unit->activeSelf());
  EXPECT_EQ(unit->parent(), vc().ObjSkill.Get());
  EXPECT_EQ(Skills("x1"), std::vector<std::string>{"6"});
  EXPECT_EQ(hud().chet, std::vector<std::string>{"x1"});
  // The hidden unit can still be reached for five seconds, both by hits and by Die. Neither may
  // run the death a second time, or the claw and the HUD entry would be doubled.
  r->MatMau(5000, nullptr, false);  // a hit on the hidden unit
  r->Die();
  EXPECT_EQ(Skills("x1").size(), 1u) << "the claw fires once";
  EXPECT_EQ(hud().chet.size(), 1u);
  Strike(r);  // the claw strikes while the dragon waits
  h.Step();
  EXPECT_FALSE(target);
  // The clock is still short of 5 s here; the next 0.3 s take it past that point.
  h.StepSeconds(4.8, 0.02f);
  EXPECT_TRUE(unit);
  h.StepSeconds(0.3, 0.02f);
  EXPECT_FALSE(unit);
}

TEST_F(HacLong, ItsCleanUpKeepsTheClaw) {
  HacLongDem* r = Rong(true, 3, "x1", false);
  std::vector<engine::Ref<SceneObject>> skills(r->skillObj.begin(), r->skillObj.end());
  // Hiding a shown skill object moves it from the unit to the skill layer. Destroying the unit
  // then no longer takes it along, so the projectiles have to be removed by the dragon's own
  // clean-up.
  for (auto& s : skills) {  // each shown once and hidden again: now under the skill layer
    s->SetActive(true);
    s->SetActive(false);
  }
  ASSERT_EQ(Claw(r)->parent(), vc().ObjSkill.Get());
  engine::Destroy(UnitOf(r));
  h.Step();
  // The bound leaves out the last object, the claw, which has to survive because the dragon's
  // death fires it.
  for (std::size_t i = 0; i + 1 < skills.size(); ++i) EXPECT_FALSE(skills[i]) << i;
  EXPECT_TRUE(skills.back());
}

TEST_F(HacLong, StunsDoNothingAndASlowChangesNoSpeed) {
  HacLongDem* r = Rong();
  r->speed = r->maxspeed = 2;
  r->Choang(3, false);
  // The slow is taken in and recorded with its time, but neither the effect event nor the effect
  // object may appear, and the speed stays at 2.
  r->LamChamABS(dataLamCham{3, "banglamcham", 4});
  EXPECT_FLOAT_EQ(r->speed, 2);
  ASSERT_EQ(SuKien("timelamcham").size(), 1u) << "recorded and timed";
  EXPECT_TRUE(SuKien("hieuunglamcham").empty());
  EXPECT_EQ(r->sceneObject()->FindChild("banglamcham"), nullptr);
}

// ---- the online arena ----------------------------------------------------------------------

TEST_F(HacLong, OnlineAUseIsOnlySentAndTheMirroredOneRunsIt) {
  vc().chedodau = CheDoDau::Online;
  std::vector<std::pair<std::string, bool>> sent;
  // Collects what would go to the server, as text together with the flag it is sent with.
  PVEManager::hooks.AddUpdateData = [&](const EventJson& json, bool set) {
    sent.emplace_back(json.ToString(), set);
  };
  HacLongDem* r = Rong();
  Red("d1", 3);
  r->chimang = 10;
  // The argument false marks the player's own use. Online it only produces a message, and rage,
  // invulnerability, critical chance and dimming all stay untouched until the mirrored call comes.
  r->CuongNo(false);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, R"({"id":"x1","func":"CuongNo"})");
  EXPECT_TRUE(sent[0].second);
  EXPECT_FALSE(r->CuongHoa);
  EXPECT_FALSE(r->battu);
  EXPECT_FLOAT_EQ(r->chimang, 10);
  EXPECT_FALSE(Dimmed());

  r->HapHuyet(false);
  // The claw is sent under the name of its delayed step, SDDoatMenh, once the 1.2 s are over. The
  // receiving side therefore runs the strike without waiting again.
  r->DoatMenh(false);
  ASSERT_EQ(sent.size(), 2u) << "the claw's use is sent when its delay is over";
  EXPECT_EQ(sent[1].first, R"({"id":"x1","func":"HapHuyet"})");
  h.StepSeconds(1.3, 0.01f);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].first, R"({"id":"x1","func":"SDDoatMenh"})");
  EXPECT_FALSE(r->isHapHuyet);
  EXPECT_FALSE(Claw(r)->activeSelf());

  // True marks a use that came back from the server. It is carried out, here raising the critical
  // chance from 10 to 15, and is not sent again, which would make it go round in circles.
  r->FuncInvokeOnline("CuongNo", {engine::Value(true)});
  EXPECT_TRUE(r->CuongHoa);
  EXPECT_FLOAT_EQ(r->chimang, 15);
  r->FuncInvokeOnline("SDDoatMenh", {engine::Value(true)});
  EXPECT_TRUE(Claw(r)->activeSelf());
  EXPECT_EQ(sent.size(), 3u) << "mirrored uses send nothing";
  {
    testsupport::LogCapture log;
    r->FuncInvokeOnline("Bay", {engine::Value(true)});
    // An empty parameter list is no error: the flag counts as false, so the use is sent instead of
    // run. Only the unknown name before it logs a line.
    r->FuncInvokeOnline("HapHuyet", {});
    EXPECT_EQ(log.lines.size(), 1u) << "the unknown name";
  }
  ASSERT_EQ(sent.size(), 4u) << "a use without its flag counts as the player's own";
  EXPECT_EQ(sent[3].first, R"({"id":"x1","func":"HapHuyet"})");
}

// ---- the battle template -------------------------------------------------------------------

class HacLongTemplate : public AssetBattle {};

TEST_F(HacLongTemplate, SpawnsWithItsSevenSkillObjectsAnimationsAndReceiver) {
  Rec rec;
  rec.kind = "RongHacLong";
  rec.sao = 25;
  auto* r = Spawn<HacLongAttack>(rec);
  ASSERT_NE(r, nullptr);
  // Lets the spawn animation finish. AbsStart runs at its end, and the star values checked below
  // are set there.
  StepFor(0.6);
  SceneObject* unit = r->sceneObject()->parent();
  auto* anim = unit->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  for (const char* s : {"Spawn", "Flying", "Attack", "Attack2", "CuongNo", "Win"})
    EXPECT_TRUE(anim->HasState(s)) << s;
  // The receiver sits on the unit, beside the animator, while the dragon's own component is on the
  // child.
  EXPECT_NE(unit->GetComponent<HacLongUpdateAnimator>(), nullptr);
  ASSERT_EQ(r->skillObj.size(), 7u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NE(r->skillObj[i]->GetComponent<SkillEffectHacLong>(), nullptr) << i;
  EXPECT_NE(Claw(r)->GetComponent<HacLongDoatMenh>(), nullptr);
  EXPECT_FLOAT_EQ(r->chiMangCuongNo, 15) << "the star values are set at start";

  r->CuongNo(false);
  EXPECT_TRUE(r->battu);
  // No event is fired by hand here. The locks open only if the template's rage animation carries
  // its event and the receiver passes it on.
  StepFor(1.1);  // the rage animation reaches its event through the receiver
  EXPECT_FALSE(r->battu);
  EXPECT_TRUE(r->setAnim);
}

TEST_F(HacLongTemplate, ARedDragonRagesWhenItFirstReachesItsTargetAndUsesASkillTwelveSecondsLater) {
  auto* blue = Unit<FighterDiChuan>(vc().TeamXanh.Get(), "b1", 0);
  // Enough HP to keep the target alive through more than twelve seconds of attacks.
  blue->hp = blue->Maxhp = 1e9f;
  Rec rec;
  rec.id = "d1";
  rec.kind = "RongHacLong";
  rec.tocchay = 2;
  auto* r = Spawn<HacLongAttack>(rec, "TeamDo");
  ASSERT_NE(r, nullptr);
  vc().muctieudo = UnitOf(blue);
  const double walked = StepUntil([&] { return r->CuongHoa; }, 10);
  ASSERT_TRUE(r->CuongHoa);
  EXPECT_GT(walked, 1.5) << "it walked to its target first";
  // The target stands at x 0, so the dragon's x is its distance. It stops within its reach, with
  // 0.05 allowed for the last step.
  EXPECT_LE(UnitOf(r)->position().x, r->tamdanhxa + 0.05f);
  EXPECT_FLOAT_EQ(r->timeCDbiDong, 12);
  StepFor(11.9);
  EXPECT_GT(r->timeCDbiDong, 0);
  EXPECT_LT(r->timeCDbiDong, 0.2f);
  // The timer had about 0.1 s left. It reaches zero, a skill is used, and it starts again from 12,
  // so about 11.9 s remain.
  StepFor(0.2);
  EXPECT_GT(r->timeCDbiDong, 11.7f) << "the first random use restarted the timer";
}

TEST_F(HacLongTemplate, TheClawsAnimationStrikesAndThenHidesIt) {
  vc().chedodau = CheDoDau::LoiDai;
  Rec rec;
  rec.kind = "RongHacLong";
  auto* r = Spawn<HacLongAttack>(rec);
  ASSERT_NE(r, nullptr);
  FighterDiChuan* d = Red("d1", 3);
  engine::Ref<SceneObject> target(d->sceneObject()->parent());
  StepFor(0.6);
  r->SDDoatMenh(false);
  ASSERT_TRUE(Claw(r)->activeSelf());
  // The animation's event lies between 0.3 and 0.5 s after the claw appears, and the target must
  // live until then. The claw stays visible after the strike and is hidden before 0.9 s.
  StepFor(0.3);
  EXPECT_TRUE(target);
  StepFor(0.2);
  EXPECT_FALSE(target) << "struck at the claw's event";
  EXPECT_TRUE(Claw(r)->activeSelf());
  StepFor(0.4);
  EXPECT_FALSE(Claw(r)->activeSelf());
}

}  // namespace
}  // namespace game::battletest
