// The stat component of the older battle units: hit intake, armour hit
// points, the bar, deaths and revives, freezes, knock-back, life steal and
// the contact rules.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "tests/CaseName.h"
#include "tests/game/battle/OlderFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// ---- intake ----------------------------------------------------------------

struct IntakeCase {
  const char* name;
  // In order: flat armour, percent armour, the attacker's penetration, the percent buff of the
  // unit's side, and the dodge chance.
  float giapso, giapphantram, xuyengiap, buff, netranh;
  bool battu, attacker;
  int hits;
  float hit, hpAfter;
  // Whether the health bar is visible after the hits.
  bool bar;
};

class ChiSoIntake : public OlderTest, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(ChiSoIntake, TakesTheHitAfterDodgeAndArmour) {
  const IntakeCase& c = GetParam();
  vc().buffgiapalldo = c.buff;
  vc().buffgiapallxanh = 77;  // the other side's buff never counts
  ChiSo* unit = DonVi(Do(), "d-1", {0, 0, 0});
  ChiSo* attacker = DonVi(Xanh(), "x-1", {-3, 0, 0});
  h.Step(kDt);
  // The stats are written after the first step, so the hits below meet the row's values and not
  // those from set-up.
  unit->giapso = c.giapso;
  unit->giapphantram = c.giapphantram;
  unit->netranh = c.netranh;
  unit->battu = c.battu;
  attacker->xuyengiap = c.xuyengiap;
  // Without an attacker the hit comes with a null pointer, which MatMau has to accept; flat armour
  // is then left out altogether.
  for (int i = 0; i < c.hits; ++i) unit->MatMau(c.hit, c.attacker ? attacker : nullptr);
  EXPECT_FLOAT_EQ(unit->hp, c.hpAfter);
  EXPECT_FLOAT_EQ(unit->ImgHp->fillAmount, c.hpAfter / 2000);
  // A dodged or blocked hit leaves the bar hidden, but one that armour reduces to zero still shows
  // it.
  EXPECT_EQ(BarShown(unit), c.bar);
}

// Penetration stops at zero armour: 30 - 50 adds nothing, so the hit stays 100 and not 120. The
// side's buff is added to the unit's own percentage, 10 + 15 = 25, leaving 75. Flat armour of 500
// turns a hit of 100 into 0, not into a heal. The dodge row repeats its hit 60 times so that a
// single failed dodge would show.
INSTANTIATE_TEST_SUITE_P(
    Table, ChiSoIntake,
    ::testing::Values(
        // 100 - (30 - 10) = 80, then 80 - 16 = 64.
        IntakeCase{"FlatArmourLessPenetrationThenPercent", 30, 20, 10, 0, 0, false, true, 1, 100,
                   1936, true},
        IntakeCase{"NoAttackerNoFlatArmour", 30, 20, 10, 0, 0, false, false, 1, 100, 1920, true},
        IntakeCase{"PenetrationBeyondArmour", 30, 0, 50, 0, 0, false, true, 1, 100, 1900, true},
        IntakeCase{"OwnSideBuffAdds", 0, 10, 0, 15, 0, false, true, 1, 100, 1925, true},
        IntakeCase{"NeverBelowZero", 500, 0, 0, 0, 0, false, true, 1, 100, 2000, true},
        IntakeCase{"Invulnerable", 0, 0, 0, 0, 0, true, true, 3, 100, 2000, false},
        IntakeCase{"Dodge99Always", 0, 0, 0, 0, 99, false, true, 60, 100, 2000, false}),
    ::testsupport::CaseName{});

// The hit that breaks the armour is swallowed whole: 50 - 80 leaves -30, and the surplus of 30
// does not reach hp. From then on hits go to hp in full, and the armour value stays at -30.
TEST_F(OlderTest, ArmourHitPointsTakeWholeHitsWhileTheyLast) {
  ChiSo* unit = DonVi(Xanh(), "x-1");
  h.Step(kDt);
  unit->hpgiap = 50;
  unit->maxhpgiap = 50;
  auto* giap = Child(unit, "ThanhMau/Giap")->GetComponent<engine::Image>();
  unit->MatMau(80, nullptr);
  EXPECT_FLOAT_EQ(unit->hpgiap, -30);
  EXPECT_FLOAT_EQ(unit->hp, 2000);
  // The fill is stored unclamped, so it reads -0.6 here.
  EXPECT_FLOAT_EQ(giap->fillAmount, -30.0f / 50);
  unit->MatMau(80, nullptr);
  EXPECT_FLOAT_EQ(unit->hpgiap, -30);
  EXPECT_FLOAT_EQ(unit->hp, 1920);
}

TEST_F(OlderTest, WorldBossMonsterEmitsEveryHitAndKeepsItsHp) {
  vc().chedodau = CheDoDau::BossTG;
  ChiSo* quai = DonVi(Do(), "quai-1");
  // The tag decides, together with the mode, whether hits are sent out instead of being taken from
  // hp.
  Of(quai)->SetTag("quai");
  ChiSo* other = DonVi(Do(), "d-2");
  h.Step(kDt);
  // Armour still applies before sending: 100 becomes 50 and 0.5 becomes 0.25. The payload is the
  // number as a quoted string, without trailing zeros.
  quai->giapphantram = 50;
  quai->MatMau(100, nullptr);
  quai->MatMau(0.5f, nullptr);
  other->MatMau(100, nullptr);
  h.Step(kDt);
  const auto emits = socket().EmitsOf("DanhBossTG");
  // Two messages for three hits: the one on the untagged unit must not be sent. An assertion,
  // because the entries are indexed next.
  ASSERT_EQ(emits.size(), 2u);
  EXPECT_EQ(emits[0].data, "\"50\"");
  EXPECT_EQ(emits[1].data, "\"0.25\"");
  EXPECT_FLOAT_EQ(quai->hp, 2000);
  EXPECT_TRUE(BarShown(quai));
  EXPECT_FLOAT_EQ(other->hp, 1900) << "only a unit tagged \"quai\" sends its hits";
}

class ChiSoBar : public OlderTest, public ::testing::WithParamInterface<CauHinh> {};

TEST_P(ChiSoBar, HidesFiveSecondsAfterTheLastChange) {
  // Chosen before the unit is built, so the unit runs under this quality from its creation.
  Setting::cauhinh = GetParam();
  ChiSo* unit = DonVi(Xanh(), "x-1");
  h.Step(kDt);
  unit->MatMau(10, nullptr);
  EXPECT_TRUE(BarShown(unit));
  // The heal comes 4 s after the hit. At 8.5 s the bar is still up, though the hit alone would
  // have hidden it at 5 s; at 9.1 s, more than 5 s after the heal, it is gone.
  h.StepSeconds(4, kDt);
  unit->huthp = 10;
  unit->HutMau();  // a heal restarts the wait as a hit does
  h.StepSeconds(4.5, kDt);
  EXPECT_TRUE(BarShown(unit));
  h.StepSeconds(0.6, kDt);
  EXPECT_FALSE(BarShown(unit));
}

// The values are bare enums without a name field, so the case name is made from the number.
INSTANTIATE_TEST_SUITE_P(EveryQuality, ChiSoBar,
                         ::testing::Values(CauHinh::CauHinhThap, CauHinh::CauHinhTrungBinh,
                                           CauHinh::CauHinhCao),
                         [](const ::testing::TestParamInfo<CauHinh>& i) {
                           return "Quality" + std::to_string(static_cast<int>(i.param));
                         });

// ---- death and revive -----------------------------------------------------------

struct DeathCase {
  const char* name;
  CheDoDau mode;
  bool red;  // the dying unit's side
  const char* unitName;
  bool targetRed;  // its target stands on the red side
  // The unit parts that the HUD is told about, in order; empty when it must stay silent.
  std::vector<std::string> hud;
  std::vector<std::string> routed;  // soloWin or trial-skill calls
};

class ChiSoDeath : public OlderTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ChiSoDeath, IsRoutedAndTheUnitRemoved) {
  const DeathCase& c = GetParam();
  vc().chedodau = c.mode;
  // The two skills have different names, so a mix-up of the sides would show in the routed text.
  vc().nameskillthuthach = "SkillXanh";
  vc().nameskillthuthachdich = "SkillDo";
  std::vector<std::string> routed;
  // Both hooks write to the local list by reference, so they may be called only while this test
  // body runs. The out flag is recorded as well, and no row expects it to be set.
  VienChinh::hooks.soloWin = [&](const std::string& s, bool out) {
    routed.push_back("solo:" + s + (out ? ":out" : ""));
  };
  VienChinh::hooks.KichHoatSkillThuThach = [&](const std::string& skill, const std::string& team) {
    routed.push_back("thuthach:" + skill + ":" + team);
  };
  ChiSo* unit = DonVi(c.red ? Do() : Xanh(), c.unitName);
  ChiSo* target = DonVi(c.targetRed ? Do() : Xanh(), "t-9", {5, 0, 0});
  h.Step(kDt);
  // Set by hand after the step, because the side of the target decides whether the HUD hears of
  // the death.
  unit->Muctieu = Of(target);
  // Turns false once the object is destroyed, which the raw unit pointer cannot tell.
  engine::Ref<SceneObject> ref(Of(unit));
  unit->MatMau(5000, nullptr);
  unit->MatMau(5000, nullptr);  // a second lethal hit in the same frame: one death
  h.Step(kDt);
  EXPECT_FALSE(ref) << "the unit is destroyed";
  EXPECT_EQ(hud().chet, c.hud);
  EXPECT_EQ(routed, c.routed);
}

// The HUD gets the part after the first dash, 42 from x-42-b, and only if the target is red. The
// solo and trial calls come on top of that: a blue death in solo reports both 7 to the HUD and a
// loss. In a trial the dying side's own skill and team are passed on.
INSTANTIATE_TEST_SUITE_P(
    Table, ChiSoDeath,
    ::testing::Values(
        DeathCase{"PlayerUnitTellsHudBySecondPart",
                  CheDoDau::VienChinh,
                  false,
                  "x-42-b",
                  true,
                  {"42"},
                  {}},
        DeathCase{"NameWithoutDashTellsNobody", CheDoDau::VienChinh, false, "x42", true, {}, {}},
        DeathCase{"TargetNotRedTellsNobody", CheDoDau::VienChinh, true, "d-7", false, {}, {}},
        DeathCase{"SoloRedDeathWins", CheDoDau::solo, true, "d-7", false, {}, {"solo:win"}},
        DeathCase{"SoloBlueDeathLoses", CheDoDau::solo, false, "x-7", true, {"7"}, {"solo:thua"}},
        DeathCase{"TrialRedDeathEnemySkill",
                  CheDoDau::ThuThach,
                  true,
                  "d-7",
                  false,
                  {},
                  {"thuthach:SkillDo:TeamDo"}},
        DeathCase{"TrialBlueDeathOwnSkill",
                  CheDoDau::ThuThach,
                  false,
                  "x-7",
                  true,
                  {"7"},
                  {"thuthach:SkillXanh:TeamXanh"}}),
    ::testsupport::CaseName{});

TEST_F(OlderTest, AReviveEntryLeftKeepsTheUnitAtZeroHpWithoutReviving) {
  ChiSo* unit = DonVi(Xanh(), "x-1");
  h.Step(kDt);
  // One entry is enough to hold back the removal; its value, 1500, is not applied to hp.
  unit->arhp = {1500};
  engine::Ref<SceneObject> ref(Of(unit));
  unit->MatMau(2100, nullptr);
  h.Step(kDt);
  // Stops the test here if the unit is gone, since the lines below still use the raw pointer.
  ASSERT_TRUE(ref) << "a revive entry left keeps the unit";
  EXPECT_FLOAT_EQ(unit->hp, -100) << "no revive refills it";
  EXPECT_EQ(unit->solanhoisinh, 0);
  EXPECT_FLOAT_EQ(unit->ImgHp->fillAmount, -0.05f);
  unit->MatMau(1500, nullptr);
  h.Step(kDt);
  EXPECT_TRUE(ref) << "nor is it removed by a later hit";
  unit->arhp.clear();
  // Death is decided when a hit arrives: clearing the list removes nothing by itself, but with hp
  // already below zero a hit of 1 is enough.
  unit->MatMau(1, nullptr);
  h.Step(kDt);
  EXPECT_FALSE(ref) << "without an entry left it dies";
}

// ---- life steal ---------------------------------------------------------------

TEST_F(OlderTest, LifeStealHealsTheAttackerUpToItsFullBar) {
  ChiSo* unit = DonVi(Do(), "d-1");
  ChiSo* attacker = DonVi(Xanh(), "x-1", {-3, 0, 0});
  h.Step(kDt);
  // The heal is 20 percent of the attacker's dame, 100, although the hit itself is just 10. From
  // 1950 it stops at the full bar, 2000, instead of reaching 2050.
  attacker->dame = 500;
  attacker->huthp = 20;
  attacker->hp = 1000;
  unit->MatMau(10, attacker);
  EXPECT_FLOAT_EQ(attacker->hp, 1100);
  attacker->hp = 1950;
  unit->MatMau(10, attacker);
  EXPECT_FLOAT_EQ(attacker->hp, 2000);
  EXPECT_TRUE(BarShown(attacker));
  const int effects = stage->PoolEffect->ChildCount();
  EXPECT_GE(effects, 1) << "the heal shows its effect";
  attacker->huthp = 0;
  attacker->hp = 1000;
  unit->MatMau(10, attacker);
  EXPECT_FLOAT_EQ(attacker->hp, 1000);
}

TEST_F(OlderTest, OverlappingAttackRaisesEachGiveBackTheValueTheyFound) {
  ChiSo* unit = DonVi(Xanh(), "x-1");
  h.Step(kDt);
  // The arguments are the new dame, its duration in seconds and an armour bonus. The first raise
  // runs from 0 to 2 s and the second from 1 to 5 s, so the checks at 2.1 and 5.1 s come just
  // after each one ends. The two bonuses of 5 add up to 10 and are not taken back.
  unit->newDame(800, 2, 5);
  h.StepSeconds(1, kDt);
  unit->newDame(1000, 4, 5);
  EXPECT_FLOAT_EQ(unit->dame, 1000);
  h.StepSeconds(1.1, kDt);
  EXPECT_FLOAT_EQ(unit->dame, 500) << "the first raise gives back the 500 it found";
  h.StepSeconds(3, kDt);
  EXPECT_FLOAT_EQ(unit->dame, 800) << "the second the 800 it found";
  EXPECT_FLOAT_EQ(unit->giapso, 10) << "the armour bonus stays";
}

// ---- freeze and knock-back ----------------------------------------------------

TEST_F(OlderTest, ASecondFreezeWhileFrozenIsIgnored) {
  ChiSo* unit = DonVi(Xanh(), "x-1");
  h.Step(kDt);
  auto* anim = Of(unit)->GetComponent<engine::Animator>();
  // The third argument is the duration: still frozen at 4.9 s, free at 5.1 s.
  unit->DongBang("Bang", 2, 5, 1.5f);
  EXPECT_TRUE(Child(unit, "Bang")->activeSelf());
  EXPECT_FLOAT_EQ(unit->speed, 0.5f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speedDanh"), 0.5f);
  // Tries another freeze child and then the same one, both for 1 s. If either were accepted, the
  // speeds would change or the unit would thaw long before 4.9 s.
  unit->DongBang("caylamcham", 4, 1, 3);
  unit->DongBang("Bang", 4, 1, 3);
  EXPECT_FALSE(Child(unit, "caylamcham")->activeSelf());
  EXPECT_FLOAT_EQ(unit->speed, 0.5f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speedchay"), 0.5f);
  h.StepSeconds(4.9, kDt);
  EXPECT_TRUE(unit->dongbang) << "the second freeze did not shorten the first";
  h.StepSeconds(0.2, kDt);
  EXPECT_FALSE(unit->dongbang);
  EXPECT_FALSE(Child(unit, "Bang")->activeSelf());
  // Walking and animation speeds both have to return to their values from before the freeze.
  EXPECT_FLOAT_EQ(unit->speed, 2);
  EXPECT_FLOAT_EQ(anim->GetFloat("speedDanh"), 1);
}

struct NoPushCase {
  const char* name;
  bool red;
  float x;
  const char* pusher;
};

class ChiSoNoPush : public OlderTest, public ::testing::WithParamInterface<NoPushCase> {};

// A refused push must not use up the daylui flag or slow the unit, or the next valid push would be
// lost.
TEST_P(ChiSoNoPush, LeavesTheUnitAndItsFlag) {
  const NoPushCase& c = GetParam();
  ChiSo* unit = DonVi(c.red ? Do() : Xanh(), "u-1", {c.x, 0, 0});
  h.Step(kDt);
  unit->DayLui(c.pusher, 1.8f);
  EXPECT_FLOAT_EQ(Of(unit)->position().x, c.x);
  EXPECT_TRUE(unit->daylui);
  EXPECT_FLOAT_EQ(unit->speed, 2);
}

// Besides pushes from its own side, a unit refuses those that would drive it further behind its
// own tower: red to the right, blue to the left.
INSTANTIATE_TEST_SUITE_P(
    Table, ChiSoNoPush,
    ::testing::Values(NoPushCase{"OwnSide", true, 0, "TeamDo"},
                      NoPushCase{"RedRightOfRedTower", true, 12.5f, "TeamXanh"},
                      NoPushCase{"BlueLeftOfBlueTower", false, -12.5f, "TeamDo"}),
    ::testsupport::CaseName{});

TEST_F(OlderTest, KnockBackPushesWithinTheFrameThenRecovers) {
  ChiSo* unit = DonVi(Do(), "d-1", {0, 0, 0});
  h.Step(kDt);
  const unsigned seed = 31;
  engine::Random::InitState(seed);
  // Replays the push's draws ahead of time. The step limit is drawn afresh on each pass, so the
  // loop must have the same form as the push's, or the recovery time drawn next would come from
  // another place in the sequence.
  int n = 0;
  while (n < engine::Random::Range(45, 60)) ++n;
  const float back = engine::Random::Range(1.0f, 2.0f);
  // Rewinds the generator, so that DayLui meets the numbers just read.
  engine::Random::InitState(seed);
  unit->DayLui("TeamXanh", 1.8f);
  // The whole way is covered inside the call, without a step: n moves of 1.8 x kDt, to the right
  // because blue pushes red.
  EXPECT_NEAR(Of(unit)->position().x, n * 1.8f * kDt, 1e-4f);
  EXPECT_FALSE(unit->daylui);
  EXPECT_FLOAT_EQ(unit->speed, 0.4f);
  unit->DayLui("TeamXanh", 1.8f);
  EXPECT_NEAR(Of(unit)->position().x, n * 1.8f * kDt, 1e-4f) << "no second push while recovering";
  // Recovery has two stages. Speed returns after the drawn 1 to 2 s, checked 0.05 s before and
  // after that moment; the flag that permits another push comes back later.
  h.StepSeconds(back - 0.05, kDt);
  EXPECT_FLOAT_EQ(unit->speed, 0.4f);
  h.StepSeconds(0.1, kDt);
  EXPECT_FLOAT_EQ(unit->speed, 2);
  EXPECT_FALSE(unit->daylui) << "the push waits at least 0.5 s more";
  h.StepSeconds(3.1, kDt);
  EXPECT_TRUE(unit->daylui);
}

// ---- contacts -----------------------------------------------------------------

struct ContactCase {
  const char* name;
  // A child path below the owner; its last part is the name the contact rules go by.
  const char* trigger;
  bool sameSide;
  float loss;   // of the touched unit's hp (attacker dame 390)
  bool pushed;  // the touched unit was knocked back
  // The owner's own daylui flag drops on contact and comes back within 5.1 s.
  bool pusherRecovers;
};

class ChiSoContact : public OlderTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ChiSoContact, ActsByTheTouchingObjectsName) {
  const ContactCase& c = GetParam();
  ChiSo* unit = DonVi(Xanh(), "x-1", {0, 0, 0});
  ChiSo* owner = DonVi(c.sameSide ? Xanh() : Do(), "o-1", {6, 0, 0});
  h.Step(kDt);
  // 390 divides evenly by both 2 and 3, so the losses of 195 and 130 tell the half and third rules
  // apart.
  owner->dame = 390;
  SceneObject* t = Child(owner, c.trigger);
  ASSERT_NE(t, nullptr);
  // Moved onto the unit before it is switched on, so that the contact happens there and not at the
  // owner's x 6.
  t->SetPosition(Of(unit)->position());
  t->SetActive(true);
  h.Step(kDt);
  EXPECT_NEAR(unit->hp, 2000 - c.loss, 1e-3f);
  // Red pushes blue to the left, so a negative x means that the unit was knocked back.
  EXPECT_EQ(Of(unit)->position().x < 0, c.pushed);
  EXPECT_EQ(!owner->daylui, c.pusherRecovers);
  if (c.pusherRecovers) {
    h.StepSeconds(5.1, kDt);
    EXPECT_TRUE(owner->daylui);
  }
}

// A touch from the unit's own side does no damage, yet daylui still makes its owner recover. For
// the phoenix flame the owner is found four levels up, past Roi, Lua and AllSkill, so moving the
// object within that tree would break the lookup.
INSTANTIATE_TEST_SUITE_P(
    Table, ChiSoContact,
    ::testing::Values(
        ContactCase{"QuaiChemThird", "quaichem", false, 130, false, false},
        ContactCase{"QuaiChemOwnSideNothing", "quaichem", true, 0, false, false},
        ContactCase{"VangBacChem", "VangBacChem", false, 300, false, false},
        ContactCase{"VangBacChemOwnSideNothing", "VangBacChem", true, 0, false, false},
        ContactCase{"DayLuiPushes", "daylui", false, 0, true, true},
        ContactCase{"DayLuiOwnSideOnlyThePusherPauses", "daylui", true, 0, false, true},
        ContactCase{"ChamMatMauHalvesAndPushes", "chammatmau", false, 195, true, true},
        ContactCase{"ChamMatMauOwnSideNothing", "chammatmau", true, 0, false, false},
        ContactCase{"PhoenixFlameFourthAncestor", "AllSkill/Lua/Roi/skillRongPhuongHoangdown",
                    false, 195, false, false},
        ContactCase{"PhoenixFlameOwnSideNothing", "AllSkill/Lua/Roi/skillRongPhuongHoangdown", true,
                    0, false, false}),
    ::testsupport::CaseName{});

TEST_F(OlderTest, DayLuiContactPushesBy1Point8) {
  ChiSo* unit = DonVi(Xanh(), "x-1", {0, 0, 0});
  ChiSo* owner = DonVi(Do(), "o-1", {6, 0, 0});
  h.Step(kDt);
  SceneObject* t = Child(owner, "daylui");
  t->SetPosition(Of(unit)->position());
  engine::Random::InitState(5);
  int n = 0;
  // The pusher's recovery draws first, then the push's steps.
  (void)engine::Random::Range(1.0f, 2.0f);
  while (n < engine::Random::Range(45, 60)) ++n;
  // Rewound right before the contact: another draw between here and the push would shift the
  // sequence and make n wrong.
  engine::Random::InitState(5);
  t->SetActive(true);
  h.Step(kDt);
  EXPECT_NEAR(Of(unit)->position().x, -n * 1.8f * kDt, 1e-4f);
}

}  // namespace
}  // namespace game::battletest
