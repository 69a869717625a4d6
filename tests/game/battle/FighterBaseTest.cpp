// The fighter base: defaults and stats of the spawn record, the capped
// properties, the animation steps, spawn end, the victory pose and the HP bar.

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/battle/SkillDraController.h"
#include "game/shell/Setting.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Drives one spawned fighter at a time, by calling its methods, firing its unit's animation events
// by name or stepping simulated time, and then reads its fields and the scene objects around it.
// The fighter component sits on a child of its unit, and the HP image on a child of the bar that
// is shown and hidden, so the helpers go up one level to reach them. The parameterised suites
// derive from the same fixture, so a row starts from a fresh battle. Tests that depend on the
// quality or replay speed write that static setting before they spawn.
class FighterBase : public BattleTest {
 protected:
  FighterTest* Spawn(const std::string& id = "f1") { return SpawnUnit(vc().TeamXanh.Get(), id); }
  static SceneObject* Unit(FighterTest* f) { return f->sceneObject()->parent(); }
  static SceneObject* Bar(FighterTest* f) { return f->ImgHp->sceneObject()->parent(); }
};

TEST_F(FighterBase, ANewFighterHasTheDefaultsAndItsUnitsIdAndAnimator) {
  FighterTest* f = Spawn("dra7");
  EXPECT_EQ(f->dame, 500);
  EXPECT_EQ(f->hp, 2000);
  EXPECT_EQ(f->Maxhp, 2000);
  EXPECT_EQ(f->speed, 2);
  EXPECT_TRUE(f->daylui);
  EXPECT_TRUE(f->thongke);
  EXPECT_TRUE(f->setAnim);
  EXPECT_EQ(f->team, Team::TeamXanh);
  EXPECT_EQ(f->idrong, "dra7");
  EXPECT_EQ(f->anim.Get(), Unit(f)->GetComponent<engine::Animator>());
  // Only the awake hook has run here. AbsStart waits for the end of the spawn animation, so
  // nothing it sets can be expected of a new fighter.
  EXPECT_EQ(f->calls, std::vector<std::string>{"ABSAwake"});
}

struct RecordCase {
  const char* name;
  const char* giap;  // JSON text of "Giap", or null for none
  const char* tocchay;
  const char* tamdanhxa;
  // The values expected after parsing. hpgiap is compared with both the current and the maximum
  // armour, speed with both speed fields, and reach with tamdanhxa.
  float hp, maxhp, hpgiap, speed, reach;
};
class RecordTest : public FighterBase, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, ParseDataReadsTheRecord) {
  const RecordCase& c = GetParam();
  // tocchay and tamdanhxa are pasted in as raw JSON, so a row chooses between a bare number and a
  // quoted one. Giap is added only for a non-null pointer, which keeps a missing key apart from an
  // empty string.
  std::string json = std::string(R"({"nameobject":"RongLua","chiso":{"hp":3000,"hpzin":2500,)") +
                     R"("hpgiap":800,"sucdanh":120.5,"hutmau":4,"netranh":5,"tilechimang":6,)" +
                     R"("giapso":7,"giapphantram":8,"xuyengiap":9},"chisoget":{"tocchay":)" +
                     c.tocchay + R"(,"tamdanhxa":)" + c.tamdanhxa + R"(},"sao":31)";
  if (c.giap) json += std::string(R"(,"Giap":)") + c.giap;
  json += "}";
  FighterTest* f = Spawn();
  f->ParseData(*EventJson::Parse(json));
  EXPECT_EQ(f->nameobj, "RongLua");
  EXPECT_EQ(f->hp, c.hp);
  EXPECT_EQ(f->Maxhp, c.maxhp);
  EXPECT_EQ(f->hpgiap, c.hpgiap);
  EXPECT_EQ(f->maxhpgiap, c.hpgiap);
  EXPECT_FLOAT_EQ(f->speed, c.speed);
  EXPECT_FLOAT_EQ(f->maxspeed, c.speed);
  EXPECT_FLOAT_EQ(f->tamdanhxa, c.reach);
  EXPECT_FLOAT_EQ(f->dame, 120.5f);
  EXPECT_EQ(f->huthp, 4);
  EXPECT_EQ(f->maxhuthp, 4);
  EXPECT_EQ(f->netranh, 5);
  EXPECT_EQ(f->chimang, 6);
  EXPECT_EQ(f->giapso, 7);
  EXPECT_EQ(f->giapphantram, 8);
  EXPECT_EQ(f->xuyengiap, 9);
  EXPECT_EQ(f->saorong, 31);
  EXPECT_EQ(Bar(f)->activeSelf(), false) << "parsing leaves the bar alone";
}

// The record gives hp 3000, hpzin 2500 and hpgiap 800 in each row. Without Giap, or with an empty
// one, hp and Maxhp are both 3000 and the armour is 0 despite the 800. With a Giap name, hp is
// 2500 while Maxhp stays 3000 and the armour is 800. The last row has quoted numbers, which must
// parse like bare ones.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordTest,
    ::testing::Values(RecordCase{"NoGiap", nullptr, "2.5", "3", 3000, 3000, 0, 2.5f, 3},
                      RecordCase{"EmptyGiap", "\"\"", "2.5", "3", 3000, 3000, 0, 2.5f, 3},
                      RecordCase{"Armoured", "\"GiapVang\"", "2.5", "3", 2500, 3000, 800, 2.5f, 3},
                      RecordCase{"QuotedSpeedAndReach", nullptr, "\"1.75\"", "\"4.5\"", 3000, 3000,
                                 0, 1.75f, 4.5f}),
    ::testsupport::CaseName{});

TEST_F(FighterBase, ARecordWithoutAStatIsRefused) {
  FighterTest* f = Spawn();
  // chiso is there but empty. Parsing must throw instead of leaving the fighter on its defaults of
  // 500 damage and 2000 HP.
  EXPECT_THROW(f->ParseData(*EventJson::Parse(R"({"nameobject":"RongLua","chiso":{}})")),
               PushDataError);
}

TEST_F(FighterBase, LifeStealAndCriticalChanceAreCappedAt100) {
  FighterTest* f = Spawn();
  // The call with an argument sets and the one without reads. 140 is stored as 100, and the later
  // 40 is stored as it is, so the cap leaves no trace on the next set.
  f->_HutHp(140);
  EXPECT_EQ(f->_HutHp(), 100);
  f->_HutHp(40);
  EXPECT_EQ(f->_HutHp(), 40);
  f->_ChiMang(101);
  EXPECT_EQ(f->chimang, 100);
}

TEST_F(FighterBase, AttackAndIdleCounters) {
  FighterTest* f = Spawn();
  // An attack lasts three events: the flag is true after the first and second and drops at the
  // third, when the counter reaches 3. With an idle maximum of 1, a single idle event completes
  // the idle and puts both counters back to 0.
  f->maxStateAttack = 3;
  f->maxStateIdle = 1;
  Fire(Unit(f), "UpdateAnimAttack");
  EXPECT_TRUE(f->DanganimAttack);
  Fire(Unit(f), "UpdateAnimAttack");
  EXPECT_TRUE(f->DanganimAttack);
  Fire(Unit(f), "UpdateAnimAttack");
  EXPECT_FALSE(f->DanganimAttack);
  EXPECT_EQ(f->stateAnimAttack, 3);
  Fire(Unit(f), "UpdateAnimIdle");
  EXPECT_EQ(f->stateAnimAttack, 0);
  EXPECT_EQ(f->stateAnimIdle, 0);
  // An attack broken off after two events must not leave its count behind, or the next attack
  // would start in the middle. AnimatorRun clears it.
  f->stateAnimAttack = 2;
  f->AnimatorRun();
  EXPECT_EQ(f->stateAnimAttack, 0);
  EXPECT_EQ(f->anim->GetCurrentStateInfo().name, "Run");
}

TEST_F(FighterBase, SpawnEndFromTheAnimatorInstallsTheWalkBindsSkillZeroThenStarts) {
  FighterTest* f = Spawn();
  h.StepSeconds(0.45);
  EXPECT_TRUE(f->actionUpdate.empty()) << "no walk step while spawning";
  h.StepSeconds(0.1);
  EXPECT_EQ(f->calls, (std::vector<std::string>{"ABSAwake", "AbsStart:1"}))
      << "AbsStart runs after the walk step is in place";
  auto* skill = f->skillObj[0]->GetComponent<SkillDraController>();
  // Exactly one callback may be bound to skill 0, since a second one would run the hit twice per
  // arrival.
  ASSERT_EQ(skill->skillmoveok.size(), 1u);
  skill->skillmoveok[0]();
  EXPECT_EQ(f->calls.back(), "SkillMoveOk");
  h.StepSeconds(0.1);
  // Steps have already run since the spawn ended, so the rate is taken as a difference: 0.2 s at
  // 0.02 s a step gives 10.
  const int before = f->steps;
  h.StepSeconds(0.2);
  EXPECT_EQ(f->steps - before, 10) << "one step per 0.02 s";
}

TEST_F(FighterBase, AnimWinEmptiesTheStepsAndStopsThem) {
  FighterTest* f = Spawn();
  // Ends the spawn by hand. Before this event the step list is empty anyway, and the check after
  // AnimWin would prove nothing.
  Fire(Unit(f), "SpawmComplete");
  f->setAnim = false;
  f->AnimWin();
  EXPECT_TRUE(f->actionUpdate.empty());
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(f->anim->GetCurrentStateInfo().name, "Win") << "played whatever setAnim says";
  const int before = f->steps;
  h.StepSeconds(0.5);
  EXPECT_EQ(f->steps, before);
}

TEST_F(FighterBase, TheBarHidesFiveSecondsAfterTheLastChange) {
  FighterTest* f = Spawn();
  f->HienThanhHp();
  EXPECT_TRUE(Bar(f)->activeSelf());
  // The changes come at 0 s and 3 s. The bar is still up at 7.9 s and gone at 8.1 s, whereas a
  // wait counted from the first change would have hidden it at 5 s.
  h.StepSeconds(3);
  f->HienThanhHp();
  h.StepSeconds(4.9);
  EXPECT_TRUE(Bar(f)->activeSelf()) << "each change restarts the wait";
  h.StepSeconds(0.2);
  EXPECT_FALSE(Bar(f)->activeSelf());
}

TEST_F(FighterBase, AtTheLowestQualityTheBarStays) {
  Setting::cauhinh = CauHinh::CauHinhThap;
  FighterTest* f = Spawn();
  f->HienThanhHp();
  h.StepSeconds(30);
  EXPECT_TRUE(Bar(f)->activeSelf());
}

struct SpeedCase {
  const char* name;
  int speedReplay;
  float hideAfter;
};
class ReplaySpeedTest : public FighterBase, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReplaySpeedTest, SetHpDefaultHidesTheBarByReplaySpeed) {
  ReplayData::speedReplay = GetParam().speedReplay;
  FighterTest* f = Spawn();
  f->SetHpDefault(0.4f, false);
  EXPECT_FLOAT_EQ(f->ImgHp->fillAmount, 0.4f);
  // Looks 0.05 s before and 0.05 s after the expected moment. For speed 2 the bar is up at 1.95 s
  // and hidden at 2.05 s.
  h.StepSeconds(GetParam().hideAfter - 0.05);
  EXPECT_TRUE(Bar(f)->activeSelf());
  h.StepSeconds(0.1);
  EXPECT_FALSE(Bar(f)->activeSelf());
}

// The waits of 5, 2 and 1 seconds are separate values per speed, not 5 divided by the speed.
INSTANTIATE_TEST_SUITE_P(Table, ReplaySpeedTest,
                         ::testing::Values(SpeedCase{"Speed1", 1, 5}, SpeedCase{"Speed2", 2, 2},
                                           SpeedCase{"Speed3", 3, 1}),
                         ::testsupport::CaseName{});

TEST_F(FighterBase, AnEmptyBarKillsTheUnitUnlessItIsTheOnlineEcho) {
  FighterTest* echo = Spawn("echo");
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The checks
  // after the kill depend on that.
  engine::Ref<SceneObject> echoUnit = Unit(echo);
  echo->SetHpDefault(0, true);
  h.Step();
  EXPECT_TRUE(echoUnit);
  // The echo leaves the effect pool empty, so the single child counted below can only come from
  // the second fighter.
  EXPECT_EQ(vc().PoolEffect->ChildCount(), 0);

  FighterTest* f = Spawn("dead");
  engine::Ref<SceneObject> unit = Unit(f);
  f->SetHpDefault(0, false);
  ASSERT_EQ(vc().PoolEffect->ChildCount(), 1);
  engine::Ref<SceneObject> fx = vc().PoolEffect->Child(0);
  EXPECT_NE(fx->name().find("DieAnim"), std::string::npos);
  h.Step();
  EXPECT_FALSE(unit);
  h.StepSeconds(0.2);
  EXPECT_TRUE(fx);
  h.StepSeconds(0.15);
  EXPECT_FALSE(fx) << "the death effect goes after 0.3 s";
}

}  // namespace
}  // namespace game::battletest
