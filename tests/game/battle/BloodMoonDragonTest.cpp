// The blood-moon dragon: two shots per attack, its area blow, stuns, and
// the tail effect it turns on the blue side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/PVEManager.h"
#include "game/battle/RongHuyetNguyetLongAttack.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

using BloodMoon = AttackerTest;

TEST_F(BloodMoon, WithThreeEventsPerAttackTheFirstTwoFireAndTheThirdFiresNothing) {
  auto* b = Blue<RongHuyetNguyetLongAttack>(3, true);
  b->maxStateAttack = 3;
  b->Target = vc().TruDo;
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i) {
    AttackEvent(b);
    for (const auto& s : b->skillObj) shown.push_back(s->activeSelf());
  }
  // Three flags per event, read as rows: the first event shows object 0, the second adds object 1,
  // and the third leaves both as they were. The record agrees, with entries for 0 and 1 and none
  // for the third event.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true, false, true, true, false}));
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}, {"x1", "1"}}));
}

TEST_F(BloodMoon, OfFiveUnitsWithinFourOfTheFrontTheFourNearestAreStruck) {
  auto* b = Blue<RongHuyetNguyetLongAttack>();
  // The front is the unit at 3 and the last one stands at 5, a distance of 2 and well inside the
  // range, so it is the limit of four that spares it.
  std::vector<FighterDiChuan*> reds = Reds({3, 3.5f, 4, 4.5f, 5});
  AimAtFront(b);
  b->SkillMoveOk();
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(100000 - reds[i]->hp, i < 4 ? 100 : 0) << i;
}

TEST_F(BloodMoon, ATowerAloneCostsThreeThousand) {
  auto* b = Blue<RongHuyetNguyetLongAttack>();
  // No red unit was placed, so the front is the tower, and the blow costs it a flat 3000 instead
  // of the 100 a unit loses.
  AimAtFront(b);
  b->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 10000 - 3000);
}

TEST_F(BloodMoon, WithoutTheTailPathItLogsOnceAtStartAndStillFights) {
  auto* b = Blue<RongHuyetNguyetLongAttack>(1, true);
  // The capture has to begin before `AbsStart`, which writes the message. The rest of the test
  // shows that both the shot and the blow work with `scaleduoi` left empty.
  CaptureLog();
  b->AbsStart();
  EXPECT_FALSE(b->scaleduoi);
  EXPECT_TRUE(Logged("no tail effect"));
  std::vector<FighterDiChuan*> reds = Reds({3});
  AimAtFront(b);
  AttackEvent(b);
  EXPECT_TRUE(b->skillObj[0]->activeSelf());
  b->SkillMoveOk();
  EXPECT_FLOAT_EQ(reds[0]->hp, 100000 - 100);
}

// ---- the game's template ---------------------------------------------------------

class BloodMoonTemplate : public AssetBattle {};

TEST_F(BloodMoonTemplate, ABlueDragonAlignsItsTailParticlesToTheirMotionAndARedOneDoesNot) {
  Rec r;
  r.kind = "RongHuyetNguyetLong";
  for (const char* team : {"TeamXanh", "TeamDo"}) {
    // The two dragons stay in the scene together, so each gets its own id.
    r.id = team;
    auto* b = Spawn<RongHuyetNguyetLongAttack>(r, team);
    ASSERT_NE(b, nullptr) << team;
    auto* anim = b->sceneObject()->parent()->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* s : {"Spawn", "Walking", "Attack", "Idlle"})
      EXPECT_TRUE(anim->HasState(s)) << s;
    // The tail is looked up after 0.6 s of play, not straight after the spawn.
    StepFor(0.6);
    ASSERT_TRUE(b->scaleduoi) << team;
    EXPECT_EQ(b->scaleduoi->sceneObject()->parent()->name(), "Tail");
    EXPECT_EQ(b->scaleduoi->shapeAlignToDirection, std::string(team) == "TeamXanh") << team;
    EXPECT_EQ(b->skillObj.size(), 2u);
  }
}

}  // namespace
}  // namespace game::battletest
