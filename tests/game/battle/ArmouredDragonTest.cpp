// The blue-eyed fire dragons, their armoured kind and the armoured
// will-o'-wisp: the rhythm of the five-fold blow, night, the plain fire
// variant, armour points in every path (hit, online echo, replayed fill)
// and their battle templates.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Strings.h"
#include "game/battle/PVEManager.h"
#include "game/battle/RongLuaMatXanhAttack.h"
#include "game/battle/RongMaTroiGiapAttack.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/ThongKeDame.h"
#include "game/shell/CrGame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Drives fighters by hand through attacks, hits, online echoes and replayed fills, then reads the
// result back from lost HP, bar fills, recorded battle events and popups. The early suites build
// units in code, so a test sets fields such as the counter danh directly and calls the blow itself
// instead of waiting for an animator. The armour suites share a unit with two bars and check which
// of them answers. The suites at the end spawn from the game's own templates, where the spawn end
// has to be stepped past before the blow is tested.
class BlueEyed : public AttackerTest {
 protected:
  // Builds a blue dragon with one bare skill object. AbsStart runs by hand after nameobj is set,
  // so whatever the start derives from the fighter's fields sees the final name; a test that needs
  // another LoaiRong cannot use this helper, because the field has to be in place before that
  // call.
  template <class K = RongLuaMatXanhAttack>
  K* Con(const std::string& nameobj = "RongLuaMatXanh") {
    K* f = Blue<K>(1, true);
    f->nameobj = nameobj;
    f->AbsStart();
    return f;
  }
  FighterDiChuan* Dich(float hp = 1000000) {
    FighterDiChuan* d = Red("d1", 3);
    // A million HP outlasts nine attacks, five-fold ones included, and whole numbers of this size
    // are exact in a float, so the lost HP can be compared without tolerance.
    d->hp = d->Maxhp = hp;
    return d;
  }
  // One whole attack: the event (maxStateAttack 1), the blow, the idle
  // event that ends it; the HP the target lost.
  static float Attack(DragonPVEController* f, DragonPVEController* d) {
    const float before = d->hp;
    AttackEvent(f);
    // The skill object is bare, without a SkillEffect to carry the blow to the target, so the test
    // lands it here, between the firing and the idle event.
    f->SkillMoveOk();
    f->UpdateAnimIdle();
    return before - d->hp;
  }
};

// With dame 100 the sequence has a period of three after the first attack: the five-fold 500 falls
// on the 2nd, 5th and 8th. Nine attacks are enough to show that the counter starts over more than
// once.
TEST_F(BlueEyed, TheFiveFoldBlowFallsOnAttacksTwoFiveAndEight) {
  auto* f = Con();
  FighterDiChuan* d = Dich();
  f->Target = d->sceneObject()->parent();
  std::vector<float> taken;
  for (int i = 0; i < 9; ++i) taken.push_back(Attack(f, d));
  EXPECT_EQ(taken, (std::vector<float>{100, 500, 100, 100, 500, 100, 100, 500, 100}));
  EXPECT_EQ(SuKien("skill").size(), 9u) << "every attack fires skill object 0";
}

TEST_F(BlueEyed, TheArmouredKindKeepsTheSameRhythm) {
  auto* f = Con<RongLuaMatXanhGiapAttack>("RongLuaMatXanhGiapThin");
  FighterDiChuan* d = Dich();
  f->Target = d->sceneObject()->parent();
  std::vector<float> taken;
  for (int i = 0; i < 5; ++i) taken.push_back(Attack(f, d));
  EXPECT_EQ(taken, (std::vector<float>{100, 500, 100, 100, 500}));
}

// One blow with dame 1000. The factors multiply: at night the Sapphire deals 1000 * 1.5 = 1500,
// with the counter at 4 it deals 1500 * 5 = 7500, and a certain critical multiplies by 5 again to
// 37500.
struct NightCase {
  const char* name;
  const char* nameobj;
  const char* ngayDem;
  std::uint8_t danh;  // the counter before the blow
  float chimang;
  float taken;
};
class BlueEyedNight : public BlueEyed, public ::testing::WithParamInterface<NightCase> {};

TEST_P(BlueEyedNight, SapphireStrikesHalfAgainAsHardAtNight) {
  const NightCase& c = GetParam();
  game->NgayDem = c.ngayDem;
  auto* f = Con(c.nameobj);
  f->dame = 1000;
  f->chimang = c.chimang;
  f->danh = c.danh;
  FighterDiChuan* d = Dich();
  f->Target = d->sceneObject()->parent();
  // No attack event comes first, since the firing would step danh and the blow would no longer see
  // the counter value from the table.
  f->SkillMoveOk();
  EXPECT_FLOAT_EQ(1000000 - d->hp, c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlueEyedNight,
    ::testing::Values(NightCase{"Sapphire_night", "RongLuaMatXanhSapphire", "Dem", 1, 0, 1500},
                      NightCase{"Sapphire_night_five_fold", "RongLuaMatXanhSapphire", "Dem", 4, 0,
                                7500},
                      NightCase{"Sapphire_night_five_fold_critical", "RongLuaMatXanhSapphire",
                                "Dem", 4, 100, 37500},
                      NightCase{"Sapphire_day", "RongLuaMatXanhSapphire", "Ngay", 1, 0, 1000},
                      NightCase{"Plain_blue_eyed_night", "RongLuaMatXanh", "Dem", 1, 0, 1000}),
    ::testsupport::CaseName{});

// The critical chance is set to 100 so that a roll, if one were made, would be certain to show up
// as a popup. The counter starts at 1, the firing takes it to 2, and the tower blow must leave it
// there.
TEST_F(BlueEyed, ABlowOnATowerCostsThreeThousandAndLeavesTheCounterButTheFiringStepsIt) {
  auto* f = Con();
  f->chimang = 100;
  f->Target = vc().TruDo;
  AttackEvent(f);
  EXPECT_EQ(f->danh, 2) << "the firing stepped it";
  f->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 10000 - 3000);
  EXPECT_EQ(f->danh, 2) << "the tower blow did not";
  EXPECT_EQ(Popups("chimang"), 0) << "a tower blow rolls nothing";
}

// The object is shown and moved away beforehand, so the test can tell a real restart from an
// object that merely stayed active: its position has to return to the dragon. The firing is
// recorded as unit x1 with object index 0 although Target was not set.
TEST_F(BlueEyed, ItsFiringStartsObjectZeroAtTheDragonEvenWhileItIsShownWithoutATarget) {
  auto* f = Con();
  SceneObject* s = f->skillObj[0].Get();
  s->SetActive(true);
  s->SetPosition({5, 5, 0});
  AttackEvent(f);
  EXPECT_TRUE(s->activeSelf());
  EXPECT_EQ(s->position(), f->sceneObject()->position());
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}}));
}

// Firing and counting are separate steps: with maxStateAttack 2 the object appears on the first
// event while danh is still 1, and the second event takes danh to 2. Counting on both events would
// shift the five-fold rhythm.
TEST_F(BlueEyed, WithTwoEventsPerAttackTheCounterStepsOnTheLastOne) {
  auto* f = Con();
  f->maxStateAttack = 2;
  AttackEvent(f);
  EXPECT_EQ(f->danh, 1);
  EXPECT_TRUE(f->skillObj[0]->activeSelf()) << "fired on event 1";
  AttackEvent(f);
  EXPECT_EQ(f->danh, 2);
}

struct PlainCase {
  const char* name;
  bool tower;
  float chimang;
  float taken;  // by the unit or the tower
  int popups;
};
class PlainFire : public BlueEyed, public ::testing::WithParamInterface<PlainCase> {};

// Night, the Sapphire name and a counter of 4 are set together on purpose: the blue-eyed blow
// would turn dame 100 into 100 * 1.5 * 5 = 750, while the plain one must stay at 100, or 500 with
// a critical.
TEST_P(PlainFire, AnotherLoaiRongDealsThePlainFireBlowWithTheRollAfterTheTowerTest) {
  const PlainCase& c = GetParam();
  game->NgayDem = "Dem";
  auto* f = Blue<RongLuaMatXanhAttack>(1, true);
  f->nameobj = "RongLuaMatXanhSapphire";
  // LoaiRong must be set before AbsStart, which is why this test does not build its fighter with
  // Con.
  f->LoaiRong = "RongLua";
  f->AbsStart();
  f->chimang = c.chimang;
  f->danh = 4;
  FighterDiChuan* d = Dich();
  f->Target = c.tower ? vc().TruDo.Get() : d->sceneObject()->parent();
  f->SkillMoveOk();
  if (c.tower) {
    EXPECT_EQ(RedTower().Hp[2], 10000 - c.taken);
  } else {
    EXPECT_FLOAT_EQ(1000000 - d->hp, c.taken) << "no night factor, no rhythm";
  }
  EXPECT_EQ(f->danh, 4) << "no rhythm";
  // The tower case has a critical chance of 100 and still expects no popup, which shows that the
  // tower branch is taken before the roll.
  EXPECT_EQ(Popups("chimang"), c.popups);
}

INSTANTIATE_TEST_SUITE_P(Table, PlainFire,
                         ::testing::Values(PlainCase{"Unit", false, 0, 100, 0},
                                           PlainCase{"Unit_critical", false, 100, 500, 1},
                                           PlainCase{"Tower_no_roll", true, 100, 3000, 0}),
                         ::testsupport::CaseName{});

// ---- armour points --------------------------------------------------------------

class Armour : public AttackerTest {
 protected:
  Armour() {
    // Outgoing updates are kept as JSON text with their set flag, so a test can compare the exact
    // message. The lambda captures this fixture and must not be called after it is gone.
    PVEManager::hooks.AddUpdateData = [this](const EventJson& j, bool set) {
      echoes.emplace_back(j.ToString(), set);
    };
  }
  // An armoured dragon of 1000 armour points and 2000 HP, its armour bar in
  // front of its HP bar.
  RongLuaMatXanhGiapAttack* Giap() {
    auto* g = Unit<RongLuaMatXanhGiapAttack>(vc().TeamDo.Get(), "g1", 3, 1, true);
    g->nameobj = "RongLuaMatXanhGiapThin";
    g->hp = g->Maxhp = 2000;
    g->hpgiap = g->maxhpgiap = 1000;
    // The bar starts hidden so that BarShown can prove a hit or fill revealed it. ImgGiap is
    // created after ImgHp, and the later sibling is the one drawn in front.
    SceneObject* bar = SceneObject::Create("ThanhHp", g->sceneObject());
    bar->SetActive(false);
    g->ImgHp = SceneObject::Create("ImgHp", bar)->AddComponent<engine::Image>();
    g->fillGiap = SceneObject::Create("ImgGiap", bar)->AddComponent<engine::Image>();
    return g;
  }
  static bool BarShown(const DragonPVEController* f) {
    return f->ImgHp->sceneObject()->parent()->activeSelf();
  }
  // Reads one statistic as text from the unit's list of key and value pairs. A key that was not
  // recorded gives an empty string, which the tests use to show that a hit was not counted.
  static std::string Stat(const std::string& team, const std::string& kind, const std::string& id,
                          const std::string& key) {
    for (const auto& [k, v] : ThongKeDame::Data[team][kind][id]) {
      if (k == key) return v;
    }
    return "";
  }
  std::vector<std::pair<std::string, bool>> echoes;
};

TEST_F(Armour, ArmourTakesTheWholeHitWithoutArmourValuesLifeStealOrStatistics) {
  ThongKeDame::Set = true;
  // Entries for both kinds are created before the first hit, so an empty statistic after it cannot
  // be blamed on a missing kind.
  ThongKeDame::Data["TeamXanh"]["FighterDiChuan"];
  ThongKeDame::Data["TeamDo"]["RongLuaMatXanhGiapThin"];
  auto* g = Giap();
  g->giapso = 100;
  g->giapphantram = 10;
  auto* a = Blue<FighterDiChuan>();
  a->nameobj = "FighterDiChuan";
  a->huthp = 20;
  a->hp = 500;

  // The armour goes from 1000 to -500, not to 0, and the fill follows it to -500 / 1000 = -0.5.
  // Neither giapso nor giapphantram reduces this hit, and the 500 points of excess do not reach
  // hp.
  g->MatMau(1500, a, false);
  EXPECT_FLOAT_EQ(g->hpgiap, -500) << "what goes beyond the armour is lost";
  EXPECT_FLOAT_EQ(g->hp, 2000);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, -0.5f);
  EXPECT_FLOAT_EQ(g->ImgHp->fillAmount, 1);
  EXPECT_TRUE(BarShown(g));
  EXPECT_FLOAT_EQ(a->hp, 500) << "no life steal";
  EXPECT_EQ(Stat("TeamDo", "RongLuaMatXanhGiapThin", "g1", "chongchiu"), "");
  EXPECT_EQ(Stat("TeamXanh", "FighterDiChuan", "x1", "dame"), "");
  EXPECT_EQ(SuKien("fillhp"), (SuKienGhi{{"g1", "-0.5"}})) << "the armour fill is recorded";

  // The armour is now below zero, so the same hit takes the ordinary path: (1500 - 100) * 0.9 =
  // 1260 leaves 740 of 2000 HP, recorded as a fill of 0.37. The statistic chongchiu holds the raw
  // 1500, before armour is applied.
  g->MatMau(1500, a, false);
  EXPECT_FLOAT_EQ(g->hp, 2000 - (1500 - 100) * 0.9f) << "through flat and percent armour";
  EXPECT_FLOAT_EQ(g->hpgiap, -500);
  EXPECT_FLOAT_EQ(a->hp, 520) << "life steal from now on";
  EXPECT_EQ(Stat("TeamDo", "RongLuaMatXanhGiapThin", "g1", "chongchiu"), "1500");
  EXPECT_EQ(SuKien("fillhp").size(), 2u);
  EXPECT_EQ(SuKien("fillhp")[1].second, "0.37");
}

TEST_F(Armour, ADodgedHitLeavesTheArmourAsItIs) {
  auto* g = Giap();
  // A dodge value of 100 makes the dodge certain, so the test needs no chosen random seed.
  g->netranh = 100;
  g->MatMau(300, nullptr, false);
  EXPECT_FLOAT_EQ(g->hpgiap, 1000);
}

// 1000 - 100.125 is 899.875, sent as "899.88", and the unit keeps that rounded value too, so its
// own points agree with the message. The points change at once, but the fill, the bar and the
// replay record stay untouched. The empty hp field goes with a message about armour.
TEST_F(Armour, OnlineAHitOnArmourIsEchoedWithTwoDecimalsAndDrawsNothing) {
  vc().chedodau = CheDoDau::Online;
  auto* g = Giap();
  g->MatMau(100.125f, nullptr, false);
  EXPECT_EQ(echoes, (std::vector<std::pair<std::string, bool>>{
                        {R"({"id":"g1","hpgiap":"899.88","hp":""})", false}}));
  EXPECT_FLOAT_EQ(g->hpgiap, 899.88f);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 1) << "the echo's return draws it";
  EXPECT_FALSE(BarShown(g));
  EXPECT_TRUE(SuKien("fillhp").empty());
}

// The presence of hpgiap decides which bar an echo addresses. The first echo gives 250 / 1000 =
// 0.25 on the armour bar and its empty hp leaves the HP at 2000; the second gives 500 / 2000 =
// 0.25 on the HP bar and leaves the armour fill from before.
TEST_F(Armour, AnOnlineEchoWithHpgiapFillsTheArmourBarAndWithoutItTheHpBar) {
  auto* g = Giap();
  g->SetHpOnline(*EventJson::Parse(R"({"id":"g1","hpgiap":"250","hp":""})"));
  EXPECT_FLOAT_EQ(g->hpgiap, 250);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(g->ImgHp->fillAmount, 1);
  EXPECT_FLOAT_EQ(g->hp, 2000);
  EXPECT_TRUE(BarShown(g));
  // Steps past the delay after which the bar hides itself, so that the second echo has to show it
  // again.
  h.StepSeconds(5.1);
  EXPECT_FALSE(BarShown(g)) << "hidden again later";

  g->SetHpOnline(*EventJson::Parse(R"({"id":"g1","hp":"500"})"));
  EXPECT_FLOAT_EQ(g->hp, 500);
  EXPECT_FLOAT_EQ(g->ImgHp->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 0.25f);
  EXPECT_TRUE(BarShown(g));
}

TEST_F(Armour, ABadArmourEchoIsLoggedAndChangesNothing) {
  auto* g = Giap();
  // Capturing has to start before the echo is applied, or the log line would be missed.
  CaptureLog();
  g->SetHpOnline(*EventJson::Parse(R"({"id":"g1","hpgiap":"abc","hp":""})"));
  EXPECT_FLOAT_EQ(g->hpgiap, 1000);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 1);
  EXPECT_TRUE(Logged("armour echo"));
}

struct ReplayFillCase {
  const char* name;
  float giapFill, hpFill;  // the bars before the replayed fill
  bool toArmour;
};
class ArmourReplay : public Armour, public ::testing::WithParamInterface<ReplayFillCase> {};

// A replayed fill carries no hint of which bar it belongs to, so the current fills decide. The
// comparison is strict: with 0.8 against 0.5 the armour bar takes the 0.2, while two equal bars
// send it to the HP bar.
TEST_P(ArmourReplay, AReplayedFillGoesToTheArmourBarWhileItIsFuller) {
  const ReplayFillCase& c = GetParam();
  auto* g = Giap();
  g->fillGiap->fillAmount = c.giapFill;
  g->ImgHp->fillAmount = c.hpFill;
  g->SetHp(0.2f, false);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, c.toArmour ? 0.2f : c.giapFill);
  EXPECT_FLOAT_EQ(g->ImgHp->fillAmount, c.toArmour ? c.hpFill : 0.2f);
  EXPECT_TRUE(BarShown(g));
}

INSTANTIATE_TEST_SUITE_P(Table, ArmourReplay,
                         ::testing::Values(ReplayFillCase{"Armour_fuller", 0.8f, 0.5f, true},
                                           ReplayFillCase{"Equal_bars", 1, 1, false},
                                           ReplayFillCase{"Hp_fuller", 0.3f, 0.5f, false}),
                         ::testsupport::CaseName{});

TEST_F(Armour, AReplayedFillOfZeroOnArmourDoesNotEndTheUnit) {
  auto* g = Giap();
  g->ImgHp->fillAmount = 0.5f;
  // The fighter sits on a child object, so the reference watches the parent, which is the unit
  // itself. It turns false if the unit is destroyed, and the following step gives a deferred
  // destruction time to happen.
  engine::Ref<SceneObject> unit(g->sceneObject()->parent());
  g->SetHp(0, false);
  h.Step();
  EXPECT_TRUE(unit);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 0);
}

// The four reds stand in one row in front of the wisp at x 0, while the fifth lies inside their x
// range but at y 2.5. Units that are hit drop from 1000 to 900 and move towards larger x, away
// from the blue side.
TEST_F(Armour, TheWispStrikesThreeUnitsInItsBoxAndKnocksThemBack) {
  auto* w = Blue<RongMaTroiGiapAttack>(1, true);
  const float xs[] = {3, 3.5f, 4, 4.5f};
  std::vector<FighterDiChuan*> reds;
  for (float x : xs) reds.push_back(Red("d" + std::to_string(reds.size()), x));
  FighterDiChuan* high = Red("hi", 3.2f);
  high->sceneObject()->parent()->SetPosition({3.2f, 2.5f, 0});
  vc().SetMucTieuTeamXanh();
  w->Target = vc().muctieuxanh;
  w->SkillMoveOk();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(reds[i]->hp, 900) << i;
    EXPECT_GT(reds[i]->sceneObject()->parent()->position().x, xs[i]) << i << ": knocked back";
  }
  EXPECT_FLOAT_EQ(reds[3]->hp, 1000) << "beyond the count of 3";
  EXPECT_FLOAT_EQ(high->hp, 1000) << "outside the box's height of 2";
}

// Unlike the blue-eyed dragon, which records its firing without a target as well, the wisp shows
// the object both times but adds a replay event only for the second attack.
TEST_F(Armour, TheWispShowsItsSkillObjectWithOrWithoutATargetAndRecordsOnlyWithOne) {
  auto* w = Blue<RongMaTroiGiapAttack>(1, true);
  AttackEvent(w);
  EXPECT_TRUE(w->skillObj[0]->activeSelf());
  EXPECT_TRUE(SuKien("skill").empty());
  w->skillObj[0]->SetActive(false);
  // Ends the first attack, so that the next event belongs to a fresh one; the object was hidden
  // just before so that its second appearance can be seen.
  w->UpdateAnimIdle();
  w->Target = vc().TruDo;
  AttackEvent(w);
  EXPECT_TRUE(w->skillObj[0]->activeSelf());
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}}));
}

// ---- the game's templates --------------------------------------------------------

class ArmourTemplate : public AssetBattle {
 protected:
  // A spawn record of kind with armour points, or without "Giap".
  static EventJson Record(const std::string& kind, bool giap) {
    // The record carries hpzin and hpgiap in both forms and differs only in the "Giap" key, so a
    // test without it shows that the key, not the armour points, turns the armour on. hp and hpzin
    // differ so that the starting HP reveals which one was used.
    const std::string text =
        R"({"id":"x1","nameobject":")" + kind +
        R"(","sao":3,)"
        R"("chiso":{"hp":2000,"hpzin":1500,"hpgiap":800,"sucdanh":100,"hutmau":0,"netranh":0,)"
        R"("tilechimang":0,"giapso":0,"giapphantram":0,"xuyengiap":0},)"
        R"("chisoget":{"tocchay":0,"tamdanhxa":1})" +
        (giap ? R"(,"Giap":"GiapKimLoai"})" : "}");
    return *EventJson::Parse(text);
  }
};

TEST_F(ArmourTemplate, AnArmouredKindSpawnedWithArmourTakesHitsOnItsArmourBar) {
  SceneObject* unit = PVEManager::TrieuHoiDra(Record("RongLuaMatXanhGiapThin", true), "TeamXanh");
  ASSERT_NE(unit, nullptr);
  auto* g = dynamic_cast<RongLuaMatXanhGiapAttack*>(PVEManager::FighterOf(unit));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->fillGiap) << "the template's armour bar";
  EXPECT_EQ(g->fillGiap->sceneObject()->parent(), g->ImgHp->sceneObject()->parent());
  EXPECT_GT(g->fillGiap->sceneObject()->GetSiblingIndex(),
            g->ImgHp->sceneObject()->GetSiblingIndex())
      << "drawn in front of the HP bar";
  // With "Giap" the HP starts from hpzin, 1500, rather than from hp, 2000. The hit of 400 then
  // takes the armour from 800 to 400, half a bar, and leaves the HP alone.
  EXPECT_FLOAT_EQ(g->hp, 1500);
  g->MatMau(400, nullptr, false);
  EXPECT_FLOAT_EQ(g->hpgiap, 400);
  EXPECT_FLOAT_EQ(g->fillGiap->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(g->hp, 1500);
}

// Without "Giap" the record's hpgiap of 800 and hpzin of 1500 have no effect: the unit starts at
// 2000 HP, and a hit of 400 leaves 1600, a fill of 0.8.
TEST_F(ArmourTemplate, AnArmouredKindSpawnedWithoutGiapFightsAsAnOrdinaryFighter) {
  for (const char* kind : {"RongLuaMatXanhGiapThin", "RongMaTroiGiapThin"}) {
    SceneObject* unit = PVEManager::TrieuHoiDra(Record(kind, false), "TeamXanh");
    ASSERT_NE(unit, nullptr) << kind;
    DragonPVEController* g = PVEManager::FighterOf(unit);
    ASSERT_NE(g, nullptr) << kind;
    EXPECT_EQ(g->hpgiap, 0) << kind;
    g->MatMau(400, nullptr, false);
    EXPECT_FLOAT_EQ(g->hp, 1600) << kind;
    EXPECT_FLOAT_EQ(g->ImgHp->fillAmount, 0.8f) << kind;
    // Both records use the id x1, so the first unit is removed and a frame stepped before the
    // second kind is spawned.
    engine::Destroy(unit);
    h.Step();
  }
}

struct LoaiCase {
  const char* name;
  const char* loaiRong;  // set on the fighter before its spawn end; empty: the template's
  float taken;           // by a unit from a blow with the counter at 4
};
class BlueEyedTemplate : public AssetBattle, public ::testing::WithParamInterface<LoaiCase> {};

TEST_P(BlueEyedTemplate, TheFieldLoaiRongChoosesTheBlowAtTheSpawnEnd) {
  const LoaiCase& c = GetParam();
  Rec r;
  r.kind = "RongLuaMatXanh";
  auto* f = Spawn<RongLuaMatXanhAttack>(r);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->LoaiRong, "RongLuaMatXanh") << "the shipped template's value";
  if (*c.loaiRong) {
    // Written through the type information, by field name, and before the spawn end, because that
    // is when the fighter picks its blow.
    ASSERT_TRUE(f->typeInfo()->SetField(*f, "LoaiRong", engine::Value(std::string(c.loaiRong))));
  }
  // Lets the spawn animation reach its end; the counter and the target are set only afterwards,
  // right before the blow.
  StepFor(0.6);
  FighterDiChuan* d = Red("d1", f->sceneObject()->parent()->position().x + 30);
  d->hp = d->Maxhp = 100000;
  f->Target = d->sceneObject()->parent();
  f->danh = 4;
  f->SkillMoveOk();
  EXPECT_FLOAT_EQ(100000 - d->hp, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Table, BlueEyedTemplate,
                         ::testing::Values(LoaiCase{"Blue_eyed", "", 500},
                                           LoaiCase{"Plain_fire", "RongLua", 100}),
                         ::testsupport::CaseName{});

// Turns a type check into a plain function, so that a table row can hold the expected class as a
// pointer. Classes derived from K pass as well.
template <class K>
bool La(const DragonPVEController* f) {
  return dynamic_cast<const K*>(f) != nullptr;
}

// The name serves both as the test's name and as the kind to spawn, so it must match a battle
// template exactly. The states are separated by commas without spaces.
struct KindCase {
  const char* name;
  bool (*la)(const DragonPVEController*);
  const char* states;
};
class ArmourKindTemplates : public AssetBattle, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ArmourKindTemplates, SpawnItsFighterWithEveryAnimationItPlays) {
  const KindCase& c = GetParam();
  Rec r;
  r.kind = c.name;
  auto* f = Spawn<DraChuan>(r);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(c.la(f));
  StepFor(0.6);
  // The animator is on the unit's root object, not on the child that carries the fighter.
  auto* anim = f->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  for (const std::string& s : engine::text::Split(c.states, ','))
    EXPECT_TRUE(anim->HasState(s)) << s;
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(f->skillObj.empty());
  for (const auto& s : f->skillObj) {
    ASSERT_TRUE(s);
    EXPECT_NE(s->GetComponent<SkillDraController>(), nullptr) << s->name();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArmourKindTemplates,
    ::testing::Values(
        KindCase{"RongLuaMatXanh", &La<RongLuaMatXanhAttack>, "Spawn,Flying,Attack"},
        KindCase{"RongLuaMatXanhSapphire", &La<RongLuaMatXanhAttack>, "Spawn,Flying,Attack"},
        KindCase{"RongLuaMatXanhGiapThin", &La<RongLuaMatXanhGiapAttack>,
                 "Spawn,Flying,Attack,Win"},
        KindCase{"RongLuaMatXanhSapphireGiapThin", &La<RongLuaMatXanhGiapAttack>,
                 "Spawn,Flying,Attack,Win"},
        KindCase{"RongMaTroiGiapThin", &La<RongMaTroiGiapAttack>, "Spawn,Walking,Attack,Idlle"}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
