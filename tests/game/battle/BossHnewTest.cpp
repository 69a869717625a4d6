// The Halloween boss: the darkening on the first blow that leaves it at
// Maxhp / 1.3 or less, the final move's damage by event stage, weakening
// and mode, the cycle of darkness, final move and ordinary attacks in plain
// seconds, the final move on every blue unit, its three-unit blow and
// whole-bar tower blow, its reports in the world-boss mode, its death, and
// the real template walking at its own speed in the game scene.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/battle/BossHnew.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// The controller lists no transitions. The tests read back the state name the boss keeps in
// animAttackboss and the number it puts in tancong, so the names here must stay equal to the
// strings they compare with.
constexpr const char* kAnimHnew = R"({
  "parameters": [{"name": "tancong", "type": "int", "default": 0}],
  "defaultState": "Idlle",
  "states": [{"name": "Idlle", "length": 1.0, "loop": true},
             {"name": "Attack", "length": 1.2, "loop": true},
             {"name": "Attack2", "length": 1.0, "loop": true}]
})";

// The towers at x -10 and 10, the battle screen open, the boss made the way
// its template is (the unit's animator and receiver, the fighter hidden
// until its fields are in) in the mode the test chose, and blue walkers of
// 100000 HP without dodge. The event screen's stage and weakening come
// through the boss's hooks.
class Hnew : public BattleTest {
 protected:
  Hnew() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    // Recording has to be on before any blow lands, because Criticals() counts popups from the
    // recorded events.
    ReplayData::Record = true;
    ThongKeDame::Set = true;
    ThongKeDame::Data["TeamXanh"]["RongXanh"];
    ThongKeDame::Data["TeamDo"]["BossHnew"];
    hud();
    // Both hooks capture the fixture and read its fields when the boss calls them, not now. A test
    // can therefore still choose the stage and the weakening after this constructor, as long as it
    // does so before the boss asks.
    BossHnew::hooks.AiDangChon = [this]() -> std::optional<std::uint8_t> { return ai; };
    BossHnew::hooks.isKichHoatGiamSucManh = [this] { return giamSucManh; };
  }
  // The hooks are static and outlive the fixture. Left in place, they would hold a dangling
  // pointer to it when the next test makes a boss.
  ~Hnew() override { BossHnew::hooks = {}; }

  // The mode is set before the unit is made because the boss works out damechieucuoi while waking.
  // The callback puts the animator on the unit, and HP and damage are filled in afterwards, so
  // nothing computed in the wake can depend on the 13000 below.
  BossHnew* Boss(CheDoDau mode, float x = 6, int skills = 2) {
    vc().chedodau = mode;
    MoBuoc("boss");
    auto controller = engine::AnimatorController::Parse(kAnimHnew, "boss");
    // A function that returns a value cannot use ASSERT, so a parse failure is only recorded here
    // and the controller is tested again before it is dereferenced.
    EXPECT_TRUE(controller);
    auto* f = DungQuai<BossHnew>(vc().TeamDo.Get(), "boss", x, skills, {}, [&](SceneObject& unit) {
      auto* animator = unit.AddComponent<engine::Animator>();
      if (controller) animator->SetController(*controller);
    });
    f->nameobj = "BossHnew";
    f->dame = 100;
    // 13000 / 1.3 is 10000, a whole number, which lets the tests stand exactly one point above or
    // on the darkening limit.
    f->hp = f->Maxhp = 13000;
    return f;
  }
  // The fighter sits on a child of the unit, so positions and targets belong to the parent that
  // Unit() returns. 100000 HP is enough to outlive three final-move hits of 15000, which leave
  // 55000.
  FighterDiChuan* Xanh(const std::string& name, float x, float y = 0) {
    MoBuoc(name);
    SceneObject* unit = SceneObject::Create(name, vc().TeamXanh.Get());
    unit->SetPosition({x, y, 0});
    auto* f = SceneObject::Create("SkillDra", unit)->AddComponent<FighterDiChuan>();
    f->team = Team::TeamXanh;
    f->nameobj = "RongXanh";
    f->hp = f->Maxhp = 100000;
    return f;
  }
  static SceneObject* Unit(const DragonPVEController* f) { return f->sceneObject()->parent(); }
  TruVienChinh& BlueTower() { return *vc().TruXanh->GetComponent<TruVienChinh>(); }
  bool Dark() { return hud().GetPanelToi(); }
  static void Land(const DragonPVEController& f, std::size_t i) {
    // The list is copied first, so a callback that changes the skill object's own list cannot
    // upset the loop.
    const auto callbacks = f.skillObj[i]->GetComponent<SkillDraController>()->skillmoveok;
    for (const auto& cb : callbacks) cb();
  }
  static int Criticals() {
    int n = 0;
    // Only popups recorded under the boss's own id count. Each match adds the bool as 1.
    for (const auto& [id, e] : SuKien("hieuungchu")) n += id == "boss" && e.starts_with("chimang");
    return n;
  }
  // Darkens the boss with one blow of 3000 (13000 -> 10000); as world boss
  // with a blow after the world-boss screen set its HP to 10000.
  void Darken(BossHnew* boss) {
    const bool bossTG = vc().chedodau == CheDoDau::BossTG;
    if (bossTG) boss->hp = 10000;
    // The halving of cases follows from who owns the HP: as world boss the blow changes no HP and
    // only triggers the check, so 1 is enough, while elsewhere 13000 - 3000 must land on the limit
    // itself.
    boss->MatMau(bossTG ? 1 : 3000, nullptr, false);
    // A failed ASSERT leaves only this helper, and the calling test runs on. The flag den is true
    // until the darkening and false from then on.
    ASSERT_FALSE(boss->den);
  }

  // Stage 0 is what a test gets when it sets nothing, and it gives a final move of 5000.
  std::optional<std::uint8_t> ai = 0;
  bool giamSucManh = false;
};

// ---- the darkening -------------------------------------------------------------

TEST_F(Hnew, TheFirstBlowThatLeavesItAtTenThousandOfThirteenDarkensOnce) {
  BossHnew* boss = Boss(CheDoDau::Halloween);
  // 13000 - 2999 = 10001, one point above the limit. The next blow of 1 reaches 10000 exactly,
  // which proves that the limit itself counts.
  boss->MatMau(2999, nullptr, false);
  EXPECT_TRUE(boss->den) << "10001 left";
  EXPECT_FALSE(Dark());
  boss->MatMau(1, nullptr, false);
  EXPECT_FALSE(boss->den);
  EXPECT_TRUE(Dark());
  EXPECT_EQ(boss->animAttackboss, "Idlle");
  EXPECT_EQ(boss->anim->GetInteger("tancong"), 2);

  // The darkness lasts about a second and a half, so 1.6 seconds lands just inside the final move.
  h.StepSeconds(1.6, 0.1f);
  EXPECT_FALSE(Dark());
  EXPECT_EQ(boss->animAttackboss, "Attack2");
  // This leaves 9500, still under the limit. Only the cleared den flag keeps the boss from
  // darkening again and restarting its cycle.
  boss->MatMau(500, nullptr, false);
  EXPECT_FALSE(Dark()) << "no second darkening";
  EXPECT_EQ(boss->animAttackboss, "Attack2");
}

struct StageCase {
  const char* name;
  CheDoDau mode;
  std::optional<std::uint8_t> ai;  // nullopt: no event screen
  bool weakened;
  // The first value is read straight after the boss wakes, the second once the darkness has
  // passed. They differ where the weakening or the mode replaces the damage on the way into the
  // final move.
  float atWake, afterDarkness;
};
class FinalMoveDamage : public Hnew, public ::testing::WithParamInterface<StageCase> {};

TEST_P(FinalMoveDamage, ComesFromTheStageTheWeakeningAndTheMode) {
  const StageCase& c = GetParam();
  // Both choices must be in place before Boss(), since the stage is already read during the wake.
  ai = c.ai;
  giamSucManh = c.weakened;
  BossHnew* boss = Boss(c.mode);
  EXPECT_EQ(boss->damechieucuoi, c.atWake);
  Darken(boss);
  h.StepSeconds(1.6, 0.1f);
  EXPECT_EQ(boss->damechieucuoi, c.afterDarkness);
}

// The stages between the listed steps do not round down: 8 gives 6000 and 11 gives 7000, yet 12
// falls back to 6000, the value used with no event screen. The weakening shows only after the
// darkness, 15000 becoming 1000. In the last two rows the stage has no effect, and the 6000 of the
// wake becomes 2000.
INSTANTIATE_TEST_SUITE_P(
    Table, FinalMoveDamage,
    ::testing::Values(
        StageCase{"Stage0", CheDoDau::Halloween, 0, false, 5000, 5000},
        StageCase{"Stage7", CheDoDau::Halloween, 7, false, 5000, 5000},
        StageCase{"Stage8", CheDoDau::Halloween, 8, false, 6000, 6000},
        StageCase{"Stage9KeepsTheDefault", CheDoDau::Halloween, 9, false, 6000, 6000},
        StageCase{"Stage11", CheDoDau::Halloween, 11, false, 7000, 7000},
        StageCase{"Stage12KeepsTheDefault", CheDoDau::Halloween, 12, false, 6000, 6000},
        StageCase{"Stage14", CheDoDau::Halloween, 14, false, 8000, 8000},
        StageCase{"Stage17", CheDoDau::Halloween, 17, false, 9000, 9000},
        StageCase{"Stage18", CheDoDau::Halloween, 18, false, 15000, 15000},
        StageCase{"Stage19", CheDoDau::Halloween, 19, false, 20000, 20000},
        StageCase{"Stage18Weakened", CheDoDau::Halloween, 18, true, 15000, 1000},
        StageCase{"NoEventScreen", CheDoDau::Halloween, std::nullopt, false, 6000, 6000},
        StageCase{"WorldBossMode", CheDoDau::BossTG, 18, true, 6000, 2000},
        StageCase{"ExpeditionMode", CheDoDau::VienChinh, 19, false, 6000, 2000}),
    ::testsupport::CaseName{});

// ---- the cycle -------------------------------------------------------------------

class Cycle : public Hnew, public ::testing::WithParamInterface<int> {};

TEST_P(Cycle, DarkFinalMoveAndOrdinaryAttacksInPlainSecondsAtAnyReplaySpeed) {
  // The same table of times must hold at speed 1 and at speed 3, so a timer scaled by the replay
  // speed would fail the second run.
  ReplayData::speedReplay = GetParam();
  BossHnew* boss = Boss(CheDoDau::Halloween);
  Darken(boss);
  struct Phase {
    double at;  // seconds after the darkening
    bool dark;
    const char* anim;
  };
  // The samples lie 0.1 seconds either side of each change, with the changes near 1.5, 11.5, 36.5,
  // 38 and 48 seconds: 1.5 of darkness, 10 of final move, 25 of ordinary attacks, then round
  // again. The second darkness keeps "Attack", unlike the first, which shows "Idlle".
  const Phase phases[] = {{1.4, true, "Idlle"},     {1.6, false, "Attack2"},
                          {11.4, false, "Attack2"}, {11.6, false, "Attack"},
                          {36.4, false, "Attack"},  {36.6, true, "Attack"},
                          {37.9, true, "Attack"},   {38.1, false, "Attack2"},
                          {47.9, false, "Attack2"}, {48.1, false, "Attack"}};
  double t = 0;
  for (const Phase& p : phases) {
    // The times in the table count from the darkening, so only the difference from the previous
    // sample is stepped.
    h.StepSeconds(p.at - t, 0.05f);
    t = p.at;
    EXPECT_EQ(Dark(), p.dark) << "at " << p.at << " s";
    EXPECT_EQ(boss->animAttackboss, p.anim) << "at " << p.at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(ReplaySpeed, Cycle, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                           // The generated test name may hold only letters, digits and
                           // underscores, hence Speed1 and Speed3.
                           return "Speed" + std::to_string(i.param);
                         });

TEST_F(Hnew, InTheFinalMoveEveryAttackEventHitsEveryBlueUnit) {
  ai = 18;
  BossHnew* boss = Boss(CheDoDau::Halloween);
  // The units are spread far apart, one near the blue tower and one four units up, so that no blow
  // limited to a box around the front unit could reach them all.
  std::vector<FighterDiChuan*> blue = {Xanh("x1", 0), Xanh("x2", -9), Xanh("x3", -5, 4)};
  Darken(boss);
  h.StepSeconds(1.6, 0.1f);
  ASSERT_EQ(boss->animAttackboss, "Attack2");
  // No target is set, yet each event takes 15000 from each unit: 100000 - 45000 = 55000 after
  // three.
  for (int event = 0; event < 3; ++event) boss->UpdateAnimAttack();
  for (FighterDiChuan* f : blue) EXPECT_EQ(f->hp, 100000 - 3 * 15000) << Unit(f)->name();
  EXPECT_FALSE(boss->skillObj[0]->activeSelf()) << "nothing is fired in the final move";

  // This brings the clock to 11.6 seconds after the darkening, just past the change to ordinary
  // attacks.
  h.StepSeconds(10, 0.1f);
  ASSERT_EQ(boss->animAttackboss, "Attack");
  boss->Target = Unit(blue[0]);
  // The three final-move events came through the same call, so the counter is put back to make the
  // next one event 1.
  boss->stateAnimAttack = 0;
  boss->UpdateAnimAttack();
  EXPECT_TRUE(boss->skillObj[0]->activeSelf()) << "skill object 0 on the ordinary event 1";
  // An ordinary event only launches the skill object. Damage waits for its landing, so the HP
  // stays at 55000.
  EXPECT_EQ(blue[1]->hp, 100000 - 3 * 15000);
}

// ---- its blows ----------------------------------------------------------------------

struct BlowCase {
  const char* name;
  float chimang;
  float loss;
  // With damage 100, a critical blow costs 500. The expected count is 1 even with three units
  // struck, because one roll serves the whole blow.
  int criticals;
};
class HnewBlow : public Hnew, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(HnewBlow, AnySkillObjectStrikesUpToThreeUnitsInTheBoxWithOneCriticalRoll) {
  const BlowCase& c = GetParam();
  BossHnew* boss = Boss(CheDoDau::Halloween);
  boss->chimang = c.chimang;
  FighterDiChuan* front = Xanh("x1", 0);
  FighterDiChuan* near = Xanh("x2", -1, 1.5f);
  FighterDiChuan* third = Xanh("x3", -2.5f);
  FighterDiChuan* fourth = Xanh("x4", -2.9f);
  FighterDiChuan* high = Xanh("x5", -0.5f, 2.5f);
  // The target is picked only after the units stand in place. The front unit, x1, becomes the
  // centre from which the others are reached.
  vc().SetMucTieuTeamDo();
  boss->Target = vc().muctieudo;
  // Object 1 is landed here and object 0 in the tower test, so both must carry the hit callback.
  Land(*boss, 1);

  for (FighterDiChuan* f : {front, near, third})
    EXPECT_EQ(f->hp, 100000 - c.loss) << Unit(f)->name();
  EXPECT_EQ(fourth->hp, 100000);
  EXPECT_EQ(high->hp, 100000);
  EXPECT_EQ(Criticals(), c.criticals);
}

INSTANTIATE_TEST_SUITE_P(Table, HnewBlow,
                         ::testing::Values(BlowCase{"NoCritical", 0, 100, 0},
                                           BlowCase{"CriticalForEveryUnit", 100, 500, 1}),
                         ::testsupport::CaseName{});

TEST_F(Hnew, ABlowOnTheBlueTowerCostsAWholeBarWithNoCriticalFactor) {
  BossHnew* boss = Boss(CheDoDau::Halloween);
  // A certain critical is chosen on purpose: if the factor reached the tower, the loss would run
  // past the one bar checked below.
  boss->chimang = 100;
  vc().SetMucTieuTeamDo();
  ASSERT_EQ(vc().muctieudo.Get(), vc().TruXanh.Get());
  boss->Target = vc().muctieudo;
  Land(*boss, 0);
  EXPECT_EQ(BlueTower().allmau, 1) << "bar 2 broke";
  EXPECT_EQ(BlueTower().Hp[2], 0);
  EXPECT_EQ(BlueTower().Hp[1], 10000);
}

TEST_F(Hnew, AsWorldBossEveryBlowThatReachesItIsReportedAndItsBarDoesNotMove) {
  BossHnew* boss = Boss(CheDoDau::BossTG);
  // With this armour a reduced blow would no longer read 1234.5, so the report shows that the
  // figure is taken before armour.
  boss->giapso = 40;
  boss->giapphantram = 50;
  FighterDiChuan* x = Xanh("x1", 0);
  boss->MatMau(1234.5f, x, false);
  boss->MatMau(3000, nullptr, false);
  boss->netranh = 99;
  boss->MatMau(700, x, false);

  std::vector<std::string> reports;
  for (const auto& e : socket().EmitsOf("DanhBossTG")) reports.push_back(e.data);
  EXPECT_EQ(reports, (std::vector<std::string>{"\"1234.5\"", "\"3000\""}))
      << "the dodged one is not";
  // Had the first two blows counted, the boss would be at 8765.5, below the limit, and already
  // dark. den is still true because the HP it checks has not moved.
  EXPECT_EQ(boss->hp, 13000);
  EXPECT_EQ(boss->ImgHp->fillAmount, 1);
  EXPECT_TRUE(boss->den);

  boss->netranh = 0;
  boss->hp = 9000;  // as the world-boss screen sets it
  EXPECT_FALSE(Dark());
  boss->MatMau(1, nullptr, false);
  EXPECT_TRUE(Dark()) << "the darkening reads the HP the screen set";
}

TEST_F(Hnew, ItsDeathDestroysTheUnitAndSwitchesTheDarkOverlayOff) {
  BossHnew* boss = Boss(CheDoDau::Halloween);
  // The reference turns false once the unit is destroyed, so it can be tested after the raw
  // pointer has become unusable.
  engine::Ref<SceneObject> unit(Unit(boss));
  Darken(boss);
  ASSERT_TRUE(Dark());
  boss->MatMau(20000, nullptr, false);
  EXPECT_FALSE(Dark());
  // The overlay is off as soon as the blow returns, but the unit goes away only in the next step.
  h.Step();
  EXPECT_FALSE(unit);

  // A first blow that kills it leaves no dark screen behind.
  BossHnew* second = Boss(CheDoDau::Halloween);
  engine::Ref<SceneObject> secondUnit(Unit(second));
  // One blow of 20000 passes the limit and kills together. The overlay must stay off both now and
  // after the time in which a darkness would have run out.
  second->MatMau(20000, nullptr, false);
  EXPECT_FALSE(Dark());
  h.StepSeconds(2, 0.1f);
  EXPECT_FALSE(secondUnit);
  EXPECT_FALSE(Dark());
}

TEST_F(Hnew, TheWakeBindsTheReceiverTheWalkStepTheRedSideAndKeepsStatistics) {
  BossHnew* boss = Boss(CheDoDau::Halloween);
  EXPECT_EQ(Unit(boss)->GetComponent<DraUpdateAnimator>()->DragonPVEControllerr.Get(), boss);
  EXPECT_FALSE(boss->actionUpdate.empty());
  // A count of exactly one matters: a handler bound twice would strike or fire twice for each
  // event.
  EXPECT_EQ(boss->actionMoveSkillok.size(), 1u);
  EXPECT_EQ(boss->actionUpdateAnimAttack.size(), 1u);
  EXPECT_EQ(boss->team, Team::TeamDo);
  EXPECT_TRUE(boss->thongke);
}

// ---- the real template in the game scene -----------------------------------------------

class HnewScene : public BattleScene {
 protected:
  HnewScene() {
    // Stage 18 makes the expected final move 15000, which differs from the 6000 used without a
    // screen and so proves that the hook was asked.
    BossHnew::hooks.AiDangChon = []() -> std::optional<std::uint8_t> { return 18; };
  }
  ~HnewScene() override { BossHnew::hooks = {}; }
};

TEST_F(HnewScene, TheSpawnedBossWalksAtItsSpeedOnceASpawnEndArrivesAndStrikesTheTower) {
  VienChinh* vc = VienChinh::vienchinh.Get();
  ASSERT_NE(vc, nullptr);
  vc->GetDoiHinh("BossHalloween", CheDoDau::Halloween);
  // The stage is stepped once before its enabled state is checked and before the boss is called
  // in.
  h.Step();
  ASSERT_TRUE(vc->enabled());
  const auto rec = EventJson::Parse(BanGhi("boss", "BossHnew", "", 3));
  ASSERT_TRUE(rec);
  engine::Ref<SceneObject> boss(PVEManager::TrieuHoiDra(*rec, "TeamDo"));
  ASSERT_TRUE(boss) << "the battle template and its skill template load";
  auto* fighter = dynamic_cast<BossHnew*>(PVEManager::FighterOf(boss.Get()));
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->damechieucuoi, 15000);

  h.StepSeconds(0.6, 0.02f);
  // The message arrives after the boss has started walking. If it added a second walk step, the
  // distance below would be about -4 instead of -2.
  boss->SendMessage("SpawmComplete");
  const float x = boss->position().x;
  h.StepSeconds(1, 0.02f);
  EXPECT_NEAR(boss->position().x - x, -2, 0.05) << "one walk step at speed 2";

  const TruVienChinh* blue = vc->TruXanh->GetComponent<TruVienChinh>();
  // The loop ends when the upper bar changes or after 30 seconds of game time, so a boss that
  // never arrives fails the next check instead of hanging the test.
  for (double t = 0; t < 30 && blue->Hp[2] == 10000; t += 0.05) h.Step(0.05f);
  EXPECT_EQ(blue->allmau, 1) << "its blow on the tower breaks a whole bar";
  // Each line logged while the scene ran becomes a failure of its own, with its text as the
  // message.
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace game::battletest
