// The battlefield services around a placed unit: the walk-or-attack step
// with its HUD and recording steps, the target lists, the strongest enemy,
// the knock-back chance, facing and skill rotation.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "game/battle/PVEManager.h"
#include "game/battle/hienSkill.h"
#include "tests/CaseName.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Units are real scene objects under the blue or red root. The fighter sits on a child object, so
// the helpers place and read a unit through the fighter's parent. Tests that need a target set the
// side's front first, because the services take their target from there, and then check positions,
// names or recorded steps.
class Battlefield : public BattleTest {
 protected:
  // A unit of the fixture's kind on side team at (x, y).
  FighterTest* Put(SceneObject* team, const std::string& id, float x, float y = 0) {
    FighterTest* f = SpawnUnit(team, id);
    f->sceneObject()->parent()->SetPosition({x, y, 0});
    return f;
  }
  static SceneObject* Unit(FighterTest* f) { return f->sceneObject()->parent(); }
  static std::vector<std::string> Names(const std::vector<SceneObject*>& v) {
    std::vector<std::string> out;
    for (auto* o : v) out.push_back(o->name());
    return out;
  }
};

// ---- the walk step ------------------------------------------------------------------

TEST_F(Battlefield, ABlueFighterWalksRightUntilItsReachThenAttacks) {
  // The enemy stands at 3 and the reach is 1, so the walk has to end at x 2. At speed 10 a step of
  // 0.02 s covers 0.2: the first 0.1 s stops short of that, and the next 0.2 s would carry the
  // fighter to about 3 if the reach did not hold it.
  FighterTest* f = Put(vc().TeamXanh.Get(), "b", 0);
  FighterTest* enemy = Put(vc().TeamDo.Get(), "r", 3);
  vc().muctieuxanh = Unit(enemy);
  f->speed = 10;
  f->tamdanhxa = 1;
  PVEManager::GetUpdateMove(f, "TeamXanh");
  ASSERT_EQ(f->actionUpdate.size(), 1u) << "a blue fighter has the walk step only";
  h.StepSeconds(0.1);
  EXPECT_EQ(f->Target.Get(), Unit(enemy));
  // The distance is worked out from the fighter's own step count, so the check does not depend on
  // how many steps fit into 0.1 s.
  EXPECT_NEAR(Unit(f)->position().x, f->steps * 10 * 0.02f, 1e-4f);
  EXPECT_EQ(f->animplay, "Run");
  h.StepSeconds(0.2);
  EXPECT_NEAR(Unit(f)->position().x, 2.0f, 0.2f + 1e-4f) << "stops within one step of the reach";
  EXPECT_GE(Unit(f)->position().x, 2.0f);
  EXPECT_EQ(f->animplay, "Attack");
  const float stopped = Unit(f)->position().x;
  h.StepSeconds(0.1);
  EXPECT_EQ(Unit(f)->position().x, stopped);
}

TEST_F(Battlefield, ARedFighterWalksLeftAndKeepsItsAttackPoseMidSequence) {
  FighterTest* f = Put(vc().TeamDo.Get(), "r", 5);
  vc().muctieudo = vc().TruXanh;  // the blue tower at x 0
  f->speed = 5;
  // With this flag set the walk step still moves the unit, 0.1 to the left each step, but leaves
  // `animplay` alone, where the blue fighter above was switched to "Run".
  f->DanganimAttack = true;
  f->animplay = "Attack";
  PVEManager::GetUpdateMove(f, "TeamDo");
  h.StepSeconds(0.1);
  EXPECT_EQ(f->Target.Get(), vc().TruXanh.Get());
  EXPECT_NEAR(Unit(f)->position().x, 5 - f->steps * 5 * 0.02f, 1e-4f);
  EXPECT_LT(Unit(f)->position().x, 5);
  EXPECT_EQ(f->animplay, "Attack") << "no running state while the attack sequence goes on";
}

TEST_F(Battlefield, ARedFighterAtTheHighestQualityLeavesTheIncomingCountOnce) {
  // The strip is at x 2. From 3 the first step of 0.2 reaches 2.8, still to its right; the next
  // 0.2 s carries the fighter well past it. Several steps are then taken on the left side, yet a
  // single -1 is expected.
  hud().HienRongObj->SetPosition({2, 0, 0});
  FighterTest* f = Put(vc().TeamDo.Get(), "r", 3);
  f->nameobj = "RongDi";
  f->speed = 10;
  vc().muctieudo = vc().TruXanh;
  PVEManager::GetUpdateMove(f, "TeamDo");
  ASSERT_EQ(f->actionUpdate.size(), 2u);
  h.StepSeconds(0.02);
  EXPECT_TRUE(hud().hienRong.empty()) << "still right of the strip";
  h.StepSeconds(0.2);
  EXPECT_EQ(hud().hienRong, (std::vector<std::pair<std::string, int>>{{"RongDi", -1}}));
}

TEST_F(Battlefield, BelowTheHighestQualityThereIsNoCounterStep) {
  // The list is checked straight after the call, so the quality decides there which steps are
  // added: one here, against two in the test above.
  Setting::cauhinh = CauHinh::CauHinhTrungBinh;
  FighterTest* f = Put(vc().TeamDo.Get(), "r", 3);
  PVEManager::GetUpdateMove(f, "TeamDo");
  EXPECT_EQ(f->actionUpdate.size(), 1u);
}

TEST_F(Battlefield, WhileRecordingEveryStepRecordsThePosition) {
  // Recording is switched on before the steps are built, which gives the blue fighter a second
  // step besides the walk. The x of 1.25 has an exact binary form, so each record can be compared
  // as text.
  ReplayData::Record = true;
  FighterTest* f = Put(vc().TeamXanh.Get(), "b", 1.25f);
  PVEManager::GetUpdateMove(f, "TeamXanh");  // no target: standing still
  ASSERT_EQ(f->actionUpdate.size(), 2u);
  f->animplay = "Idlle";
  h.StepSeconds(0.1);
  RequestJson steps = battletest::DocBanGhi()["DataPosition"]["b"];
  ASSERT_EQ(steps.Count(), f->steps);
  // Without enough steps the loops below could pass over an empty list and prove nothing.
  ASSERT_GT(f->steps, 2);
  for (const auto& [id, x] : battletest::SuKien("x")) EXPECT_EQ(x, "1.25");
  for (const auto& [id, anim] : battletest::SuKien("anim")) EXPECT_EQ(anim, "Idlle");
  EXPECT_TRUE(battletest::SuKien("target").empty());
}

// ---- target lists -----------------------------------------------------------------------

TEST_F(Battlefield, TheNearestUnitsAroundTheFrontComeNearestFirst) {
  SceneObject* red = vc().TeamDo.Get();
  FighterTest* front = Put(red, "front", 4, 0);
  // In the box (2, 1.5) around the front, at distances 2, 0.5, 1.2 and 1.
  Put(red, "far", 6, 0);
  Put(red, "near", 4.5f, 0);
  Put(red, "mid", 4, 1.2f);
  Put(red, "close", 3, 0);
  Put(red, "outside", 4, 2);
  vc().muctieuxanh = Unit(front);
  // The front takes one of the places asked for, so 3 gives it and the two nearest, at 0.5 and 1.
  // The box sizes are distances from the front with the edge included: "far" is exactly 2 away on
  // x and counts, "outside" is 2 away on y, beyond 1.5.
  EXPECT_EQ(Names(PVEManager::GetDraDungTruoc(3, red, {2, 1.5f})),
            (std::vector<std::string>{"front", "near", "close"}));
  EXPECT_EQ(Names(PVEManager::GetDraDungTruoc(10, red, {2, 1.5f})),
            (std::vector<std::string>{"front", "near", "close", "mid", "far"}));
  EXPECT_EQ(Names(PVEManager::GetDraDungTruoc(red, {2, 1.5f})),
            (std::vector<std::string>{"front", "far", "near", "mid", "close"}))
      << "the front, then the box in child order";
}

TEST_F(Battlefield, WithNoUnitInTheBoxTheFrontStandsAlone) {
  SceneObject* blue = vc().TeamXanh.Get();
  Put(blue, "away", -5, 0);
  // The tower is moved 5 away from the unit, so a box of 1 around it finds no neighbour.
  vc().TruXanh->SetPosition({-10, 0, 0});
  vc().muctieudo = vc().TruXanh;  // the front of the blue side is its tower
  EXPECT_EQ(Names(PVEManager::GetDraDungTruoc(3, blue, {1, 1})),
            std::vector<std::string>{"truxanh"});
  EXPECT_EQ(Names(PVEManager::GetDraDungTruoc(blue, {1, 1})), std::vector<std::string>{"truxanh"});
  // With no front the list is empty although "away" still stands on that side; no other unit takes
  // the front's place.
  vc().muctieudo = nullptr;
  EXPECT_TRUE(PVEManager::GetDraDungTruoc(3, blue, {1, 1}).empty());
}

TEST_F(Battlefield, TheStrongestEnemyIsARandomOneOfTheTopScores) {
  SceneObject* red = vc().TeamDo.Get();
  // The score is half the health percentage plus `dame`. For "tieC" 800 of 1000 HP is 80 %, so 40
  // + 140 = 180, the same as "tieB"; "weak" and "also" both reach 150.
  auto stats = [&](const std::string& id, float hp, float dame) {
    FighterTest* f = Put(red, id, 0);
    f->Maxhp = 1000;
    f->hp = hp;
    f->dame = dame;
  };
  stats("weak", 1000, 100);    // score 50 + 100
  stats("also", 600, 120);     // 30 + 120
  stats("tieB", 1000, 130);    // 50 + 130
  stats("tieC", 800, 140);     // 40 + 140
  stats("hurt", 499, 100000);  // below half its HP: left out
  std::map<std::string, int> picks;
  // The argument is the side that asks: blue asks and a red unit comes back.
  for (int i = 0; i < 200; ++i) picks[PVEManager::GetRongManhNhat(Team::TeamXanh)->name()]++;
  // The size has to be checked before the subscripts below, which would insert a missing name. An
  // even choice gives each about 100 of the 200 picks, so 60 leaves wide room for chance.
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_GT(picks["tieB"], 60);
  EXPECT_GT(picks["tieC"], 60);
}

TEST_F(Battlefield, WithoutAHealthyEnemyTheFirstUnitOrNone) {
  EXPECT_EQ(PVEManager::GetRongManhNhat(Team::TeamDo), nullptr)
      << "the blue root holds only its tower";
  FighterTest* a = Put(vc().TeamXanh.Get(), "a", 0);
  FighterTest* b = Put(vc().TeamXanh.Get(), "b", 0);
  // That is 5 % of their HP, below the half needed to be scored, so the answer falls back to the
  // first unit in child order and passes over the tower.
  a->hp = b->hp = 100;  // of 2000
  EXPECT_EQ(PVEManager::GetRongManhNhat(Team::TeamDo), Unit(a));
}

struct DayLuiCase {
  const char* name;
  int sao, r;
  bool daylui;
};
// GoogleTest finds this through the argument's namespace and prints the case name in a failure
// instead of raw bytes, so it has to stay beside the struct.
void PrintTo(const DayLuiCase& c, std::ostream* os) {
  *os << c.name;
}

class DayLuiTable : public ::testing::TestWithParam<DayLuiCase> {};

TEST_P(DayLuiTable, TheThresholdFollowsTheStars) {
  EXPECT_EQ(PVEManager::GetTyLeDayLui(static_cast<std::uint8_t>(GetParam().sao), GetParam().r),
            GetParam().daylui);
}

// Each pair sits on both sides of a threshold that the draw must exceed: 40 at 9 stars, 30 for 10
// to 14, 20 for 15 to 19 and 10 at 20. 255 is the largest count the parameter's type can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, DayLuiTable,
    ::testing::Values(
        DayLuiCase{"Stars9Draw40", 9, 40, false}, DayLuiCase{"Stars9Draw41", 9, 41, true},
        DayLuiCase{"Stars10Draw30", 10, 30, false}, DayLuiCase{"Stars10Draw31", 10, 31, true},
        DayLuiCase{"Stars14Draw30", 14, 30, false}, DayLuiCase{"Stars14Draw31", 14, 31, true},
        DayLuiCase{"Stars15Draw20", 15, 20, false}, DayLuiCase{"Stars15Draw21", 15, 21, true},
        DayLuiCase{"Stars19Draw20", 19, 20, false}, DayLuiCase{"Stars19Draw21", 19, 21, true},
        DayLuiCase{"Stars20Draw10", 20, 10, false}, DayLuiCase{"Stars20Draw11", 20, 11, true},
        DayLuiCase{"Stars255Draw99", 255, 99, true}, DayLuiCase{"Stars0Draw0", 0, 0, false}),
    ::testsupport::CaseName{});

TEST(DayLuiDraw, DrawsFromZeroToNinetyNine) {
  engine::testing::Harness h;
  // A fixed seed makes the 4000 draws the same on each run.
  engine::Random::InitState(11);
  int hits9 = 0, hits20 = 0;
  for (int i = 0; i < 4000; ++i) {
    // Without a draw argument the function makes its own. Of the values 0 to 99, 59 lie above 40
    // and 89 above 10, which gives the rates 0.59 and 0.89 below.
    hits9 += PVEManager::GetTyLeDayLui(9);
    hits20 += PVEManager::GetTyLeDayLui(20);
  }
  EXPECT_NEAR(hits9 / 4000.0, 0.59, 0.03);
  EXPECT_NEAR(hits20 / 4000.0, 0.89, 0.03);
}

// ---- facing, rotation, shown skills -----------------------------------------------------

TEST_F(Battlefield, OnlyBlueUnitsTurnToFaceRight) {
  SceneObject* b = Unit(Put(vc().TeamXanh.Get(), "b", 0));
  SceneObject* r = Unit(Put(vc().TeamDo.Get(), "r", 0));
  b->SetLocalScale({0.7f, 0.7f, 1});
  r->SetLocalScale({0.7f, 0.7f, 1});
  PVEManager::GetScale(b);
  PVEManager::GetScale(r);
  EXPECT_EQ(b->localScale().x, -0.7f);
  EXPECT_EQ(r->localScale().x, 0.7f);
}

TEST_F(Battlefield, ASkillTurnsTowardsItsTarget) {
  SceneObject* skill = SceneObject::Create("skill");
  SceneObject* target = SceneObject::Create("target");
  skill->SetPosition({1, 1, 0});
  target->SetPosition({1, 3, 0});
  // The direction is (0, 2), straight up, hence 90 degrees. The second target lies at (-1, -1)
  // from the skill, which is -135 or 225 degrees; adding 360 before the remainder accepts either
  // form.
  PVEManager::RotationSkill(skill, target);
  EXPECT_NEAR(skill->localEulerAngles().z, 90, 1e-3f);
  target->SetPosition({0, 0, 0});
  PVEManager::RotationSkill(skill, target);
  EXPECT_NEAR(std::fmod(skill->localEulerAngles().z + 360.0f, 360.0f), 225, 1e-3f);
}

TEST_F(Battlefield, HienSkillShowsItsObjectWhenEnabled) {
  SceneObject* shown = SceneObject::Create("shown");
  shown->SetActive(false);
  SceneObject* host = SceneObject::Create("host");
  // The host stays inactive until `Skill` is set, so the component wakes with its field already
  // filled.
  host->SetActive(false);
  host->AddComponent<hienSkill>()->Skill = shown;
  host->SetActive(true);
  EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace game::battletest
