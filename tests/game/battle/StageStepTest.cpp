// The stage's physics step (battle clock and targets), the battlefield
// camera (clamp, shake, drag), the towers and the HUD clock.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/timePvp.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Results = std::vector<std::pair<KetQuaTranDau, std::string>>;

// Puts the towers at fixed places and records reported results, so the tests can check what a
// battle decided and how often. Expected positions in the tables below are relative to towers at x
// -10 for blue and x 10 for red.
class StageStep : public BattleTest {
 protected:
  StageStep() {
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    // The hook stores results in order instead of acting on them. Tests compare the whole list, so
    // a result reported twice is caught as well as a wrong one.
    VienChinh::hooks.KetQua = [this](KetQuaTranDau kq, const std::string& tb) {
      results.emplace_back(kq, tb);
    };
  }
  // Makes a bare object without a fighter, which is enough for target choice by position. It joins
  // its team after the tower, so the first one put there is child 1.
  static SceneObject* Put(SceneObject* team, const std::string& name, float x) {
    SceneObject* o = SceneObject::Create(name, team);
    o->SetPosition({x, 0, 0});
    return o;
  }
  // True gives the red tower, TruDo, and false the blue one, TruXanh.
  TruVienChinh& Tower(bool red) {
    return *(red ? vc().TruDo : vc().TruXanh)->GetComponent<TruVienChinh>();
  }
  Results results;
};

// ---- targets ---------------------------------------------------------------------

struct TargetCase {
  // The targets are child indices in the opposing team: 0 is the tower, and the unit at list
  // position i is child i + 1.
  const char* name;
  std::vector<float> blue, red;  // unit x positions, in child order
  int redTarget;                 // child of TeamXanh the red side goes for
  int blueTarget;                // child of TeamDo the blue side goes for
};
class Targets : public StageStep, public ::testing::WithParamInterface<TargetCase> {};

// The names cross over: muctieudo is what the red side attacks, so it is a child of TeamXanh, and
// muctieuxanh is a child of TeamDo.
TEST_P(Targets, EachSideGoesForTheOthersFrontOrTower) {
  const TargetCase& c = GetParam();
  for (size_t i = 0; i < c.blue.size(); ++i)
    Put(vc().TeamXanh.Get(), "x" + std::to_string(i), c.blue[i]);
  for (size_t i = 0; i < c.red.size(); ++i)
    Put(vc().TeamDo.Get(), "d" + std::to_string(i), c.red[i]);
  vc().SetMucTieuTeamDo();
  vc().SetMucTieuTeamXanh();
  EXPECT_EQ(vc().muctieudo.Get(), vc().TeamXanh->Child(c.redTarget));
  EXPECT_EQ(vc().muctieuxanh.Get(), vc().TeamDo->Child(c.blueTarget));
}

// Blue's front is its largest x: of 1, 4 and -2 the 4 wins, which is child 2. Red's front is its
// smallest x: of 5, 3, 11 and 3 the first 3 wins, again child 2. Reds at 12 and 11 both stand
// right of their tower at 10, and there child 1 is taken although 11 is nearer. A lone blue at -15
// is still chosen over its tower.
INSTANTIATE_TEST_SUITE_P(
    Table, Targets,
    ::testing::Values(TargetCase{"NoUnitsGiveTheTowers", {}, {}, 0, 0},
                      TargetCase{"TheBlueUnitFurthestRight", {1, 4, -2}, {}, 2, 0},
                      TargetCase{"OfEqualXTheEarlierChild", {2, 2}, {}, 1, 0},
                      TargetCase{"ALoneBlueBehindItsTower", {-15}, {}, 1, 0},
                      TargetCase{"RedsRightOfTheTowerGiveChild1", {}, {12, 11}, 0, 1},
                      TargetCase{
                          "TheRedNearestTheBlueSideOfEqualXTheEarlier", {}, {5, 3, 11, 3}, 0, 2},
                      TargetCase{"ARedFarLeftIsStillTheFront", {}, {5, -20}, 0, 2}),
    ::testsupport::CaseName{});

// Uses a single frame of 0.02 seconds, one physics step, so both targets must be set by the end of
// the first step.
TEST_F(StageStep, ThePhysicsStepChoosesTheTargetsBeforeTheFightersAndRunsTheClock) {
  SceneObject* blue = Put(vc().TeamXanh.Get(), "x", 0);
  vc().SetEnabled(true);
  ReplayData::time = 0;
  h.Step(0.02f);
  EXPECT_FLOAT_EQ(ReplayData::time, 0.02f);
  EXPECT_EQ(vc().muctieudo.Get(), blue);
  EXPECT_EQ(vc().muctieuxanh.Get(), vc().TruDo.Get());
  // At speed 3 the same frame adds 0.06 instead of 0.02, taking the clock from 0.02 to 0.08.
  ReplayData::speedReplay = 3;
  h.Step(0.02f);
  EXPECT_NEAR(ReplayData::time, 0.08f, 1e-5) << "three fixed steps' worth at replay speed 3";
  // With the stage disabled, a further second of frames must leave the clock at 0.08.
  vc().SetEnabled(false);
  h.StepSeconds(1);
  EXPECT_NEAR(ReplayData::time, 0.08f, 1e-5) << "only while the stage is enabled";
}

// Compares the battle clock with the engine's own time rather than with the 2 seconds requested,
// so the test holds even if the engine shortens a very long frame.
TEST_F(StageStep, AfterALongFrameTheBattleClockKeepsUpWithGameTime) {
  vc().SetEnabled(true);
  h.Step(0.02f);
  ReplayData::time = 0;
  const double before = engine::Time::time();
  h.Step(2.0f);  // a stalled frame
  const double gained = engine::Time::time() - before;
  // Makes sure the long frame really spanned many physics steps; otherwise the comparison below
  // would be trivial.
  EXPECT_GT(gained, 0.2);
  // The tolerance is one physics step, because a remainder shorter than a step has not been run
  // yet.
  EXPECT_NEAR(ReplayData::time, gained, 0.02) << "every fixed step the frame reached ran";
}

// ---- towers ------------------------------------------------------------------------

struct HitCase {
  // allmau is the index of the bar now taking damage, counting down from 2, and hp lists the three
  // bars by index.
  const char* name;
  std::vector<float> hits;
  int allmau;
  std::vector<float> hp;
};
class TowerHits : public StageStep, public ::testing::WithParamInterface<HitCase> {};

// Each bar starts at 10000. Damage goes to the current bar alone, and what exceeds it is not
// carried to the next.
TEST_P(TowerHits, BarsBreakFromTwoDownAndExtraDamageIsLost) {
  TruVienChinh& tru = Tower(true);
  for (float hit : GetParam().hits) tru.MatMau(hit, false);
  EXPECT_EQ(tru.allmau, GetParam().allmau);
  EXPECT_EQ(tru.Hp, GetParam().hp);
}

// A hit of 25000 leaves bar 2 at -15000 and bar 1 untouched. Hits of 4000 and 6000 reach exactly
// 0, which already breaks the bar, while 4000 and 5999 leave 1 and it holds. Three full hits empty
// the bars one by one, and the index stays at 0 after the last.
INSTANTIATE_TEST_SUITE_P(
    Table, TowerHits,
    ::testing::Values(HitCase{"OneHitBreaksOnlyBar2", {25000}, 1, {10000, 10000, -15000}},
                      HitCase{"TheRemainderBreaksTheBar", {4000, 6000}, 1, {10000, 10000, 0}},
                      HitCase{"OneLessHolds", {4000, 5999}, 2, {10000, 10000, 1}},
                      HitCase{"ThreeFullHitsFell", {10000, 10000, 10000}, 0, {0, 0, 0}}),
    ::testsupport::CaseName{});

// red tells which tower falls; the result is seen from the blue side, so a fallen red tower is a
// win.
struct FallCase {
  const char* name;
  bool red;
  KetQuaTranDau result;
};
class TowerFall : public StageStep, public ::testing::WithParamInterface<FallCase> {};

// Checks both halves of a fall: what happens at once on the fatal hit, and the result that follows
// after the wait.
TEST_P(TowerFall, EndsTheBattleOnceAfterThreeAndAHalfSeconds) {
  GiaoDienTest& screen = hud();
  SceneObject* root = screen.sceneObject();
  // These parts are switched on first so that finding them off afterwards shows the fall did it.
  root->Child(6)->SetActive(true);
  root->Child(7)->SetActive(true);
  screen.TxtTime->sceneObject()->SetActive(true);
  FighterTest* blue = SpawnUnit(vc().TeamXanh.Get(), "x1");
  FighterTest* red = SpawnUnit(vc().TeamDo.Get(), "d1");
  TruVienChinh& tru = Tower(GetParam().red);
  int actions = 0;
  tru.actionwin = [&] { ++actions; };
  // With the index already at 0 and 1 point left, a hit of 5 breaks the last bar and fells the
  // tower.
  tru.Hp = {1, 1, 1};
  tru.allmau = 0;
  tru.MatMau(5, false);
  EXPECT_EQ(actions, 1);
  // The callback is emptied once it has run, so it cannot fire a second time for the same tower.
  EXPECT_FALSE(tru.actionwin);
  EXPECT_EQ(tru.anim->GetCurrentStateInfo().name, "die");
  EXPECT_FALSE(root->Child(6)->activeSelf());
  EXPECT_FALSE(root->Child(7)->activeSelf());
  EXPECT_FALSE(tru.MauTru->sceneObject()->parent()->activeSelf());
  EXPECT_FALSE(screen.TxtTime->sceneObject()->activeSelf());
  EXPECT_FALSE(blue->enabled()) << "every unit takes its victory pose";
  EXPECT_FALSE(red->enabled());
  // The result is due at 3.5 seconds, so there is none at 3.4 and exactly one at 3.6. The further
  // 5 seconds show that it is not repeated.
  h.StepSeconds(3.4);
  EXPECT_TRUE(results.empty());
  h.StepSeconds(0.2);
  EXPECT_EQ(results, (Results{{GetParam().result, ""}}));
  h.StepSeconds(5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(actions, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TowerFall,
                         ::testing::Values(FallCase{"RedTowerWins", true, KetQuaTranDau::Thang},
                                           FallCase{"BlueTowerLoses", false, KetQuaTranDau::Thua}),
                         ::testsupport::CaseName{});

// The end of a battle is delayed, so a reset during the wait has to cancel it, or the result would
// land on a battle the player has left.
TEST_F(StageStep, ABattleLeftAfterATowerFallsIsNotEndedLater) {
  SpawnUnit(vc().TeamXanh.Get(), "x1");
  TruVienChinh& tru = Tower(true);
  tru.Hp = {1, 1, 1};
  tru.allmau = 0;
  tru.MatMau(5, false);
  h.StepSeconds(1);
  // Only 1 of the 3.5 seconds has passed here, so the delayed end is still pending when the reset
  // comes.
  vc().reset();  // the player leaves during the wait
  h.StepSeconds(5);
  EXPECT_TRUE(results.empty()) << "the left battle ran its end route";
  // The reset also refills the tower, putting the index back on bar 2.
  EXPECT_EQ(tru.allmau, 2);
}

// Online, a local hit sends the damage out and changes nothing here. The bar drops when the same
// hit comes back with the second argument true, so damage is not counted twice.
TEST_F(StageStep, OnlineATowerHitIsOnlyEchoedUntilItsReturn) {
  vc().chedodau = CheDoDau::Online;
  std::vector<std::string> echoes;
  PVEManager::hooks.AddUpdateData = [&](const EventJson& json, bool set) {
    EXPECT_FALSE(set);
    echoes.push_back(json.ToString());
  };
  TruVienChinh& tru = Tower(true);
  tru.MatMau(1500.5f, false);
  const std::string team = vc().GetNameDoiThuByTarget(vc().TruDo.Get());
  // The damage travels as a string, "1500.5", beside the name of the team that the hit tower
  // belongs to as the stage reports it.
  EXPECT_EQ(echoes, std::vector<std::string>{R"({"truhptru":"1500.5","team":")" + team + "\"}"});
  EXPECT_EQ(tru.Hp[2], 10000);
  tru.MatMau(1500.5f, true);
  // 10000 less 1500.5 is 8499.5, which fills 0.84995 of the bar. The list of echoes stays at one,
  // so applying a returned hit does not send it again.
  EXPECT_EQ(tru.Hp[2], 8499.5f);
  EXPECT_FLOAT_EQ(tru.MauTru->fillAmount, 0.84995f);
  EXPECT_EQ(echoes.size(), 1u);
}

// Damages and hides things first, so that each value checked after the refill had something to
// undo.
TEST_F(StageStep, ReserHpRefillsToBarTwoWithTheRedSpriteOn) {
  TruVienChinh& tru = Tower(false);
  tru.MatMau(25000, false);
  tru.MauTru->sceneObject()->parent()->SetActive(false);
  // The red tower's renderer is switched off although the blue tower is the one refilled: the
  // refill turns the red one on in either case.
  vc().TruDo->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  tru.ReserHp();
  EXPECT_EQ(tru.allmau, 2);
  EXPECT_EQ(tru.Hp, (std::vector<float>{10000, 10000, 10000}));
  EXPECT_EQ(tru.MaxHp, (std::vector<float>{10000, 10000, 10000}));
  EXPECT_EQ(tru.MauTru->fillAmount, 1);
  EXPECT_EQ(tru.MauTru->sprite, tru.spriteMau[2]);
  EXPECT_TRUE(tru.MauTru->sceneObject()->parent()->activeSelf());
  EXPECT_TRUE(vc().TruDo->GetComponent<engine::SpriteRenderer>()->enabled())
      << "whichever tower is reset";
  EXPECT_EQ(tru.anim->GetCurrentStateInfo().name, "trudungyen");
}

// The first hit pulls the index from 7 down to 2, the last entry, and logs it. The second finds a
// valid index, hence a single warning. Both hits still count, leaving 9800.
TEST_F(StageStep, ABarIndexBeyondTheArraysIsClampedWithOneWarningAndAZeroMaximumShowsNothing) {
  TruVienChinh& tru = Tower(true);
  CaptureLog();
  tru.allmau = 7;
  tru.MaxHp = {10000, 10000, 0};
  tru.MatMau(100, false);
  tru.MatMau(100, false);
  EXPECT_EQ(tru.allmau, 2);
  EXPECT_EQ(tru.Hp[2], 9800);
  // With a maximum of 0 the fill share cannot be computed by division, so the bar shows empty.
  EXPECT_EQ(tru.MauTru->fillAmount, 0);
  int warnings = 0;
  for (const auto& l : logged) warnings += l.find("TruVienChinh") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// ---- the HUD clock -----------------------------------------------------------------

class Clock : public StageStep {
 protected:
  // The clock needs both its object active and its component enabled; either one alone would leave
  // it still.
  Clock() {
    hud().TxtTime->sceneObject()->SetActive(true);
    hud().TxtTime->GetComponent<timePvp>()->SetEnabled(true);
  }
};

// left is the time remaining before the single 0.02 second frame, so the text shows slightly less
// than this.
struct ClockCase {
  const char* name;
  float left;
  const char* text;
};
class ClockText : public Clock, public ::testing::WithParamInterface<ClockCase> {};

// The remaining time is cut down to whole seconds, then split into minutes and seconds without
// padding.
TEST_P(ClockText, MinutesAndSecondsWithoutLeadingZeros) {
  hud().maxtime = GetParam().left;
  h.Step(0.02f);
  EXPECT_EQ(hud().TxtTime->text.value(), GetParam().text);
  EXPECT_TRUE(results.empty());
}

// 65.5 becomes 65.48 and shows 1:5. Exactly 60 becomes 59.98 and shows 0:59. 600.05 stays just
// above ten minutes and shows 10:0. Half a second shows 0:0, yet the battle has not ended.
INSTANTIATE_TEST_SUITE_P(Table, ClockText,
                         ::testing::Values(ClockCase{"SixtyFiveSeconds", 65.5f, "1:5"},
                                           ClockCase{"SixtyAfterTheFirstFrame", 60, "0:59"},
                                           ClockCase{"TenMinutes", 600.05f, "10:0"},
                                           ClockCase{"UnderASecond", 0.5f, "0:0"}),
                         ::testsupport::CaseName{});

// Pairs a battle mode with the result it must report when time runs out.
struct RunOutCase {
  const char* name;
  CheDoDau mode;
  KetQuaTranDau result;
};
class ClockRunsOut : public Clock, public ::testing::WithParamInterface<RunOutCase> {};

// The time is gone after a few frames, but the test runs for a whole second, so a clock that kept
// reporting would leave more than one result. It disables itself instead.
TEST_P(ClockRunsOut, TheTrialArenaWinsAndEveryOtherModeLosesOnce) {
  vc().chedodau = GetParam().mode;
  hud().maxtime = 0.05f;
  h.StepSeconds(1);
  EXPECT_EQ(results, (Results{{GetParam().result, ""}}));
  EXPECT_FALSE(hud().TxtTime->GetComponent<timePvp>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockRunsOut,
    ::testing::Values(RunOutCase{"ThuThach", CheDoDau::ThuThach, KetQuaTranDau::Thang},
                      RunOutCase{"VienChinh", CheDoDau::VienChinh, KetQuaTranDau::Thua},
                      RunOutCase{"Online", CheDoDau::Online, KetQuaTranDau::Thua}),
    ::testsupport::CaseName{});

// ---- the camera ----------------------------------------------------------------------

class CameraTest : public StageStep {
 protected:
  // The half-height is 5 and the aspect 2, so the view reaches 10 units to either side and 5 up
  // and down. The limits expected below follow from these two numbers.
  CameraTest() {
    cam().orthographicSize = 5;
    cam().SetAspect(2);  // half-width 10
  }
  engine::Camera& cam() { return *vc().cam(); }
  // Sets the limits directly, so the cases do not depend on a background picture.
  void Map(float minX, float maxX, float minY, float maxY) {
    vc().MapMinX = minX;
    vc().MapMaxX = maxX;
    vc().mapMiny = minY;
    vc().MapMaxY = maxY;
  }
};

// in is the position asked for and out the one expected, with out.z equal to -10 in every row.
struct ClampCase {
  const char* name;
  float minX, maxX;
  Vec3 in;
  Vec3 out;
};
class Clamp : public CameraTest, public ::testing::WithParamInterface<ClampCase> {};

// A map from -8 to 8 in height leaves the camera centre between -3 and 3. The depth is set to -10
// whatever was passed in.
TEST_P(Clamp, KeepsTheViewInsideTheMap) {
  const ClampCase& c = GetParam();
  Map(c.minX, c.maxX, -8, 8);
  const Vec3 p = vc().Clampcamera(c.in);
  EXPECT_FLOAT_EQ(p.x, c.out.x);
  EXPECT_FLOAT_EQ(p.y, c.out.y);
  EXPECT_EQ(p.z, -10);
}

// A map from -30 to 30 keeps x between -20 and 20, so -25 becomes -20. A map from -5 to 5 is
// narrower than the view and its limits cross: the lower is 5 and the upper -5. The lower is
// tested first, so -30 gives 5, while 7 is not below 5 and falls to -5.
INSTANTIATE_TEST_SUITE_P(
    Table, Clamp,
    ::testing::Values(ClampCase{"Inside", -30, 30, {4, 1, 0}, {4, 1, -10}},
                      ClampCase{"LeftAndBelow", -30, 30, {-25, -7, 3}, {-20, -3, -10}},
                      ClampCase{"RightAndAbove", -30, 30, {25, 7, 0}, {20, 3, -10}},
                      ClampCase{
                          "NarrowMapBelowTakesTheLowerLimit", -5, 5, {-30, 0, 0}, {5, 0, -10}},
                      ClampCase{"NarrowMapOtherwiseTheUpperLimit", -5, 5, {7, 0, 0}, {-5, 0, -10}}),
    ::testsupport::CaseName{});

// The camera starts in the lower left corner of its allowed range, where a shake to the left or
// downwards would show the area outside the map unless it is clamped.
TEST_F(CameraTest, AShakeAtTheEdgeStaysInsideTheMapAndPutsTheCameraBack) {
  Map(-30, 30, -8, 8);
  camera->SetLocalPosition({-20, -3, -10});
  vc().StartRoutine(vc().Shake(0.12f, 0.08f));
  int frames = 0;
  bool moved = false;
  // Twenty frames of 0.02 seconds cover 0.4 seconds, and the position is checked before each of
  // them.
  for (; frames < 20; ++frames) {
    const Vec3 p = camera->localPosition();
    EXPECT_GE(p.x, -20);
    EXPECT_GE(p.y, -3);
    EXPECT_EQ(p.z, -10);
    // Remembers whether the camera left its place at least once, since a shake that did nothing
    // would pass the limit checks too.
    moved = moved || p.x != -20 || p.y != -3;
    h.Step(0.02f);
  }
  EXPECT_TRUE(moved);
  // Compared exactly: the start position must be put back, not merely approached, or repeated
  // shakes would make the camera drift.
  const Vec3 p = camera->localPosition();
  EXPECT_EQ(p.x, -20);
  EXPECT_EQ(p.y, -3);
}

// The map is 200 units wide, so the clamp does not interfere with the distance dragged here.
TEST_F(CameraTest, ADragMovesTheCameraAndASelectedControlStopsItButNotItsRelease) {
  Map(-100, 100, -8, 8);
  vc().SetEnabled(true);
  cam().orthographicSize = 5;
  camera->SetPosition({0, 0, -10});
  engine::testing::UiDriver ui(h);
  ui.Press({600, 300});
  ASSERT_TRUE(vc().isDragging);
  ui.Move({400, 300});
  // Runs 60 frames so that the camera has time to follow the pointer before its position is noted.
  h.StepFrames(60);
  const float dragged = camera->position().x;
  EXPECT_GT(dragged, 0.5f) << "dragging left moves the view right";

  SceneObject* control = SceneObject::Create("control");
  // The selection is made in the middle of the drag, with the button still down, which is how the
  // pause and the release can be told apart.
  engine::EventSystem::current()->SetSelectedGameObject(control);
  ui.Move({200, 300});
  h.StepFrames(30);
  EXPECT_FLOAT_EQ(camera->position().x, dragged) << "nothing moves while a control is selected";
  // If the release were ignored along with the movement, the drag would still be on after the
  // control is deselected, and the view would follow a pointer that is no longer pressed.
  ui.Release({200, 300});
  EXPECT_FALSE(vc().isDragging) << "the release still ends the drag";
}

}  // namespace
}  // namespace game::battletest
