// The world boss and the expedition monster: the boss's blows reported to
// the server instead of lowering its HP, its 99999 blow through the
// target's intake, its firing cycle; the monster's area blow with one
// critical roll; both kinds' wake (walk step, receiver, every skill object
// hitting) and the single walk step a spawn end leaves them.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "game/battle/BossTGAttack.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/QuaiVienChinhNew.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "game/shell/Inventory.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The towers at x -10 and 10; blue units of the standard walker (1000 HP,
// dame 100, no dodge) and red fighters of the two kinds made the way their
// templates are: the fighter object hidden until its fields are in, so that
// its wake sees its skill objects. The battle is recorded so that popups
// can be read back; statistics are gathered for the blue kind and the boss.
class BossQuai : public BattleTest {
 protected:
  // The entry for the boss's kind is created here and left blank, so a test can later show that
  // the boss wrote nothing into it. The monster's kind gets no entry, and no test reads its
  // figures.
  BossQuai() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    ReplayData::Record = true;
    ThongKeDame::Set = true;
    ThongKeDame::Data["TeamXanh"]["RongXanh"];
    ThongKeDame::Data["TeamDo"]["BossTGAttack"];
  }

  template <class K>
  K* Do(const std::string& name, float x, int skills = 1) {
    MoBuoc(name);
    // The name goes in through the callback, while the fighter is still hidden, because it has to
    // be there when the fighter wakes.
    K* f = DungQuai<K>(vc().TeamDo.Get(), name, x, skills, [](K& k) {
      k.nameobj = std::is_same_v<K, BossTGAttack> ? "BossTGAttack" : "QuaiVienChinhNew";
    });
    // This is written after the wake and hides whatever side the wake chose. The wake test
    // therefore builds one monster without this helper to check the side.
    f->team = Team::TeamDo;
    f->dame = 100;
    return f;
  }
  FighterDiChuan* Xanh(const std::string& name, float x, float y = 0) {
    MoBuoc(name);
    SceneObject* unit = SceneObject::Create(name, vc().TeamXanh.Get());
    unit->SetPosition({x, y, 0});
    SceneObject* dra = SceneObject::Create("SkillDra", unit);
    auto* f = dra->AddComponent<FighterDiChuan>();
    f->team = Team::TeamXanh;
    f->nameobj = "RongXanh";
    f->dame = 100;
    // 1000 HP keeps the arithmetic short: an ordinary blow of 100 leaves 900 and a critical one of
    // 500 leaves 500. Tests that need a sturdier unit raise both values themselves.
    f->hp = f->Maxhp = 1000;
    return f;
  }
  static SceneObject* Unit(const DragonPVEController* f) { return f->sceneObject()->parent(); }
  TruVienChinh& BlueTower() { return *vc().TruXanh->GetComponent<TruVienChinh>(); }
  // The landing of skill object i: its hit callback, as the object runs it.
  static void Land(const DragonPVEController& f, std::size_t i) {
    auto* skill = f.skillObj[i]->GetComponent<SkillDraController>();
    // A copy is walked so that a callback may change the skill object's list while it runs.
    const auto callbacks = skill->skillmoveok;
    for (const auto& cb : callbacks) cb();
  }
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    // The data is kept as sent, in order of sending, so expected values carry the quotes of a JSON
    // string.
    for (const auto& e : socket().EmitsOf("DanhBossTG")) out.push_back(e.data);
    return out;
  }
  static std::string Stat(const std::string& team, const std::string& kind, const std::string& id,
                          const std::string& key) {
    // The figures of one fighter are a list of key and text pairs, searched in order. A key that
    // was not recorded gives an empty text.
    for (const auto& [k, v] : ThongKeDame::Data[team][kind][id]) {
      if (k == key) return v;
    }
    return "";
  }
  static int Criticals() {
    int n = 0;
    // Popups count here whichever fighter they belong to, so a result of 0 means that nobody had a
    // critical.
    for (const auto& [id, e] : SuKien("hieuungchu")) n += e.starts_with("chimang");
    return n;
  }
};

// ---- the world boss takes blows ------------------------------------------------

struct ReportCase {
  const char* name;
  float blow;
  bool attacker;
  // The number is sent as text: 1234.5 keeps its decimal, while 3000 has no decimal point.
  const char* text;
};
class BossReport : public BossQuai, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(BossReport, EveryBlowThatReachesItIsReportedBeforeArmourAndItsHpNeverMoves) {
  const ReportCase& c = GetParam();
  auto* boss = Do<BossTGAttack>("boss", 5);
  // Half-full HP makes the checks tell: a bar redrawn from it would show 0.5 instead of 1, and a
  // blow of 1234.5 taken off it would kill the boss.
  boss->hp = 50;
  boss->Maxhp = 100;
  boss->giapso = 40;
  boss->giapphantram = 50;
  FighterDiChuan* x = Xanh("x1", 0);
  // Two equal blows must give two equal reports, so neither is merged with the other nor dropped.
  for (int i = 0; i < 2; ++i) boss->MatMau(c.blow, c.attacker ? x : nullptr, false);

  EXPECT_EQ(Reports(), (std::vector<std::string>{c.text, c.text}));
  EXPECT_EQ(boss->hp, 50) << "the server keeps the boss's HP";
  EXPECT_EQ(boss->ImgHp->fillAmount, 1);
  EXPECT_FALSE(boss->ImgHp->sceneObject()->parent()->activeSelf()) << "the bar is not shown";
  EXPECT_FALSE(Unit(boss)->isDestroying());
  // For the dragon's case this is 2 * 1234.5 = 2469, with no armour taken off. A blow without an
  // attacker has nobody to credit.
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "x1", "dame"),
            c.attacker ? engine::text::ToString(2 * c.blow) : "")
      << "the attacker is credited with the full blow";
  EXPECT_TRUE(ThongKeDame::Data["TeamDo"]["BossTGAttack"].empty()) << "the boss records nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BossReport,
    ::testing::Values(ReportCase{"DecimalBlowOfADragon", 1234.5f, true, "\"1234.5\""},
                      ReportCase{"WholeBlowOfATeamSkill", 3000, false, "\"3000\""}),
    ::testsupport::CaseName{});

TEST_F(BossQuai, ADodgedBlowOnTheBossIsNeitherReportedNorRecorded) {
  auto* boss = Do<BossTGAttack>("boss", 5);
  // Dodge 99 turns every blow aside, and twenty tries make a chance result unlikely to pass.
  boss->netranh = 99;
  FighterDiChuan* x = Xanh("x1", 0);
  for (int i = 0; i < 20; ++i) boss->MatMau(500, x, false);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "x1", "dame"), "");
  EXPECT_TRUE(ThongKeDame::Data["TeamDo"]["BossTGAttack"].empty()) << "its dodges go unrecorded";
}

// ---- the world boss strikes ----------------------------------------------------------

TEST_F(BossQuai, TheBossBlowIs99999ThroughTheTargetsIntakeFromAnyOfItsSkillObjects) {
  // Two skill objects are made so that the landings below can alternate between them and show that
  // each one has the hit bound.
  auto* boss = Do<BossTGAttack>("boss", 5, 2);
  // A certain critical would show up as a popup and a larger loss if the boss rolled for one.
  // Neither may happen.
  boss->chimang = 100;
  FighterDiChuan* strong = Xanh("x1", 0);
  strong->hp = strong->Maxhp = 50000;
  // The unit dies from the blow, so its end is followed through a reference and not through the
  // fighter pointer.
  engine::Ref<SceneObject> strongUnit(Unit(strong));
  FighterDiChuan* nimble = Xanh("x2", 0);
  nimble->netranh = 99;

  boss->Target = Unit(nimble);
  for (int i = 0; i < 20; ++i) Land(*boss, i % 2);
  EXPECT_EQ(nimble->hp, 1000) << "dodge 99 dodges every blow";
  // Dodged damage is still added up under "chongchiu" for the target: 20 * 99999 = 1999980.
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "x2", "chongchiu"), engine::text::ToString(20 * 99999.0f));

  boss->Target = Unit(strong);
  Land(*boss, 1);
  // The HP is not stopped at zero. It reads 50000 - 99999 = -49999 until the unit is destroyed in
  // the next step.
  EXPECT_EQ(strong->hp, 50000 - 99999.0f) << "one blow, no critical bonus";
  EXPECT_EQ(Criticals(), 0);
  h.Step();
  EXPECT_FALSE(strongUnit) << "50000 HP without armour does not survive it";
}

TEST_F(BossQuai, ABossOrMonsterBlowOnTheBlueTowerCostsIt3000) {
  auto* boss = Do<BossTGAttack>("boss", 5);
  auto* quai = Do<QuaiVienChinhNew>("quai", 6);
  // Only the monster rolls for criticals, so it gets a certain one. The tower still loses the same
  // 3000 as from the boss.
  quai->chimang = 100;
  vc().SetMucTieuTeamDo();
  ASSERT_EQ(vc().muctieudo.Get(), vc().TruXanh.Get()) << "no blue unit: the tower is the front";
  boss->Target = vc().muctieudo;
  Land(*boss, 0);
  // The upper bar starts at 10000, so the boss leaves 7000 and the monster 4000. The blows add up
  // on the same bar.
  EXPECT_EQ(BlueTower().Hp[2], 7000);
  quai->Target = vc().muctieudo;
  Land(*quai, 0);
  EXPECT_EQ(BlueTower().Hp[2], 4000) << "whatever the critical roll gives";
  // Each blow also leaves one recorded event under the striker's id, in the order of the blows.
  EXPECT_EQ(SuKien("killtru").size(), 2u);
  EXPECT_EQ(SuKien("killtru")[0].first, "boss");
  EXPECT_EQ(SuKien("killtru")[1].first, "quai");
}

TEST_F(BossQuai, WithoutIdleEventsTheBossFiresOnAttackEvents1245And7) {
  auto* boss = Do<BossTGAttack>("boss", 5);
  boss->Target = Unit(Xanh("x1", 0));
  SceneObject* skill = boss->skillObj[0].Get();
  std::vector<int> fired;
  for (int event = 1; event <= 8; ++event) {
    // Before each event the skill object is hidden and moved far away. Only a new launch both
    // shows it and brings it back to the boss at x 5, so an earlier shot cannot be counted twice.
    skill->SetActive(false);
    skill->SetPosition({-50, 0, 0});
    boss->UpdateAnimAttack();
    if (skill->activeSelf() && skill->position().x == 5) fired.push_back(event);
  }
  // Of eight events in a row, the third and the sixth fire nothing.
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 4, 5, 7, 8}));
  EXPECT_TRUE(SuKien("skill").empty()) << "no replay entry";

  boss->Target = nullptr;
  // The counter goes back to the start so that the next event is one that fires with a target.
  // Otherwise a silent event could pass the check for the wrong reason.
  boss->stateAnimAttack = 0;
  skill->SetActive(false);
  boss->UpdateAnimAttack();
  EXPECT_FALSE(skill->activeSelf()) << "nothing fires without a target";
}

// ---- the monster ------------------------------------------------------------------------

struct AreaCase {
  const char* name;
  float chimang;
  float loss;  // of each unit struck
  // One roll covers the whole blow, so a critical that strikes three units is still counted once.
  int criticals;
};
class MonsterBlow : public BossQuai, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(MonsterBlow, StrikesUpToThreeUnitsInTheBoxWithOneCriticalRollForAll) {
  const AreaCase& c = GetParam();
  auto* quai = Do<QuaiVienChinhNew>("quai", 6);
  quai->chimang = c.chimang;
  FighterDiChuan* front = Xanh("x1", 0);
  FighterDiChuan* near = Xanh("x2", -1, 1.5f);
  // This unit is made before x4 but stands farther off, about 3.6 from the front unit against 2.5.
  // Leaving it out shows that the three are chosen by distance and not by order of creation.
  FighterDiChuan* far = Xanh("x3", -3, -2);
  FighterDiChuan* fourth = Xanh("x4", -2.5f);
  FighterDiChuan* high = Xanh("x5", -0.5f, 2.5f);
  FighterDiChuan* behind = Xanh("x6", -3.5f);
  // The units must all be placed before this call, since it picks the front one, and the struck
  // box is laid out from that target.
  vc().SetMucTieuTeamDo();
  ASSERT_EQ(vc().muctieudo.Get(), Unit(front));
  quai->Target = vc().muctieudo;
  Land(*quai, 0);

  EXPECT_EQ(front->hp, 1000 - c.loss);
  EXPECT_EQ(near->hp, 1000 - c.loss);
  EXPECT_EQ(fourth->hp, 1000 - c.loss);
  EXPECT_EQ(far->hp, 1000) << "the fourth nearest in the box";
  EXPECT_EQ(high->hp, 1000) << "outside the box in y";
  EXPECT_EQ(behind->hp, 1000) << "outside the box in x";
  EXPECT_EQ(Criticals(), c.criticals);
}

INSTANTIATE_TEST_SUITE_P(Table, MonsterBlow,
                         ::testing::Values(AreaCase{"NoCritical", 0, 100, 0},
                                           AreaCase{"CriticalForEveryUnit", 100, 500, 1}),
                         ::testsupport::CaseName{});

TEST_F(BossQuai, TheMonsterFiresOnTheFirstEventOfEachAttackAndTakesBlowsAsAFighter) {
  auto* quai = Do<QuaiVienChinhNew>("quai", 6);
  quai->hp = quai->Maxhp = 1000;
  SceneObject* skill = quai->skillObj[0].Get();
  quai->UpdateAnimAttack();
  EXPECT_FALSE(skill->activeSelf()) << "no target";
  quai->Target = Unit(Xanh("x1", 0));
  // The call without a target came first, so the counter is reset to make the next call event 1.
  // With a maximum of 2, the call after it is event 2 of the same attack and not the start of a
  // new one.
  quai->stateAnimAttack = 0;
  quai->maxStateAttack = 2;
  // Moving the object away first makes its position meaningful: x 6 can then only come from a
  // launch at the monster.
  skill->SetPosition({-50, 0, 0});
  quai->UpdateAnimAttack();
  EXPECT_TRUE(skill->activeSelf());
  EXPECT_EQ(skill->position().x, 6) << "launched from the monster";
  skill->SetActive(false);
  quai->UpdateAnimAttack();
  EXPECT_FALSE(skill->activeSelf()) << "event 2 fires nothing";

  quai->MatMau(300, nullptr, false);
  // Unlike the world boss, the monster loses HP in the ordinary way, 1000 - 300 = 700, and sends
  // nothing to the server.
  EXPECT_EQ(quai->hp, 700);
  EXPECT_TRUE(socket().EmitsOf("DanhBossTG").empty());
}

// ---- wake --------------------------------------------------------------------------------

TEST_F(BossQuai, TheWakeBindsTheReceiverTheWalkStepAndTheRedSide) {
  auto* quai = Do<QuaiVienChinhNew>("quai", 6);
  auto* boss = Do<BossTGAttack>("boss", 8);
  // The two pointers have different types, and a braced list in a range loop needs one common
  // type, hence the casts to the shared base.
  for (DragonPVEController* f :
       {static_cast<DragonPVEController*>(quai), static_cast<DragonPVEController*>(boss)}) {
    EXPECT_EQ(Unit(f)->GetComponent<DraUpdateAnimator>()->DragonPVEControllerr.Get(), f);
    EXPECT_FALSE(f->actionUpdate.empty()) << "the walk step from the wake";
  }
  // One entry in each list means one hit per landing and one shot per event. A second binding
  // would double both.
  EXPECT_EQ(quai->actionMoveSkillok.size(), 1u);
  EXPECT_EQ(quai->actionUpdateAnimAttack.size(), 1u);
  // The boss keeps no statistics of its own, though units that strike it are still credited. The
  // monster does keep them.
  EXPECT_FALSE(boss->thongke);
  EXPECT_TRUE(quai->thongke);

  // A monster made with the blue side's default still fights for the red side.
  SceneObject* unit = SceneObject::Create("q2", vc().TeamDo.Get());
  // The component is added straight to a visible object, with no skill objects and no team given,
  // so the side read below comes from the monster itself.
  auto* q2 = SceneObject::Create("SkillDra", unit)->AddComponent<QuaiVienChinhNew>();
  EXPECT_EQ(q2->team, Team::TeamDo);
}

// ---- the real templates in the game scene --------------------------------------------

// The game scene with the stage opened for a dungeon fight (its targets
// are picked each physics step).
class BossQuaiScene : public BattleScene {
 protected:
  BossQuaiScene() { vc = VienChinh::vienchinh.Get(); }
  // A failed ASSERT here ends only this helper, so the test that called it carries on.
  void Open(CheDoDau mode) {
    ASSERT_NE(vc, nullptr);
    vc->GetDoiHinh("PhoBan1", mode);
    h.Step();
    ASSERT_TRUE(vc->enabled());
  }
  float BlueTowerHp() { return vc->TruXanh->GetComponent<TruVienChinh>()->Hp[2]; }
  // Steps until the blue tower has lost something or `limit` seconds passed.
  void UntilTheTowerIsHit(double limit) {
    // Running out of time ends the loop as quietly as a hit does, so callers must check the bar
    // afterwards. The limit counts game seconds in steps of 0.05.
    for (double t = 0; t < limit && BlueTowerHp() == 10000; t += 0.05) h.Step(0.05f);
  }
  // x gained in one second of walking.
  float WalkedInASecond(const SceneObject* unit) {
    // The result is signed: red units walk towards the blue tower on the left, so a speed of 2
    // gives about -2.
    const float x = unit->position().x;
    h.StepSeconds(1, 0.02f);
    return unit->position().x - x;
  }

  VienChinh* vc = nullptr;
};

TEST_F(BossQuaiScene, SpawnedAndPlacedMonstersWalkAtTheirSpeedOnceAndStrikeTheTower) {
  Open(CheDoDau::VienChinh);
  const auto rec = EventJson::Parse(BanGhi("quai1", "QuaiVienChinhNew", "", 3));
  ASSERT_TRUE(rec);
  engine::Ref<SceneObject> spawned(PVEManager::TrieuHoiDra(*rec, "TeamDo"));
  ASSERT_TRUE(spawned) << "the battle template and its skill template load";
  ASSERT_TRUE(dynamic_cast<QuaiVienChinhNew*>(PVEManager::FighterOf(spawned.Get())));

  // As the dragon-care push places its monsters: the template straight under the red root.
  auto placedTemplate = Inventory::LoadObjectResource("GameData/QuaiVienChinh/QuaiRung");
  ASSERT_TRUE(placedTemplate);
  engine::Ref<SceneObject> placed(engine::Instantiate(*placedTemplate, vc->TeamDo.Get()));
  const Vec3 redTower = vc->TruDo->position();
  // Starting two units in front of the red tower leaves a clear stretch to walk, longer than the
  // distance measured in one second.
  placed->SetPosition({redTower.x - 2, redTower.y, 0});
  auto* placedFighter = dynamic_cast<QuaiVienChinhNew*>(PVEManager::FighterOf(placed.Get()));
  ASSERT_NE(placedFighter, nullptr);
  // This monster comes from its template without a battle record, so the test gives it the speed
  // that the check below expects.
  placedFighter->speed = 2;

  // The walk step plays "Idlle" from the first physics step on, which cuts
  // the spawn animation short; a spawn end that still arrives adds no step.
  h.StepSeconds(0.6, 0.02f);
  // Both monsters get the message, since the spawned and the placed one reach the field by
  // different ways. A doubled walk step would show as about -4.
  for (SceneObject* unit : {spawned.Get(), placed.Get()}) unit->SendMessage("SpawmComplete");
  EXPECT_NEAR(WalkedInASecond(spawned.Get()), -2, 0.05) << "one walk step at speed 2";
  EXPECT_NEAR(WalkedInASecond(placed.Get()), -2, 0.05);

  UntilTheTowerIsHit(20);
  EXPECT_LT(BlueTowerHp(), 10000) << "they reach the blue tower and strike it";
  // Both monsters may strike before the loop stops, so the exact HP is left open. 7000 and 4000
  // both leave 1000 when divided by 3000, as does the full 10000.
  EXPECT_EQ(static_cast<int>(BlueTowerHp()) % 3000, 10000 % 3000) << "3000 a blow";
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

TEST_F(BossQuaiScene, TheWorldBossWalksInStrikesTheTowerAndReportsTheBlowsItTakes) {
  Open(CheDoDau::BossTG);
  const auto rec = EventJson::Parse(BanGhi("boss", "BossTGAttack", "", 3));
  ASSERT_TRUE(rec);
  engine::Ref<SceneObject> boss(PVEManager::TrieuHoiDra(*rec, "TeamDo"));
  ASSERT_TRUE(boss);
  auto* fighter = dynamic_cast<BossTGAttack*>(PVEManager::FighterOf(boss.Get()));
  ASSERT_NE(fighter, nullptr);

  // The loop stops at the first loss, and with one attacker that is a single blow: 10000 - 3000 =
  // 7000.
  UntilTheTowerIsHit(20);
  EXPECT_EQ(BlueTowerHp(), 7000);
  fighter->MatMau(250.5f, nullptr, false);
  const auto reports = net.socket().EmitsOf("DanhBossTG");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].data, "\"250.5\"");
  // The HP the boss came in with is still whole after the blow of 250.5, which was only reported.
  EXPECT_EQ(fighter->hp, 1000);
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace game::battletest
