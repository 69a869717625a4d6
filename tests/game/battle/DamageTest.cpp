// Damage intake and status effects of the fighter base: armour, dodges,
// life steal, deaths and their echoes, slows and speed changes,
// knock-back, invulnerability and the temporary attack value.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "game/battle/ThongKeDame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using Echoes = std::vector<std::pair<std::string, bool>>;

// Drives a fighter's hit, death, slow, knock-back and buff methods directly, then reads back its
// fields, the pooled effects and the statistics. The fixture spawns units under the blue or red
// team root, and a test sets armour, dodge or life-steal fields before the call it checks. Timed
// effects are probed shortly before and after their expected end by stepping the clock.
// Statistics, game mode and hooks are shared state that GatherStats and GoOnline switch on. Once
// online, outgoing changes land in echoes, and the test plays the returning message itself.
class Damage : public BattleTest {
 protected:
  Damage() { hud(); }  // the battle screen is open during a fight
  // The team field and nameobj have to match the root the unit is spawned under, because its
  // statistics are found by team, then nameobj, then id: here TeamXanh, RongXanh and the given id.
  FighterTest* Blue(const std::string& id) {
    FighterTest* f = SpawnUnit(vc().TeamXanh.Get(), id);
    f->team = Team::TeamXanh;
    f->nameobj = "RongXanh";
    return f;
  }
  FighterTest* Red(const std::string& id) {
    FighterTest* f = SpawnUnit(vc().TeamDo.Get(), id);
    f->team = Team::TeamDo;
    f->nameobj = "RongDo";
    return f;
  }
  // The controller sits on a child object, so its parent stands for the whole unit. Positions are
  // set and read on that parent, and destroying it removes the fighter too.
  static SceneObject* Unit(DragonPVEController* f) { return f->sceneObject()->parent(); }
  // Gathers statistics for both fixture kinds.
  static void GatherStats() {
    ThongKeDame::Set = true;
    // The bare subscript is there for its side effect of creating an empty entry, so that later
    // empty() checks look at an entry that exists but holds no fighter.
    ThongKeDame::Data["TeamXanh"]["RongXanh"];
    ThongKeDame::Data["TeamDo"]["RongDo"];
  }
  // A counter of a fighter's statistics entry; "" when absent.
  static std::string Stat(const std::string& team, const std::string& kind, const std::string& id,
                          const std::string& key) {
    // Subscripting by id may itself add an entry for that fighter, so a test that expects a kind
    // to be empty must check that before asking Stat about it.
    for (const auto& [k, v] : ThongKeDame::Data[team][kind][id]) {
      if (k == key) return v;
    }
    return "";
  }
  // Collects the online echoes.
  void GoOnline() {
    vc().chedodau = CheDoDau::Online;
    // The lambda keeps a pointer to this fixture, so the hook must not be called after the test
    // has ended. It merely stores the message: nothing comes back unless the test calls the
    // receiving method.
    PVEManager::hooks.AddUpdateData = [this](const EventJson& json, bool set) {
      echoes.emplace_back(json.ToString(), set);
    };
  }
  // Pooled effects of that name shown now.
  int Shown(const std::string& name) const {
    // An effect given back to the pool counts as gone once it is inactive, even if it is still a
    // child of the pool. Names are matched by substring, so a longer instance name also counts.
    int n = 0;
    for (int i = 0; i < stage->PoolEffect->ChildCount(); ++i) {
      const SceneObject* c = stage->PoolEffect->Child(i);
      if (c->activeSelf() && c->name().find(name) != std::string::npos) ++n;
    }
    return n;
  }
  Echoes echoes;
};

// ---- intake ----------------------------------------------------------------

enum class Attacker { Live, None, Gone };

struct IntakeCase {
  const char* name;
  float giapso, xuyengiap, giapphantram, buff;
  Attacker attacker;
  float expected;  // damage left of a hit of 100
};
class Intake : public Damage, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(Intake, ArmourReducesTheHitAndOnlyALiveAttackerStealsAndRecords) {
  const IntakeCase& c = GetParam();
  GatherStats();
  FighterTest* target = Red("do1");
  target->giapso = c.giapso;
  target->giapphantram = c.giapphantram;
  vc().buffgiapalldo = c.buff;
  vc().buffgiapallxanh = 50;  // the other side's buff plays no part
  FighterTest* attacker = Blue("xanh1");
  attacker->xuyengiap = c.xuyengiap;
  attacker->huthp = 20;
  attacker->hp = 1000;
  // This reference notices when the attacker is destroyed, whereas the raw pointer would dangle.
  // In the Gone case the raw pointer is therefore not used again after the Destroy call.
  engine::Ref<DragonPVEController> cs(attacker);
  if (c.attacker == Attacker::Gone) {
    engine::Destroy(Unit(attacker));
    // The attacker is expected to be gone after this step, so the hit must come later to meet a
    // vanished attacker.
    h.Step();
    ASSERT_FALSE(cs) << "the projectile's attacker is gone";
  }
  target->MatMau(100, c.attacker == Attacker::None ? nullptr : cs.Get(), false);

  EXPECT_FLOAT_EQ(target->hp, 2000 - c.expected);
  EXPECT_FLOAT_EQ(target->ImgHp->fillAmount, (2000 - c.expected) / 2000);
  EXPECT_EQ(Stat("TeamDo", "RongDo", "do1", "chongchiu"), "100") << "taken before armour";
  if (c.attacker == Attacker::Live) {
    EXPECT_EQ(attacker->hp, 1100) << "500 * 20% whatever the damage";
    EXPECT_EQ(Stat("TeamXanh", "RongXanh", "xanh1", "dame"), engine::text::ToString(c.expected));
    EXPECT_EQ(Stat("TeamXanh", "RongXanh", "xanh1", "hoiphuc"), "100");
  } else {
    EXPECT_TRUE(ThongKeDame::Data["TeamXanh"]["RongXanh"].empty()) << "no attacker record";
  }
}

// Flat armour less penetration, not below 0, comes off first; then the percentage and the side's
// buff are added together and taken off. First row: 50 - 20 = 30, 100 - 30 = 70, less 20% is 56.
// The 60 and 40 row proves the adding, since applying them in turn would leave 24. Without an
// attacker the flat step drops out, so 100 less 20% is 80.
INSTANTIATE_TEST_SUITE_P(
    Table, Intake,
    ::testing::Values(IntakeCase{"FlatPercentAndBuff", 50, 20, 10, 10, Attacker::Live, 56},
                      IntakeCase{"PenetrationAtTheArmour", 50, 50, 0, 0, Attacker::Live, 100},
                      IntakeCase{"PenetrationAboveTheArmour", 50, 80, 10, 0, Attacker::Live, 90},
                      IntakeCase{"PercentAndBuffOf100", 0, 0, 60, 40, Attacker::Live, 0},
                      IntakeCase{"FlatArmourAboveTheHit", 300, 0, 0, 0, Attacker::Live, 0},
                      IntakeCase{"WithoutAttackerNoFlatArmour", 50, 20, 10, 10, Attacker::None, 80},
                      IntakeCase{"GoneAttackerIsNoAttacker", 50, 20, 10, 10, Attacker::Gone, 80}),
    ::testsupport::CaseName{});

struct DodgeCase {
  const char* name;
  float netranh;
  bool dodges;
};
class Dodge : public Damage, public ::testing::WithParamInterface<DodgeCase> {};

// The rows use chances at which the random roll cannot matter: with 0 no roll from 1 to 99 dodges,
// and with 99 or more every roll does. Sixty hits make a wrong bound likely to show.
TEST_P(Dodge, TheRollIsOneTo99) {
  GatherStats();
  FighterTest* target = Red("do1");
  target->netranh = GetParam().netranh;
  FighterTest* attacker = Blue("xanh1");
  attacker->huthp = 20;
  attacker->hp = 1000;
  constexpr int kHits = 60;
  for (int i = 0; i < kHits; ++i) target->MatMau(10, attacker, false);
  const bool dodges = GetParam().dodges;
  // Without dodges, 60 hits of 10 take 600 and leave 1400. The attacker gains 100 a hit, which
  // would carry it from 1000 to 7000, so it ends at its Maxhp of 2000.
  EXPECT_EQ(target->hp, dodges ? 2000 : 2000 - 10 * kHits);
  EXPECT_EQ(attacker->hp, dodges ? 1000 : 2000) << "no life steal on a dodge";
  EXPECT_EQ(Stat("TeamDo", "RongDo", "do1", "chongchiu"), std::to_string(10 * kHits))
      << "a dodged hit counts in full";
  EXPECT_EQ(Stat("TeamDo", "RongDo", "do1", "netranh"), dodges ? std::to_string(kHits) : "");
  // No time is stepped during the loop, so all 60 dodge effects are still out of the pool when
  // they are counted.
  EXPECT_EQ(Shown("netranh"), dodges ? kHits : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Dodge,
                         ::testing::Values(DodgeCase{"Never", 0, false},
                                           DodgeCase{"Always", 99, true},
                                           DodgeCase{"AlwaysAbove99", 150, true}),
                         ::testsupport::CaseName{});

// Invulnerability ends the hit earlier than a dodge does: a dodged hit is still recorded under
// chongchiu, while here neither side gets a record and the attacker steals nothing.
TEST_F(Damage, AnInvulnerableFighterIgnoresHits) {
  GatherStats();
  FighterTest* target = Red("do1");
  FighterTest* attacker = Blue("xanh1");
  attacker->huthp = 20;
  attacker->hp = 1000;
  target->BatTu(5);
  target->MatMau(300, attacker, false);
  EXPECT_EQ(target->hp, 2000);
  EXPECT_EQ(attacker->hp, 1000);
  EXPECT_TRUE(ThongKeDame::Data["TeamDo"]["RongDo"].empty());
  EXPECT_TRUE(ThongKeDame::Data["TeamXanh"]["RongXanh"].empty());
}

TEST_F(Damage, AFighterWithoutStatisticsRecordsNothing) {
  GatherStats();
  FighterTest* target = Red("do1");
  // This switch belongs to the single fighter. Gathering stays on, yet the hit is left out of the
  // data while the HP still falls from 2000 to 1700.
  target->thongke = false;
  target->MatMau(300, nullptr, false);
  EXPECT_EQ(target->hp, 1700);
  EXPECT_TRUE(ThongKeDame::Data["TeamDo"]["RongDo"].empty());
}

// ---- life steal --------------------------------------------------------------

TEST_F(Damage, LifeStealHealsFromTheOwnAttackCappedAtMaxhpAndRecordsInFull) {
  GatherStats();
  FighterTest* target = Red("do1");
  // The huge armour keeps the target alive and separates the two amounts: the damage is 0, but the
  // attacker still heals 20% of its own attack of 500, which is 100 a hit.
  target->giapso = 10000;  // every hit is reduced to 0
  FighterTest* attacker = Blue("xanh1");
  attacker->huthp = 20;
  attacker->hp = 1850;
  target->MatMau(100, attacker, false);
  EXPECT_EQ(attacker->hp, 1950);
  target->MatMau(100, attacker, false);
  EXPECT_EQ(attacker->hp, 2000) << "capped at Maxhp";
  target->MatMau(100, attacker, false);
  EXPECT_EQ(attacker->hp, 2000);
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "xanh1", "hoiphuc"), "300")
      << "the full amount, also at full HP";
  EXPECT_FLOAT_EQ(attacker->ImgHp->fillAmount, 1);
  EXPECT_EQ(Shown("hutmau"), 3);
  h.StepSeconds(0.4);
  EXPECT_EQ(Shown("hutmau"), 3);
  h.StepSeconds(0.1);
  EXPECT_EQ(Shown("hutmau"), 0) << "given back to the pool after 0.45 s";
}

TEST_F(Damage, OnlineLifeStealIsOnlyEchoedAndItsEchoHeals) {
  FighterTest* target = Red("do1");
  FighterTest* attacker = Blue("xanh1");
  attacker->huthp = 20;
  attacker->hp = 1000;
  GoOnline();
  target->MatMau(100, attacker, false);
  ASSERT_FALSE(echoes.empty());
  // Comparing the first entry also fixes the order: the life steal must be sent before anything
  // else the same hit sends.
  EXPECT_EQ(echoes[0], (std::pair<std::string, bool>{R"({"id":"xanh1","hutmau":"100"})", false}));
  EXPECT_EQ(attacker->hp, 1000);
  attacker->HutMauOnline(100);
  EXPECT_EQ(attacker->hp, 1100);
  attacker->HutMauOnline(0);
  EXPECT_EQ(attacker->hp, 1100);
}

// ---- deaths ------------------------------------------------------------------

TEST_F(Damage, ABlueDeathTellsTheBattleScreenAndDestroysTheUnit) {
  FighterTest* blue = Blue("xanh7");
  // The reference is taken before the lethal hit, because the unit can no longer be reached
  // through the fighter pointer once it has been destroyed.
  engine::Ref<SceneObject> unit = Unit(blue);
  FighterTest* red = Red("do7");
  blue->MatMau(5000, red, false);
  h.Step();
  EXPECT_FALSE(unit);
  EXPECT_EQ(hud().chet, std::vector<std::string>{"xanh7"});
  FighterTest* red2 = Red("do8");
  red2->MatMau(5000, nullptr, false);
  EXPECT_EQ(hud().chet.size(), 1u) << "only the player's dragons";
}

struct DuelCase {
  const char* name;
  int blue, red;     // units on each side
  bool redDies;      // which side loses a unit
  const char* ends;  // soloWin's result, "" for none
};
class Duel : public Damage, public ::testing::WithParamInterface<DuelCase> {};

// No step runs between the two hits, so the dying unit is still there to take the second one. Were
// that counted as another death, a lone unit would report its result twice and a side of two would
// look empty.
TEST_P(Duel, TheLastUnitOfASideEndsTheDuel) {
  const DuelCase& c = GetParam();
  vc().chedodau = CheDoDau::solo;
  std::vector<std::pair<std::string, bool>> results;
  // The hook refers to a local vector, so it is valid only while this test body runs, and it has
  // to be in place before the first lethal hit.
  VienChinh::hooks.soloWin = [&](const std::string& s, bool outlien) {
    results.emplace_back(s, outlien);
  };
  std::vector<FighterTest*> blue, red;
  for (int i = 0; i < c.blue; ++i) blue.push_back(Blue("xanh" + std::to_string(i)));
  for (int i = 0; i < c.red; ++i) red.push_back(Red("do" + std::to_string(i)));
  // Two lethal hits in one frame: the side hears of one death.
  (c.redDies ? red : blue).front()->MatMau(5000, nullptr, false);
  (c.redDies ? red : blue).front()->MatMau(5000, nullptr, false);
  if (*c.ends) {
    EXPECT_EQ(results, (std::vector<std::pair<std::string, bool>>{{c.ends, false}}));
  } else {
    EXPECT_TRUE(results.empty());
  }
}

// The result is told from the blue side: losing the last red gives "win", losing the last blue
// gives "thua". The surviving side's size differs from the dying side's, so counting the wrong
// side would fail.
INSTANTIATE_TEST_SUITE_P(Table, Duel,
                         ::testing::Values(DuelCase{"LastRedWins", 2, 1, true, "win"},
                                           DuelCase{"LastBlueLoses", 1, 2, false, "thua"},
                                           DuelCase{"RedWithAFriendLeft", 1, 2, true, ""},
                                           DuelCase{"BlueWithAFriendLeft", 2, 1, false, ""}),
                         ::testsupport::CaseName{});

// Each side has its own skill name: a red death uses nameskillthuthachdich and a blue one
// nameskillthuthach. The dying side's team name is passed along, and the expected list follows the
// order of the two deaths.
TEST_F(Damage, InTheTrialArenaADeathActivatesItsSidesTrialSkill) {
  vc().chedodau = CheDoDau::ThuThach;
  vc().nameskillthuthach = "SkillXanh";
  vc().nameskillthuthachdich = "SkillDich";
  std::vector<std::pair<std::string, std::string>> skills;
  VienChinh::hooks.KichHoatSkillThuThach = [&](const std::string& n, const std::string& t) {
    skills.emplace_back(n, t);
  };
  Red("do1")->Died(false);
  Blue("xanh1")->Died(false);
  EXPECT_EQ(skills, (std::vector<std::pair<std::string, std::string>>{{"SkillDich", "TeamDo"},
                                                                      {"SkillXanh", "TeamXanh"}}));
}

struct DeathEffectCase {
  const char* name;
  CauHinh cauhinh;
  bool shown;
};
class DeathEffect : public Damage, public ::testing::WithParamInterface<DeathEffectCase> {};

// The probes at 0.35 s and 0.45 s bracket the 0.4 s life of the effect. At medium and low quality
// it must be absent from the start, not just hidden sooner.
TEST_P(DeathEffect, OnlyAtTheHighestQualityForFourTenthsOfASecond) {
  Setting::cauhinh = GetParam().cauhinh;
  Red("do1")->Died(false);
  EXPECT_EQ(Shown("DieAnim"), GetParam().shown ? 1 : 0);
  h.StepSeconds(0.35);
  EXPECT_EQ(Shown("DieAnim"), GetParam().shown ? 1 : 0);
  h.StepSeconds(0.1);
  EXPECT_EQ(Shown("DieAnim"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DeathEffect,
                         ::testing::Values(DeathEffectCase{"High", CauHinh::CauHinhCao, true},
                                           DeathEffectCase{"Medium", CauHinh::CauHinhTrungBinh,
                                                           false},
                                           DeathEffectCase{"Low", CauHinh::CauHinhThap, false}),
                         ::testsupport::CaseName{});

TEST_F(Damage, OnlineHitsSendTheRoundedHpALethalOneThenTheDeathAndTheFighterStays) {
  FighterTest* target = Red("do1");
  // This value is exact in binary, so subtracting 100 leaves a true tie at 0.125, which goes to
  // 0.12 and not 0.13. The fighter keeps the rounded value, so the next hit gives 0.12 - 50.5 =
  // -50.38.
  target->hp = 100.125f;
  engine::Ref<SceneObject> unit = Unit(target);
  GoOnline();
  target->MatMau(100, nullptr, false);
  EXPECT_EQ(echoes, (Echoes{{R"({"id":"do1","hp":"0.12"})", false}})) << "halves to even";
  EXPECT_FLOAT_EQ(target->hp, 0.12f);
  EXPECT_FLOAT_EQ(target->ImgHp->fillAmount, 1) << "no bar change before the echo returns";
  echoes.clear();
  target->MatMau(50.5f, nullptr, false);
  EXPECT_EQ(echoes, (Echoes{{R"({"id":"do1","hp":"-50.38"})", false},
                            {R"({"id":"do1","rongdie":""})", false}}));
  // The step gives a pending destruction the chance to happen, proving that the lethal hit alone
  // removes nothing. Died(true) then plays the returning echo, and that does remove the unit.
  h.Step();
  EXPECT_TRUE(unit) << "the fighter dies when the echo returns";
  target->Died(true);
  h.Step();
  EXPECT_FALSE(unit);
}

// ---- slows and speed changes -------------------------------------------------

struct SlowCase {
  const char* name;
  const char* effect;
  // Divides the speeds: 2 turns a walking speed of 2 into 1 and an animation rate of 1 into 0.5.
  // Results under 0.3 are raised to 0.3, which is also the outcome for a zero or negative divisor.
  float chia;
  // "0" leaves a plain slow by chia. A sum written as text makes it a speed change, which can
  // raise the speeds above normal.
  const char* cong;
  float speed, run, attack;
};
class Slow : public Damage, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(Slow, SetsTheSpeedsForItsTimeThenRestoresThem) {
  const SlowCase& c = GetParam();
  FighterTest* f = Blue("xanh1");
  f->maxspeed = f->speed = 2;
  f->LamChamABS(dataLamCham(3, c.effect, c.chia, c.cong));
  EXPECT_FLOAT_EQ(f->speed, c.speed);
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedRun"), c.run);
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedAttack"), c.attack);
  EXPECT_FALSE(std::isnan(f->speed));
  // The effect is looked up while the slow runs and read again after its end, which relies on it
  // being switched off then and not destroyed.
  SceneObject* fx = *c.effect ? f->sceneObject()->FindChild(c.effect) : nullptr;
  if (*c.effect) {
    ASSERT_NE(fx, nullptr) << "the effect is made under the fighter by its name";
    EXPECT_TRUE(fx->activeSelf());
  }
  h.StepSeconds(2.95);
  EXPECT_FLOAT_EQ(f->speed, c.speed);
  h.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(f->speed, 2);
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedRun"), 1);
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedAttack"), 1);
  if (fx) EXPECT_FALSE(fx->activeSelf());
}

// The effect name decides what a plain slow touches: caylamcham leaves walking at 2 and halves the
// animations, banglamcham does the reverse, and an empty name slows both. With a speed change the
// name no longer matters, so both such rows expect 2 * 1.5 = 3 and animation rates of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Slow,
    ::testing::Values(SlowCase{"HalfSpeed", "", 2, "0", 1, 0.5f, 0.5f},
                      SlowCase{"BelowTheFloor", "", 10, "0", 0.3f, 0.3f, 0.3f},
                      SlowCase{"DivisorZeroTakesTheFloor", "", 0, "0", 0.3f, 0.3f, 0.3f},
                      SlowCase{"DivisorNegativeTakesTheFloor", "", -2, "0", 0.3f, 0.3f, 0.3f},
                      SlowCase{"SpeedChange", "", 2, "1+0.5+0.5", 3, 1.5f, 1.5f},
                      SlowCase{"SpeedChangeIgnoresTheEffectName", "caylamcham", 2, "1+0.5+0.5", 3,
                               1.5f, 1.5f},
                      SlowCase{"WoodSlowsOnlyAnimations", "caylamcham", 2, "0", 2, 0.5f, 0.5f},
                      SlowCase{"IceSlowsOnlyWalking", "banglamcham", 2, "0", 1, 1, 1}),
    ::testsupport::CaseName{});

// The replay speed multiplies the result and divides the time: 2 / 2 * 3 = 3 for walking and 0.5 *
// 3 = 1.5 for the animations, lasting 1 s. The speeds restored afterwards are also tripled, to 6
// and 3.
TEST_F(Damage, AtReplaySpeedThreeTheSlowScalesAndEndsSooner) {
  ReplayData::speedReplay = 3;
  FighterTest* f = Blue("xanh1");
  f->maxspeed = 2;
  f->LamChamABS(dataLamCham(3, "", 2, "0"));
  EXPECT_FLOAT_EQ(f->speed, 3);
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedRun"), 1.5f);
  h.StepSeconds(0.95);
  EXPECT_FLOAT_EQ(f->speed, 3);
  h.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(f->speed, 6) << "after 3 / 3 s: maxspeed times the replay speed";
  EXPECT_FLOAT_EQ(f->anim->GetFloat("speedAttack"), 3);
}

// The second slow replaces the first at 1 s, giving 2 / 4 = 0.5. At 2 s the first one's timer
// restores the full speed of 2, although the second was ordered to last until 6 s.
TEST_F(Damage, TheFirstOrderToEndRestoresFullSpeed) {
  FighterTest* f = Blue("xanh1");
  f->maxspeed = 2;
  f->LamChamABS(dataLamCham(2, "", 2, "0"));
  h.StepSeconds(1);
  f->LamChamABS(dataLamCham(5, "", 4, "0"));
  EXPECT_FLOAT_EQ(f->speed, 0.5f);
  h.StepSeconds(1.05);
  EXPECT_FLOAT_EQ(f->speed, 2);
}

TEST_F(Damage, ABadSpeedChangeIsLoggedAndChangesNothing) {
  FighterTest* f = Blue("xanh1");
  f->maxspeed = f->speed = 2;
  // Capturing has to begin before the call, since the rejected text is looked for in what is
  // logged from here on.
  CaptureLog();
  f->LamChamABS(dataLamCham(2, "", 2, "1+x"));
  EXPECT_FLOAT_EQ(f->speed, 2);
  EXPECT_TRUE(Logged("1+x"));
}

TEST_F(Damage, OnlineASlowIsEchoedUnlessItIsTheEchosReturn) {
  FighterTest* f = Blue("xanh1");
  f->maxspeed = f->speed = 2;
  GoOnline();
  f->LamChamABS(dataLamCham(1.5f, "banglamcham", 2, "0", false, true));
  EXPECT_EQ(echoes, (Echoes{{R"({"id":"xanh1","lamcham":"","time":"1.5","effect":"banglamcham",)"
                             R"("chia":"2","cong":"0"})",
                             true}}));
  EXPECT_FLOAT_EQ(f->speed, 2);
  // The fifth argument marks this order as the echo's return, so it is applied to the fighter and
  // not sent again. Sending it once more would make the message circle without end.
  f->LamChamABS(dataLamCham(1.5f, "banglamcham", 2, "0", true));
  EXPECT_EQ(echoes.size(), 1u);
  EXPECT_FLOAT_EQ(f->speed, 1);
}

// ---- knock-back ----------------------------------------------------------------

class KnockBack : public Damage {
 protected:
  KnockBack() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
  }
  // Units start at a depth of 90 so that a knock-back's reset of z to 0 can be seen.
  static void Place(DragonPVEController* f, float x) { Unit(f)->SetPosition({x, 0, 90}); }
  static float X(DragonPVEController* f) { return Unit(f)->position().x; }
};

TEST_F(KnockBack, ADrawnDistanceOfOneToThreeAwayFromTheEnemy) {
  FighterTest* red = Red("do1");
  std::set<float> seen;
  // With three equally likely distances, 40 draws miss one of them about three times in ten
  // million runs, so the exact set can be expected.
  for (int i = 0; i < 40; ++i) {
    Place(red, 0);
    // The previous knock-back cleared this flag and no time passes in the loop, so without setting
    // it again the following calls would be ignored.
    red->daylui = true;
    red->DayLuiABS();
    seen.insert(X(red));
  }
  EXPECT_EQ(seen, (std::set<float>{1, 2, 3})) << "a red unit moves right";
  EXPECT_EQ(Unit(red)->position().z, 0);
  FighterTest* blue = Blue("xanh1");
  Place(blue, 0);
  blue->DayLuiDefault(2.5f);
  EXPECT_FLOAT_EQ(X(blue), -2.5f) << "a blue unit moves left";
}

// The tower test looks at where the unit stands, not at where it would land: at 10 the red unit
// does not move, while at 9.5 it takes the full 2 and ends at 11.5.
TEST_F(KnockBack, AUnitAtItsOwnTowerStays) {
  FighterTest* red = Red("do1");
  Place(red, 10);
  red->DayLuiDefault(2);
  EXPECT_EQ(X(red), 10);
  FighterTest* blue = Blue("xanh1");
  Place(blue, -10);
  blue->DayLuiDefault(2);
  EXPECT_EQ(X(blue), -10);
  FighterTest* near = Red("do2");
  Place(near, 9.5f);
  near->DayLuiDefault(2);
  EXPECT_EQ(X(near), 11.5f) << "the move may carry a unit past its tower";
}

// The pause is drawn between 0.3 and 1.5 s, so only times outside that range are probed: 0.25 s,
// when it must still hold, and 1.55 s, when it must be over. The ignored calls are dropped, not
// queued, so the last one moves the unit from 1 to 2.
TEST_F(KnockBack, FurtherKnockBacksAreIgnoredDuringThePause) {
  FighterTest* red = Red("do1");
  Place(red, 0);
  red->DayLuiDefault(1);
  red->DayLuiDefault(1);
  EXPECT_EQ(X(red), 1);
  h.StepSeconds(0.25);
  red->DayLuiDefault(1);
  EXPECT_EQ(X(red), 1) << "the pause is at least 0.3 s";
  h.StepSeconds(1.3);
  EXPECT_TRUE(red->daylui) << "and at most 1.5 s";
  red->DayLuiDefault(1);
  EXPECT_EQ(X(red), 2);
}

TEST_F(KnockBack, OnlineTheDistanceIsEchoedAndItsReturnMovesWithoutAPause) {
  FighterTest* red = Red("do1");
  Place(red, 0);
  GoOnline();
  // A distance of 0 asks for a drawn one, so the echo may carry 1, 2 or 3. The pause begins with
  // the sending, although the unit has not moved yet.
  red->DayLuiDefault(0);
  ASSERT_EQ(echoes.size(), 1u);
  const std::string& echo = echoes[0].first;
  EXPECT_TRUE(echo == R"({"id":"do1","daylui":"1"})" || echo == R"({"id":"do1","daylui":"2"})" ||
              echo == R"({"id":"do1","daylui":"3"})")
      << echo;
  EXPECT_EQ(X(red), 0);
  EXPECT_FALSE(red->daylui);
  red->daylui = true;
  red->SetDayLuiOnline(2);
  EXPECT_EQ(X(red), 2);
  EXPECT_TRUE(red->daylui);
}

// ---- invulnerability and the attack buff ---------------------------------------

TEST_F(Damage, OverlappingAttackBuffsEachRestoreTheValueTheyFoundAndTheArmourChangeStays) {
  FighterTest* f = Blue("xanh1");
  f->giapso = 300;
  // Traced on the clock: at 0 s the attack goes from 500 to 600 and the armour from 300 to 100; at
  // 1 s the attack becomes 720. The first buff ends at 3 s and puts back 500, the second at 4 s
  // and puts back 600. The armour has no restoring step.
  f->newDame(600, 3, -200);
  h.StepSeconds(1);
  f->newDame(720, 3, 0);
  EXPECT_EQ(f->dame, 720);
  h.StepSeconds(2.05);
  EXPECT_EQ(f->dame, 500) << "the first buff ends on the value it found";
  h.StepSeconds(1);
  EXPECT_EQ(f->dame, 600) << "the second one on the value it found";
  EXPECT_EQ(f->giapso, 100);
}

// The second call at 1 s would last until 3 s if it counted. The probes at 1.95 and 2.05 s show
// the state ending at 2 s, and the hit after that takes its full 100.
TEST_F(Damage, ASecondBatTuDoesNotExtendTheFirst) {
  FighterTest* f = Blue("xanh1");
  f->BatTu(2);
  h.StepSeconds(1);
  f->BatTu(2);
  h.StepSeconds(0.95);
  EXPECT_TRUE(f->battu);
  h.StepSeconds(0.1);
  EXPECT_FALSE(f->battu) << "the first call's time ends it";
  f->MatMau(100, nullptr, false);
  EXPECT_EQ(f->hp, 1900);
}

}  // namespace
}  // namespace game::battletest
