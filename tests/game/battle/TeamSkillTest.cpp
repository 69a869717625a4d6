// The stage's team skills: rage, damage skills, the side armour bonus, the
// travelling effect, the skill icons, the trial arena's death skills and
// the black dragon's card draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BienCuu.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/battle/TeamSkillFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// ---- rage -------------------------------------------------------------------------

struct RageCase {
  const char* name;
  float level;
  float factor;   // attack multiplier while it lasts
  float seconds;  // how long it lasts
  float hp;          // the caster's HP before, of 2000
  const char* cost;  // 30 % of it, taken by the caster and dealt by itself
  const char* heal;  // the life steal of the raised attack on the self-cost, recorded
  float hpAfter;     // healed first (up to 2000), then the cost
};
class Rage : public TeamSkillTest, public ::testing::WithParamInterface<RageCase> {};

// Level 0: 30 % of 2000 costs 600, and 20 % life steal on the raised attack of 600 gives 120.
// Healing comes first and stops at 2000, so 1400 is left. Level 5: the cost is 300 and 20 % of 650
// gives 130, so 1000 + 130 - 300 = 830. With the cost first, the full-HP case would end at 1520.
TEST_P(Rage, RaisesTheCastersAttackForItsTimeLowersArmourAndCostsThirtyPercent) {
  const RageCase& c = GetParam();
  FighterTest* blue = Unit(true, "xanh1");
  FighterTest* red = Unit(false, "do1");
  blue->huthp = 20;  // the self-cost is its own hit: it heals on it
  blue->hp = c.hp;
  ThongKeDame::Set = true;
  // A reference into the store, so the comparison below sees what the skill has written there
  // since.
  ThongKeDame::ThongKeRong& stats = ThongKeDame::Data["TeamXanh"]["RongXanh"]["xanh1"];
  stats = {{"dame", "0"}, {"chongchiu", "0"}};
  // The name is the side aimed at. Rage works on the other one, so aiming at red raises blue.
  vc().HieuUngSkill("SkillCuongLoan", 0, c.level, false, "TeamDo");
  EXPECT_FLOAT_EQ(blue->dame, 500 * c.factor);
  EXPECT_FLOAT_EQ(blue->giapso, -200);
  EXPECT_FLOAT_EQ(blue->hp, c.hpAfter) << "30 % of the current HP, after the life steal";
  EXPECT_EQ(stats, (ThongKeDame::ThongKeRong{{"dame", c.cost}, {"chongchiu", c.cost},
                                              {"hoiphuc", c.heal}}))
      << "the self-cost is taken and dealt by itself, and its life steal recorded";
  EXPECT_FLOAT_EQ(red->dame, 500);
  EXPECT_FLOAT_EQ(red->hp, 2000);
  SceneObject* icon = Column(true)->FindChild("iconCuongLoanXanh");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->activeSelf());
  // Stops 0.05 s before the end and then passes it by as much, which pins the duration from both
  // sides without depending on a single frame.
  h.StepSeconds(c.seconds - 0.05, 0.01f);
  EXPECT_FLOAT_EQ(blue->dame, 500 * c.factor);
  EXPECT_TRUE(icon->activeSelf());
  h.StepSeconds(0.1, 0.01f);
  EXPECT_FLOAT_EQ(blue->dame, 500);
  EXPECT_FLOAT_EQ(blue->giapso, -200) << "the armour change stays for the fight";
  EXPECT_FALSE(icon->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, Rage,
                         ::testing::Values(RageCase{"Level0AtFullHp", 0, 1.2f, 3, 2000, "600",
                                                    "120", 1400},
                                           RageCase{"Level5AtHalfHp", 5, 1.3f, 4, 1000, "300",
                                                    "130", 830}),
                         ::testsupport::CaseName{});

// The red side casts here, so the roles are swapped: 500 x 1.2 = 600 attack, and 2000 - 600 = 1400
// HP because this unit has no life steal. The blue column stays empty.
TEST_F(TeamSkillTest, RageAimedAtTheBlueSideRaisesTheRedSideWithoutAnIcon) {
  FighterTest* blue = Unit(true, "xanh1");
  FighterTest* red = Unit(false, "do1");
  vc().HieuUngSkill("SkillCuongLoan", 0, 0, true, "TeamXanh");
  EXPECT_FLOAT_EQ(red->dame, 600);
  EXPECT_FLOAT_EQ(red->hp, 1400);
  EXPECT_FLOAT_EQ(blue->dame, 500);
  EXPECT_EQ(Column(true)->ChildCount(), 0);
}

// ---- damage skills and the side armour ------------------------------------------------

struct AimCase {
  const char* name;
  const char* skill;
  bool setOnline;
  const char* team;
  bool blueHurt;
};
class DamageSkill : public TeamSkillTest, public ::testing::WithParamInterface<AimCase> {};

// An empty unit stands between the two fighters of each side. The loop has to step over it; if it
// stopped there, the second fighter would keep its 2000 HP.
TEST_P(DamageSkill, HurtsEveryUnitWithAFighterOfTheAimedSideOnly) {
  const AimCase& c = GetParam();
  FighterTest* blue = Unit(true, "xanh1");
  EmptyUnit(true, "xanhRong");
  FighterTest* blue2 = Unit(true, "xanh2");
  FighterTest* red = Unit(false, "do1");
  EmptyUnit(false, "doRong");
  FighterTest* red2 = Unit(false, "do2");
  vc().HieuUngSkill(c.skill, 300, 1, c.setOnline, c.team);
  for (FighterTest* f : {blue, blue2}) EXPECT_FLOAT_EQ(f->hp, c.blueHurt ? 1700 : 2000);
  for (FighterTest* f : {red, red2}) EXPECT_FLOAT_EQ(f->hp, c.blueHurt ? 2000 : 1700);
}

// A skill without a template can show nothing but still deals its damage. The online flag is set
// in the cases aimed at blue, as for a skill mirrored from the opponent, and the damage stays the
// same.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageSkill,
    ::testing::Values(AimCase{"AtRed", "SkillBangGia", false, "TeamDo", false},
                      AimCase{"AtBlue", "SkillBangGia", true, "TeamXanh", true},
                      AimCase{"MirroredCardDrawAtBlue", "SkillDienKienTuThan", true, "TeamXanh", true},
                      AimCase{"SkillWithoutTemplateStillHurts", "SkillKhongCo", false, "TeamDo", false}),
    ::testsupport::CaseName{});

// The flag tells a local cast from one received. Only the local cast is sent on; echoing the
// received one would send it back and forth between the two players.
TEST_F(TeamSkillTest, AnOnlineSkillIsEchoedToTheOpponentOnceAndRunsLocally) {
  vc().chedodau = CheDoDau::Online;
  std::vector<std::pair<std::string, bool>> echoes;
  PVEManager::hooks.AddUpdateData = [&](const EventJson& json, bool set) {
    // Other events can pass through the same hook, so just the skill echoes are kept.
    if (json.Has("hieuungskill")) echoes.emplace_back(json.ToString(), set);
  };
  PVEManager::hooks.NameDoiThu = [] { return std::string("doithu"); };
  FighterTest* red = Unit(false, "do1");
  red->hp = 1e9f;
  red->Maxhp = 1e9f;
  vc().HieuUngSkill("SkillBangGia", 250, 2, false, "TeamDo");
  vc().HieuUngSkill("SkillBangGia", 250, 2, true, "TeamDo");  // the mirror of one
  ASSERT_EQ(echoes.size(), 1u);
  // The team field carries the opponent's name from the hook and not the side that was passed in.
  EXPECT_EQ(echoes[0].first,
            R"({"hieuungskill":"SkillBangGia","dame":"250","level":"2","team":"doithu"})");
  EXPECT_TRUE(echoes[0].second);
}

// Red collects 30 + 20 = 50, so a blow of 100 takes 50; blue has 10 and loses 90. Taking the 50
// back with a negative amount brings red to 0 again, and the next blow costs the full 100.
TEST_F(TeamSkillTest, TheSideArmourBonusAddsUpAndTheIntakeReadsIt) {
  FighterTest* red = Unit(false, "do1");
  FighterTest* blue = Unit(true, "xanh1");
  vc().SetBuffGiapall(30, Team::TeamDo);
  vc().SetBuffGiapall(20, Team::TeamDo);
  vc().SetBuffGiapall(10, Team::Null);  // any side but red is the blue one
  EXPECT_FLOAT_EQ(vc().buffgiapalldo, 50);
  EXPECT_FLOAT_EQ(vc().buffgiapallxanh, 10);
  red->MatMau(100, nullptr, false);
  blue->MatMau(100, nullptr, false);
  EXPECT_FLOAT_EQ(red->hp, 1950);
  EXPECT_FLOAT_EQ(blue->hp, 1910);
  vc().SetBuffGiapall(-50, Team::TeamDo);
  red->MatMau(100, nullptr, false);
  EXPECT_FLOAT_EQ(red->hp, 1850);
}

// ---- the travelling effect ---------------------------------------------------------------

class Travel : public TeamSkillTest {
 protected:
  // The tower stands at the origin, so the x of an effect is also its distance from the tower. The
  // camera's place is the rest position that StepCountingShakes compares with, and the two must be
  // changed together.
  Travel() {
    vc().TruXanh->SetPosition({0, 0, 0});
    camera->SetPosition({0, 0, -10});
  }
  // A red unit `distance` from the blue tower as the blue side's target.
  void TargetAt(float distance) {
    FighterTest* red = Unit(false, "do1", distance, 0);
    vc().muctieuxanh = UnitOf(red);
  }
  // Collects the effects hanging on the blue tower. They are returned as Refs so that a test can
  // keep them and see later which ones were destroyed.
  std::vector<engine::Ref<SceneObject>> Effects() {
    std::vector<engine::Ref<SceneObject>> out;
    SceneObject* s = vc().TruXanh.Get();
    for (int i = 0; i < s->ChildCount(); ++i) {
      if (s->Child(i)->name() == "HapHuyetHacLong") out.emplace_back(s->Child(i));
    }
    return out;
  }
  bool Dimmed() { return hud().paneltoi->activeSelf(); }
  // Steps `seconds` in frames of 0.01 s and counts the camera shakes that
  // began since the last call (the camera left its resting place).
  int StepCountingShakes(double seconds) {
    int shakes = 0;
    for (int i = 0; i <= static_cast<int>(seconds * 100 + 0.5); ++i) {
      // The first pass looks without stepping, so a shake begun by the call just before is
      // noticed. For 0.95 s the loop makes 95 steps and 96 looks.
      if (i > 0) h.Step(0.01f);
      const bool now = camera->position() != engine::Vec3{0, 0, -10};
      // A shake counts when the camera leaves its rest, not in each frame it is away. The last
      // state is kept in the fixture, so a shake that runs across two calls is counted once.
      if (now && !moving_) ++shakes;
      moving_ = now;
    }
    return shakes;
  }
  bool moving_ = false;
};

// At a distance of 4 the way is short: one effect at x = 2, on the line between tower and target
// and not raised. It lasts 1 s, seen here between 0.95 and 1.05 s.
TEST_F(Travel, AShortWayGivesOneEffectAtTheMidpointForOneSecondAndOneShake) {
  TargetAt(4);
  vc().StartRoutine(vc().CreateHieuUngSkillsBuff(Team::TeamXanh, "SkillCuongLoan"));
  // The routine runs up to its first wait when it is started, so the effect is there before any
  // step.
  std::vector<engine::Ref<SceneObject>> fx = Effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_FLOAT_EQ(fx[0]->position().x, 2);
  EXPECT_FLOAT_EQ(fx[0]->position().y, 0);
  EXPECT_TRUE(fx[0]->activeSelf());
  EXPECT_FALSE(Dimmed()) << "switched off when the one effect is placed";
  EXPECT_EQ(StepCountingShakes(0.95), 1);
  EXPECT_TRUE(fx[0]);
  h.StepSeconds(0.1, 0.01f);
  EXPECT_FALSE(fx[0]);
}

// At a distance of 10 three effects stand at x = 0, 5 and 10, raised by 2. The first appears at
// once and the others about 0.2 s apart, so the checks at 0.15, 0.25 and 0.45 s find one, two and
// three.
TEST_F(Travel, ALongWayGivesThreeEffectsApartWithShakesAtTheFirstAndThird) {
  TargetAt(10);
  vc().StartRoutine(vc().CreateHieuUngSkillsBuff(Team::TeamXanh, "SkillCuongLoan"));
  EXPECT_TRUE(Dimmed());
  EXPECT_EQ(Effects().size(), 1u);
  int shakes = StepCountingShakes(0.15);
  EXPECT_EQ(Effects().size(), 1u);
  shakes += StepCountingShakes(0.1);
  EXPECT_EQ(Effects().size(), 2u);
  EXPECT_TRUE(Dimmed());
  shakes += StepCountingShakes(0.2);
  std::vector<engine::Ref<SceneObject>> fx = Effects();
  ASSERT_EQ(fx.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(fx[i]->position().x, 5.0f * i);
    EXPECT_FLOAT_EQ(fx[i]->position().y, 2);
  }
  shakes += StepCountingShakes(0.3);
  // Counted over the whole 0.75 s, so a shake of the second effect would make it three.
  EXPECT_EQ(shakes, 2);
  EXPECT_FALSE(Dimmed());
  h.StepSeconds(0.7, 0.01f);  // 1.45 s after the first
  EXPECT_TRUE(fx[0]);
  // Now 1.55 s have passed. The long way keeps each effect for 1.5 s from its own start, so the
  // first is gone while the third, begun about 0.4 s later, stays a little longer.
  h.StepSeconds(0.1, 0.01f);
  EXPECT_FALSE(fx[0]);
  EXPECT_TRUE(fx[2]);
  h.StepSeconds(0.5, 0.01f);
  EXPECT_FALSE(fx[2]);
}

TEST_F(Travel, ASecondRunRemovesTheEffectsOfTheFirst) {
  TargetAt(10);
  vc().StartRoutine(vc().CreateHieuUngSkillsBuff(Team::TeamXanh, "SkillCuongLoan"));
  h.StepSeconds(0.5, 0.01f);
  std::vector<engine::Ref<SceneObject>> first = Effects();
  ASSERT_EQ(first.size(), 3u);
  vc().StartRoutine(vc().CreateHieuUngSkillsBuff(Team::TeamXanh, "SkillCuongLoan"));
  h.Step(0.01f);
  for (const auto& fx : first) EXPECT_FALSE(fx);
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(Travel, AMissingTemplateLogsAndShowsNothing) {
  TargetAt(10);
  // Has to exist before the routine starts, since the error may be logged during the start itself.
  testsupport::LogCapture log;
  vc().StartRoutine(vc().CreateHieuUngSkillsBuff(Team::TeamXanh, "SkillKhongCo"));
  h.Step(0.01f);
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) {
                            return l.find("Không tìm thấy objskill!") != std::string::npos;
                          }),
            1);
  EXPECT_TRUE(Effects().empty());
  // The dimming must not stay behind when the routine ends early, or the battle screen would
  // remain dark.
  EXPECT_FALSE(Dimmed());
}

TEST_F(Travel, RageTravelsOnTheCastersSide) {
  TargetAt(4);
  vc().HieuUngSkill("SkillCuongLoan", 0, 0, false, "TeamDo");
  // The effect hangs on the blue tower although the call names red, because the caster's side is
  // the opposite of the aimed one.
  EXPECT_EQ(Effects().size(), 1u) << "from the blue tower for a skill aimed at red";
}

struct VisibleCase {
  const char* name;
  const char* skill;
  int fromBlue, fromRed;  // travelling effects placed at each tower
};
class VisiblePart : public Travel, public ::testing::WithParamInterface<VisibleCase> {};

// Both sides get a target 4 away from their tower: the red unit at 4 from the tower at 0, and the
// blue unit at 6 from the tower at 10. That is the short way, so a travelling skill places exactly
// one effect, and its tower tells the side.
TEST_P(VisiblePart, IsRecordedAndOnlyTheTravellingSkillsTravel) {
  ReplayData::Record = true;
  vc().TruDo->SetPosition({10, 0, 0});
  TargetAt(4);
  vc().muctieudo = UnitOf(Unit(true, "xanh1", 6, 0));
  SceneObject* shown = vc().InstantiateHieuUngSkill(GetParam().skill, "TeamDo");
  ASSERT_NE(shown, nullptr);
  // The record holds the skill's name once, also for the skills that don't travel.
  EXPECT_EQ(HieuUngSkillGhi(), (std::vector<std::string>{GetParam().skill}));
  EXPECT_EQ(Named(vc().TruXanh.Get(), "HapHuyetHacLong"), GetParam().fromBlue);
  EXPECT_EQ(Named(vc().TruDo.Get(), "HapHuyetHacLong"), GetParam().fromRed);
}

// The first two cases are both aimed at red but start from different towers: SkillBangGia on the
// aimed side and SkillSamNo on the caster's. The last two are recorded without a travelling
// effect.
INSTANTIATE_TEST_SUITE_P(Table, VisiblePart,
                         ::testing::Values(VisibleCase{"DamageAtRed", "SkillBangGia", 0, 1},
                                           VisibleCase{"SamNoOnTheCastersSide", "SkillSamNo", 1, 0},
                                           VisibleCase{"SheepShowsNothing", "SkillBienCuu", 0, 0},
                                           VisibleCase{"CardDrawShowsNothing", "SkillDienKienTuThan", 0, 0}),
                         ::testsupport::CaseName{});

struct RefusedCase {
  const char* name;
  const char* skill;
};
class RefusedSkill : public Travel, public ::testing::WithParamInterface<RefusedCase> {};

// A name that leads out of the skill folder is treated like one that doesn't exist: null, the
// logged error, no record and no effect.
TEST_P(RefusedSkill, EndsTheVisiblePartWithTheLoggedError) {
  ReplayData::Record = true;
  TargetAt(4);
  // Counted beforehand because one of the names points at a menu template; the number of open
  // menus must be the same afterwards.
  const int menus = static_cast<int>(AllMenu::ins->menu.size());
  testsupport::LogCapture log;
  EXPECT_EQ(vc().InstantiateHieuUngSkill(GetParam().skill, "TeamDo"), nullptr);
  h.Step(0.01f);
  EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("Không tìm thấy objskill!") != std::string::npos;
  }));
  EXPECT_TRUE(HieuUngSkillGhi().empty());
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(static_cast<int>(AllMenu::ins->menu.size()), menus);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSkill,
                         ::testing::Values(RefusedCase{"Missing", "SkillKhongCo"},
                                           RefusedCase{"OutOfTheFolder", "Skill/../../Menu/GiaoDienPVP"},
                                           RefusedCase{"Absolute", "/etc/passwd"},
                                           RefusedCase{"Backslash", "Skill\\..\\x"}),
                         ::testsupport::CaseName{});

// ---- skill icons ----------------------------------------------------------------------

TEST_F(TeamSkillTest, AShownIconIsReusedAndANewNameGoesToTheEndOfItsColumn) {
  // The first number is the time in seconds the icon stays, followed by the column and the icon's
  // name. Different names stand side by side, and the red icon must not land in the blue column.
  vc().HienIconSkill(5, "Xanh", "iconHapHuyetXanh", false);
  vc().HienIconSkill(5, "Xanh", "iconTocLenhXanh", false);
  vc().HienIconSkill(5, "Do", "iconKhongTuocDo", false);
  SceneObject* xanh = Column(true);
  ASSERT_EQ(xanh->ChildCount(), 2);
  engine::Ref<SceneObject> a = xanh->Child(0);
  EXPECT_EQ(a->name(), "iconHapHuyetXanh");
  EXPECT_EQ(xanh->Child(1)->name(), "iconTocLenhXanh");
  EXPECT_EQ(Column(false)->ChildCount(), 1);
  // The picture sits on the icon's first child and not on the icon object, and its sprite has the
  // icon's name.
  auto* img = a->Child(0)->GetComponent<engine::Image>();
  ASSERT_NE(img, nullptr);
  ASSERT_TRUE(img->sprite.get());
  EXPECT_EQ(img->sprite.get()->name(), "iconHapHuyetXanh");
  h.StepSeconds(5.1, 0.05f);
  EXPECT_FALSE(a->activeSelf());
  // The second showing brings its own time. The icon goes after 2 s and not after the 5 s of the
  // first showing.
  vc().HienIconSkill(2, "Xanh", "iconHapHuyetXanh", false);
  EXPECT_EQ(xanh->ChildCount(), 2);
  EXPECT_EQ(xanh->Child(0), a.Get()) << "the hidden icon is shown again";
  EXPECT_TRUE(a->activeSelf());
  h.StepSeconds(2.1, 0.05f);
  EXPECT_FALSE(a->activeSelf());
}

// The entry is written when the icon goes, as time shown, column, name and time hidden, joined by
// stars. The replay clock is set by hand, so 12.5 and 212.5 don't depend on the 10 s stepped in
// between.
TEST_F(TeamSkillTest, HidingRecordsWhenTheIconAppearedAndWhenItWentAndAReuseRecordsNothing) {
  ReplayData::Record = true;
  ReplayData::time = 12.5f;
  vc().HienIconSkill(10, "Xanh", "iconHapHuyetXanh", false);
  ReplayData::time = 212.5f;
  h.StepSeconds(10.1, 0.05f);
  EXPECT_EQ(TrieuHoiGhi("iconSkill"), (std::vector<std::string>{"12.5*Xanh*iconHapHuyetXanh*212.5"}));
  vc().HienIconSkill(1, "Xanh", "iconHapHuyetXanh", false);
  h.StepSeconds(1.1, 0.05f);
  // Still the one entry of the first showing: the reused icon hides again without adding another.
  EXPECT_EQ(TrieuHoiGhi("iconSkill").size(), 1u);
}

// HapHuyet is part of both blue names. The search stops at the first, hidden icon and gives false
// although the second is visible; XanhMoi fits the second alone and gives true. A text that no
// icon contains gives false.
TEST_F(TeamSkillTest, CheckIconSkillLooksAtTheFirstIconWhoseNameContainsTheText) {
  vc().HienIconSkill(1, "Xanh", "iconHapHuyetXanh", false);
  h.StepSeconds(1.1, 0.05f);
  vc().HienIconSkill(30, "Xanh", "iconHapHuyetXanhMoi", false);
  vc().HienIconSkill(30, "Do", "iconKhongTuocDo", false);
  EXPECT_FALSE(vc().checkIconSkill("HapHuyet", "TeamXanh")) << "the first match is hidden";
  EXPECT_TRUE(vc().checkIconSkill("XanhMoi", "TeamXanh"));
  EXPECT_FALSE(vc().checkIconSkill("HapHuyet", "TeamDo"));
  EXPECT_TRUE(vc().checkIconSkill("KhongTuoc", "Team"));  // any other name: the red column
  EXPECT_FALSE(vc().checkIconSkill("KhienTuanLong", "TeamXanh"));
}

// The screen is destroyed while the icon's one second is still running. Both the timer that ends
// later and the direct call must cope with the missing screen, and neither may write a record.
TEST_F(TeamSkillTest, TaticonSkillWithoutTheBattleScreenDoesNothing) {
  ReplayData::Record = true;
  vc().HienIconSkill(1, "Xanh", "iconHapHuyetXanh", false);
  engine::Ref<SceneObject> screen = hud().sceneObject();
  // The cache entry is taken out along with the object, so a look-up by name doesn't find a screen
  // that is being destroyed.
  AllMenu::ins->menu.erase("GiaoDienPVP");
  engine::Destroy(screen.Get());
  h.Step(0.05f);
  ASSERT_FALSE(screen);
  h.StepSeconds(1.1, 0.05f);
  vc().TaticonSkill("iconHapHuyetXanh", "Xanh");
  EXPECT_TRUE(TrieuHoiGhi("iconSkill").empty());
}

// ---- trial arena skills -------------------------------------------------------------------

TEST_F(TeamSkillTest, LoiKeoPullsRedUnitOneOrTwoAtEverySecondBlueDeathNeverTheLast) {
  // The pulled unit is drawn at random, so a single seed could pass by luck. Each of the 16 seeds
  // must spare the third unit and take exactly one of the first two.
  for (unsigned seed = 1; seed <= 16; ++seed) {
    engine::Random::InitState(seed);
    std::vector<engine::Ref<SceneObject>> red;
    for (int i = 1; i <= 3; ++i) red.emplace_back(UnitOf(Unit(false, "do" + std::to_string(i))));
    vc().KichHoatSkillThuThach("LoiKeo", "TeamXanh");
    h.Step(0.01f);
    EXPECT_TRUE(red[0] && red[1] && red[2]) << "the first death pulls nothing";
    EXPECT_EQ(vc().sorongxanhchet, 1);
    // The second blue death makes the pair: the pull happens and the counter returns to 0, so the
    // next pull needs two more deaths. The counter shared by both sides, which HungPhan uses, must
    // not move.
    vc().KichHoatSkillThuThach("LoiKeo", "TeamXanh");
    h.Step(0.01f);
    EXPECT_EQ(vc().sorongxanhchet, 0);
    EXPECT_EQ(vc().tatcarongchet, 0) << "one name, one branch";
    EXPECT_TRUE(red[2]) << "seed " << seed;
    EXPECT_EQ((red[0] ? 0 : 1) + (red[1] ? 0 : 1), 1) << "seed " << seed;
    // Clears the units that are left, so the next seed starts with three again and not with
    // survivors in front.
    for (auto& r : red) engine::Destroy(r.Get());
    h.Step(0.01f);
  }
}

// The rule that spares the last unit gives way when it is the only one. The skill is called for
// the red side twice, so the blue unit goes.
TEST_F(TeamSkillTest, LoiKeoWithOneUnitLeftPullsItAndWithNonePullsNothing) {
  engine::Ref<SceneObject> last = UnitOf(Unit(true, "xanh1", 3, 1));
  vc().KichHoatSkillThuThach("LoiKeo", "TeamDo");
  vc().KichHoatSkillThuThach("LoiKeo", "TeamDo");
  h.Step(0.01f);
  EXPECT_FALSE(last);
  // The effect is searched in the whole scene, because the unit whose place it takes is already
  // gone.
  engine::Ref<SceneObject> effect = SceneObject::FindActive("LoiKeo(Clone)");
  ASSERT_TRUE(effect) << "the pull shows its effect";
  EXPECT_FLOAT_EQ(effect->position().x, 3);
  EXPECT_FLOAT_EQ(effect->position().y, 1);
  h.StepSeconds(1.0, 0.01f);
  EXPECT_FALSE(effect);
  EXPECT_EQ(vc().sorongdochet, 0);
  vc().KichHoatSkillThuThach("LoiKeo", "TeamDo");
  vc().KichHoatSkillThuThach("LoiKeo", "TeamDo");
  h.Step(0.01f);
  // The pair of deaths is used up even when there was nothing to pull.
  EXPECT_EQ(vc().sorongdochet, 0);
  // The tower is a child of the team root just like the units, so the choice of a unit must leave
  // it out.
  EXPECT_EQ(vc().TeamXanh->ChildCount(), 1) << "the tower stays";
}

// Here the deaths of both sides count together. The first one does nothing, and the second speeds
// up the side it belongs to, which is red.
TEST_F(TeamSkillTest, HungPhanOfBothSidesSpeedsUpTheSideOfTheSecondDeath) {
  ReplayData::Record = true;
  FighterTest* blue = Unit(true, "xanh1");
  FighterTest* red1 = Unit(false, "do1");
  FighterTest* red2 = Unit(false, "do2");
  // Ends the speed-up early: do3 stands behind this empty unit and keeps its speed of 2. The
  // damage skills, in contrast, step over such units.
  EmptyUnit(false, "doRong");
  FighterTest* red3 = Unit(false, "do3");
  vc().KichHoatSkillThuThach("HungPhan", "TeamXanh");
  EXPECT_TRUE(SuKien("tangtoc").empty());
  vc().KichHoatSkillThuThach("HungPhan", "TeamDo");
  EXPECT_EQ(vc().tatcarongchet, 0);
  EXPECT_EQ(vc().sorongdochet, 0) << "one name, one branch";
  // A speed-up without an effect records its time and its "+" chain.
  const auto times = SuKien("timelamcham"), cong = SuKien("tangtoc");
  ASSERT_EQ(cong.size(), 2u) << "stops at the first unit without a fighter";
  ASSERT_EQ(times.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(cong[i].first, i == 0 ? "do1" : "do2");
    EXPECT_EQ(times[i].second, "3");
    EXPECT_EQ(cong[i].second, "2.5+1.7+1.7");
  }
  // The first number of the chain is added to the speed: 2 + 2.5 = 4.5. After 3 s it is back at 2.
  EXPECT_FLOAT_EQ(red1->speed, 4.5f);
  EXPECT_FLOAT_EQ(red3->speed, 2);
  EXPECT_FLOAT_EQ(blue->speed, 2);
  h.StepSeconds(3.05, 0.01f);
  EXPECT_FLOAT_EQ(red1->speed, 2);
  EXPECT_FLOAT_EQ(red2->speed, 2);
}

// ---- the black dragon's card draw ----------------------------------------------------------

struct DrawCase {
  const char* name;
  float r;
  const char* skill;
  std::vector<std::string> cards;
};
class CardDraw : public TeamSkillTest, public ::testing::WithParamInterface<DrawCase> {};

// The draw takes its number as a parameter, so the weights can be tested without the random
// generator.
TEST_P(CardDraw, TheDrawPicksTheSkillAndItsCardsByTheWeights) {
  const VienChinh::RutThe rut = VienChinh::RutTheHacLong(GetParam().r);
  EXPECT_EQ(rut.skill, GetParam().skill);
  EXPECT_EQ(std::vector<std::string>(std::begin(rut.the), std::end(rut.the)), GetParam().cards);
}

// The hands of CuongNo and HapHuyet differ in the third card alone, so the order of the cards has
// to be compared and not just which cards occur.
const std::vector<std::string> kCuongNo{"doatmenhhaclong", "xhaclong", "doatmenhhaclong"};
const std::vector<std::string> kHapHuyet{"doatmenhhaclong", "xhaclong", "xhaclong"};
const std::vector<std::string> kDoatMenh{"doatmenhhaclong", "doatmenhhaclong", "doatmenhhaclong"};
// Below 0.4 the draw gives CuongNo, from there HapHuyet, and from 0.7 on DoatMenh. A value exactly
// on a border belongs to the next skill, and 1 still gives the last one.
INSTANTIATE_TEST_SUITE_P(Table, CardDraw,
                         ::testing::Values(DrawCase{"Zero", 0, "CuongNo", kCuongNo},
                                           DrawCase{"JustBelowFirstWeight", 0.399f, "CuongNo", kCuongNo},
                                           DrawCase{"FirstWeight", 0.4f, "HapHuyet", kHapHuyet},
                                           DrawCase{"Half", 0.5f, "HapHuyet", kHapHuyet},
                                           DrawCase{"BelowFirstTwoWeights", 0.69f, "HapHuyet", kHapHuyet},
                                           DrawCase{"AboveFirstTwoWeights", 0.71f, "DoatMenh", kDoatMenh},
                                           DrawCase{"FirstTwoWeights", 0.7f, "DoatMenh", kDoatMenh},
                                           DrawCase{"One", 1, "DoatMenh", kDoatMenh}),
                         ::testsupport::CaseName{});

// A black dragon that records the operations the card draw gives it.
class HacLongGhi : public FighterTest {
 public:
  std::vector<std::pair<std::string, std::vector<engine::Value>>> invoked;
  // Takes the place of the real call, so the skill is noted with its parameters and not carried
  // out.
  void FuncInvokeOnline(const std::string& namefunc,
                        const std::vector<engine::Value>& parameters) override {
    invoked.emplace_back(namefunc, parameters);
  }
};

TEST_F(TeamSkillTest, TheDrawTurnsTheCardsAndGivesTheSkillToEveryBlueBlackDragon) {
  // Builds a unit with its fighter on a child object, as in the fixture kind. The draw must pick
  // its dragons by nameobj, which is set here by hand.
  const auto hacLong = [this](bool xanh, const std::string& id) {
    SceneObject* unit = SceneObject::Create(id, xanh ? vc().TeamXanh.Get() : vc().TeamDo.Get());
    auto* f = SceneObject::Create("SkillDra", unit)->AddComponent<HacLongGhi>();
    f->nameobj = "RongHacLong";
    return f;
  };
  HacLongGhi* blue1 = hacLong(true, "hac1");
  // An ordinary blue unit between the two black dragons: it must be passed over without ending the
  // search.
  Unit(true, "xanh1");
  HacLongGhi* blue2 = hacLong(true, "hac2");
  HacLongGhi* red = hacLong(false, "hac3");
  // 0.5 is fixed here so that the outcome is known: HapHuyet with the cards of kHapHuyet.
  vc().StartRoutine(vc().DienKienTuThan(VienChinh::RutTheHacLong(0.5f)));
  SceneObject* panel = hud().OSkill->FindChild("DienKienTuThan");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ChildCount(), 3);
  EXPECT_TRUE(panel->activeSelf());
  const std::vector<std::string>& cards = kHapHuyet;
  // Shifts the checks by 0.05 s, so that they fall between two turns and not on the frame in which
  // one happens.
  h.StepSeconds(0.05, 0.01f);
  for (int k = 0; k < 3; ++k) {  // card k turns 0.2 s after card k - 1
    SceneObject* card = panel->Child(k);
    EXPECT_TRUE(card->activeSelf()) << k;
    EXPECT_TRUE(card->GetComponent<engine::Animator>()->enabled()) << k;
    if (k < 2) EXPECT_FALSE(panel->Child(k + 1)->activeSelf()) << k;
    // The skill must wait for the third card; giving it with the first or second would show here.
    EXPECT_TRUE(blue1->invoked.empty());
    h.StepSeconds(0.2, 0.01f);
    // Once turned, the animation is stopped and the card shows its drawn picture.
    EXPECT_FALSE(card->GetComponent<engine::Animator>()->enabled()) << k;
    auto* img = card->GetComponent<engine::Image>();
    ASSERT_TRUE(img->sprite.get());
    EXPECT_EQ(img->sprite.get()->name(), cards[static_cast<std::size_t>(k)]);
  }
  for (HacLongGhi* f : {blue1, blue2}) {
    ASSERT_EQ(f->invoked.size(), 1u);
    EXPECT_EQ(f->invoked[0].first, "HapHuyet");
    ASSERT_EQ(f->invoked[0].second.size(), 1u);
    // The single parameter is a bool and must be false. AsBool gives null for a value of another
    // type, which the assertion catches before it is read.
    const bool* b = f->invoked[0].second[0].AsBool();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(*b);
  }
  EXPECT_TRUE(red->invoked.empty());
  h.StepSeconds(2.9, 0.01f);  // 3.55 s from the start
  EXPECT_TRUE(panel->activeSelf());
  // The panel is open at 3.55 s and closed at 3.65 s, about 3 s after the last card was turned.
  h.StepSeconds(0.1, 0.01f);
  EXPECT_FALSE(panel->activeSelf());
  // The panel and its cards are kept, so each card must be hidden and back at 200 x 200 for the
  // next draw to start clean.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(panel->Child(k)->activeSelf());
    const engine::Vec2 size = engine::RectTransform::Of(panel->Child(k))->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, 200);
    EXPECT_FLOAT_EQ(size.y, 200);
  }
}

// ---- the sheep on one unit ---------------------------------------------------------------

TEST_F(TeamSkillTest, TheSheepSpellRenewsARunningSpellOrCastsANewOne) {
  FighterTest* f = Unit(true, "xanh1");
  vc().SetBienCuuOnline(UnitOf(f), 4);
  SceneObject* cuu = UnitOf(f)->FindChild("BienCuu");
  ASSERT_NE(cuu, nullptr);
  EXPECT_FLOAT_EQ(cuu->GetComponent<BienCuu>()->time, 4);
  // A second spell on the same unit sets the time to the new 7 s; it doesn't add up to 11 and
  // doesn't create a second sheep beside the first.
  vc().SetBienCuuOnline(UnitOf(f), 7);
  EXPECT_EQ(Named(UnitOf(f), "BienCuu"), 1);
  EXPECT_FLOAT_EQ(cuu->GetComponent<BienCuu>()->time, 7);
  vc().SetBienCuuOnline(nullptr, 7);  // nothing to enchant
}

}  // namespace
}  // namespace game::battletest
