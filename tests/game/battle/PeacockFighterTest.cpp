// The peacock: the fan skill by stars (chance, damage, the slow of the
// animations and the side's icon that locks other peacocks of the side),
// the invulnerability of every third normal hit and the arming of the fan
// after the sixth.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/RongKhongTuocAttack.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AttackerFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Blue peacocks against five red units of 1000 HP at x 3 to 7.
class Peacock : public AttackerTest {
 protected:
  // The units are made in the order in which the fan draws for them, so index i of a FanDraws
  // result speaks of reds[i].
  Peacock() {
    for (int i = 0; i < 5; ++i) reds.push_back(Red("d" + std::to_string(i), 3 + i));
  }
  // The fighter component sits on a child of the unit, while Target takes the unit itself, hence
  // the parent() here and wherever a unit's name is read.
  RongKhongTuocAttack* Con(const std::string& name, int sao) {
    auto* p = Unit<RongKhongTuocAttack>(vc().TeamXanh.Get(), name, 0, 1, true);
    p->saorong = static_cast<std::uint8_t>(sao);
    p->Target = reds[0]->sceneObject()->parent();
    return p;
  }
  // The first event of an armed fan animation.
  static void Fan(RongKhongTuocAttack* p) {
    // The same state that the sixth normal hit leaves behind, so a test can fan without landing
    // six hits first.
    p->nameskillsd = "Attack_2";
    p->stateAnimAttack = 0;
    AttackEvent(p);
  }
  // The draws of one fan over n units with chance c: per unit its chance
  // draw and, when hit, the dodge roll of the blow.
  static std::vector<bool> FanDraws(engine::RandomGenerator& g, int c, int n) {
    // The draws must follow the fan's own order exactly: a miss uses one number and a hit two, so
    // one wrong outcome shifts the draws of the later units. With chance 20 a draw of 19 hits and
    // a draw of 20 misses.
    std::vector<bool> hit;
    for (int i = 0; i < n; ++i) {
      hit.push_back(c > g.Range(0, 100));
      if (hit.back()) g.Range(1, 100);
    }
    return hit;
  }
  // Seeds Random so that the next fan of chance c hits some units and
  // misses others; which ones.
  std::vector<bool> SeedMixedFan(int c) {
    // Overwritten for each seed tried, so it is right only because the accepted seed is the last
    // one tested.
    std::vector<bool> want;
    engine::Random::InitState(SeedWhere([&](engine::RandomGenerator& g) {
      want = FanDraws(g, c, 5);
      int n = 0;
      for (bool b : want) n += b;
      // One to four hits of five, so that each test sees both a struck and a spared unit.
      return n > 0 && n < 5;
    }));
    return want;
  }
  // The units slowed with "caylamcham" for `seconds` at half speed.
  static std::set<std::string> Slowed(const std::string& seconds) {
    std::set<std::string> names;
    // A slow with an effect and no speed-up writes its effect, time and
    // divisor together, so those lists run side by side.
    const auto effects = SuKien("hieuunglamcham"), times = SuKien("timelamcham"), chia = SuKien("chialamcham");
    // Stops at the shortest list, so an event that wrote only some of the three values can't cause
    // a read past the end.
    for (std::size_t i = 0; i < effects.size() && i < times.size() && i < chia.size(); ++i) {
      if (effects[i].second == "caylamcham" && times[i].second == seconds && chia[i].second == "2")
        names.insert(effects[i].first);
    }
    return names;
  }
  // Child 1 of the battle screen holds the blue side's icons and child 2 the red side's. The icon
  // may not exist yet, so callers check for null before using it.
  SceneObject* Icon(bool xanh, const std::string& name) {
    return hud().sceneObject()->Child(xanh ? 1 : 2)->FindChild(name);
  }
  std::vector<FighterDiChuan*> reds;
};

TEST_F(Peacock, TenStarFanHitsEachUnitOnItsChanceAndSlowsItsAnimationsForFourSeconds) {
  RongKhongTuocAttack* p = Con("x1", 10);
  // A known speed on each unit, so that a slow which also touched movement would show as a value
  // other than 2.
  for (auto* r : reds) r->maxspeed = r->speed = 2;
  // 20 is the chance of a 10-star fan; it must agree with QuatTheoSao or the predicted hits won't
  // match.
  const std::vector<bool> want = SeedMixedFan(20);
  Fan(p);
  std::set<std::string> hit;
  for (int i = 0; i < 5; ++i) {
    if (want[i]) hit.insert(reds[i]->sceneObject()->parent()->name());
    EXPECT_EQ(reds[i]->hp, want[i] ? 930 : 1000) << i << ": 10 stars x 7";
    EXPECT_EQ(reds[i]->speed, 2) << i << ": only the animations slow";
  }
  EXPECT_EQ(Slowed("4"), hit);
  EXPECT_EQ(SuKien("timelamcham").size(), hit.size());
  // Any struck unit will do for timing the effect; the seed guarantees that there is one.
  SceneObject* fx = nullptr;
  for (int i = 0; i < 5 && !fx; ++i) {
    if (want[i]) fx = reds[i]->sceneObject()->FindChild("caylamcham");
  }
  ASSERT_NE(fx, nullptr);
  SceneObject* icon = Icon(true, "iconKhongTuocXanh");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->activeSelf());
  // 3.9 s and then 0.2 s more put the two looks on either side of the 4 s mark.
  h.StepSeconds(3.9);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(icon->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_FALSE(icon->activeSelf());
}

// 23 stars fall in the row of 65 s and chance 50. The first fan raises the icon, the second is
// tried just before it goes and once more just after.
TEST_F(Peacock, TwentyThreeStarFanSlowsForSixtyFiveSecondsAndLocksTheSidesOtherPeacocks) {
  RongKhongTuocAttack* first = Con("x1", 23);
  RongKhongTuocAttack* second = Con("x2", 23);
  const std::vector<bool> want = SeedMixedFan(50);
  Fan(first);
  std::set<std::string> hit;
  for (int i = 0; i < 5; ++i) {
    if (want[i]) hit.insert(reds[i]->sceneObject()->parent()->name());
  }
  EXPECT_EQ(Slowed("65"), hit);
  SceneObject* icon = Icon(true, "iconKhongTuocXanh");
  ASSERT_NE(icon, nullptr);

  std::vector<float> hps;
  // HP and the number of slows are kept from before the second fan, since the first one has
  // already changed both.
  for (auto* r : reds) hps.push_back(r->hp);
  const std::size_t slows = SuKien("timelamcham").size();
  // Coarser steps of 0.1 s keep the long wait short. The icon must still be up here, or the locked
  // fan below would prove nothing.
  h.StepSeconds(64.9, 0.1f);
  ASSERT_TRUE(icon->activeSelf());
  Fan(second);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reds[i]->hp, hps[i]) << i;
  EXPECT_EQ(SuKien("timelamcham").size(), slows) << "the second peacock's fan does nothing";
  EXPECT_FALSE(second->battu);
  EXPECT_EQ(second->nameskillsd, "Attack_2") << "still armed: tried again at its next attack";

  h.StepSeconds(0.2, 0.1f);
  EXPECT_FALSE(icon->activeSelf());
  // Only the animation state is reset. Fan() would set nameskillsd again and hide whether the
  // locked attempt left the skill armed.
  second->stateAnimAttack = 0;
  // A fresh seed that surely hits someone; otherwise a fan without hits would look the same as a
  // locked one.
  SeedMixedFan(50);
  AttackEvent(second);
  EXPECT_GT(SuKien("timelamcham").size(), slows) << "the icon gone, the side fans again";
  EXPECT_TRUE(icon->activeSelf());
}

TEST_F(Peacock, ARedPeacockFansUnderTheRedIconAndABlueIconDoesNotLockIt) {
  RongKhongTuocAttack* blue = Con("x1", 10);
  SeedMixedFan(20);
  // Puts the blue icon up before the red peacock fans, which is the condition under test.
  Fan(blue);
  auto* red = Unit<RongKhongTuocAttack>(vc().TeamDo.Get(), "p2", 9, 1, true);
  red->saorong = 10;
  FighterDiChuan* target = Unit<FighterDiChuan>(vc().TeamXanh.Get(), "b1", -3);
  red->Target = target->sceneObject()->parent();
  const std::size_t slows = SuKien("timelamcham").size();
  // The blue peacock is spared, the unit behind it hit.
  engine::Random::InitState(SeedWhere([](engine::RandomGenerator& g) {
    return FanDraws(g, 20, 2) == std::vector<bool>{false, true};
  }));
  Fan(red);
  EXPECT_EQ(target->hp, 930);
  EXPECT_EQ(SuKien("timelamcham").size(), slows + 1);
  SceneObject* icon = Icon(false, "iconKhongTuocDo");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->activeSelf());
}

// 30 stars give chance 70 and 210 damage a blow, so with huthp at 50 a single stealing blow would
// visibly lift the 500 HP.
TEST_F(Peacock, TheFanNeverHealsThePeacockAndGivesTwoSecondsOfInvulnerability) {
  RongKhongTuocAttack* p = Con("x1", 30);
  p->huthp = 50;
  p->hp = 500;
  // A count in the middle of the cycle, so that its return to 0 comes from the fan.
  p->landanh = 4;
  SeedMixedFan(70);
  Fan(p);
  EXPECT_EQ(p->hp, 500) << "no life steal on the fan's blows";
  EXPECT_EQ(p->huthp, 50) << "restored after the fan";
  EXPECT_EQ(p->landanh, 0);
  EXPECT_TRUE(p->battu);
  h.StepSeconds(2.1);
  EXPECT_FALSE(p->battu);

  p->Target = reds[0]->sceneObject()->parent();
  const float before = reds[0]->hp;
  p->SkillMoveOk();
  // A normal hit takes 100, and half of it comes back: 500 + 50 = 550.
  EXPECT_EQ(reds[0]->hp, before - 100);
  EXPECT_EQ(p->hp, 550) << "a normal hit steals life as usual";
}

TEST_F(Peacock, TheThirdNormalHitGivesInvulnerabilityAndTheSixthArmsTheFan) {
  RongKhongTuocAttack* p = Con("x1", 10);
  p->maxStateAttack = 1;
  std::vector<bool> battu;
  for (int i = 1; i <= 5; ++i) {
    p->SkillMoveOk();
    battu.push_back(p->battu);
    // Lets the 2 s of invulnerability run out, so that the fourth reading shows the fourth hit and
    // not what is left of the third.
    if (i == 3) h.StepSeconds(2.1);
  }
  EXPECT_EQ(battu, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(reds[0]->hp, 500);
  EXPECT_EQ(p->nameskillsd, "Attack_1");
  p->ABSAnimatorAttack();
  EXPECT_EQ(p->animplay, "Attack_1");

  p->Target = vc().TruDo;  // a tower hit counts as well
  // Set away from 0 so that the reset by the sixth hit can be seen.
  p->stateAnimAttack = 1;
  p->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 7000);
  EXPECT_EQ(p->landanh, 0);
  EXPECT_EQ(p->stateAnimAttack, 0);
  EXPECT_EQ(p->nameskillsd, "Attack_2");
  p->ABSAnimatorAttack();
  EXPECT_EQ(p->animplay, "Attack_2") << "the next attack plays the fan";
  // At maxStateAttack the attack has no further stage to play, so the animator falls back to idle
  // even with the fan armed.
  p->stateAnimAttack = p->maxStateAttack;
  p->ABSAnimatorAttack();
  EXPECT_EQ(p->animplay, "Idlle");
}

TEST_F(Peacock, NormalAttackFiresTheFixedProjectileAndTheFansLaterEventDisarmsIt) {
  RongKhongTuocAttack* p = Con("x1", 10);
  AttackEvent(p);
  EXPECT_TRUE(p->skillObj[0]->activeSelf()) << "fixed firing on event 1";
  // Hidden by hand, so that finding it hidden after the fan means the fan didn't fire it.
  p->skillObj[0]->SetActive(false);
  Fan(p);
  EXPECT_FALSE(p->skillObj[0]->activeSelf()) << "the fan throws no projectile";
  EXPECT_EQ(p->nameskillsd, "Attack_2");
  // Fan() ran the first event with the state at 0; this one follows without a reset and so counts
  // as the second.
  AttackEvent(p);
  EXPECT_EQ(p->nameskillsd, "Attack_1") << "the fan animation's second event";
}

// One row of the star table: giay is the slow in seconds, tyLe the chance in percent for each
// unit.
struct StarCase {
  const char* name;
  int sao;
  float giay;
  int tyLe;
};
class FanByStars : public ::testing::TestWithParam<StarCase> {};

// QuatTheoSao is static and needs no unit, so this suite runs without the battle stage.
TEST_P(FanByStars, TakesTheRowOfItsStars) {
  const StarCase& c = GetParam();
  const auto q = RongKhongTuocAttack::QuatTheoSao(static_cast<std::uint8_t>(c.sao));
  EXPECT_EQ(q.giay, c.giay);
  EXPECT_EQ(q.tyLe, c.tyLe);
}

// The rows sit on both sides of each limit: 15/16, 20/21, 25/26 and 29/30. The chance rises with
// the stars but the time does not: 25 stars slow for 65 s, 26 for 7 s.
INSTANTIATE_TEST_SUITE_P(
    Table, FanByStars,
    ::testing::Values(StarCase{"Sao15", 15, 4, 20}, StarCase{"Sao16", 16, 5, 30},
                      StarCase{"Sao20", 20, 5, 30}, StarCase{"Sao21", 21, 65, 50},
                      StarCase{"Sao25", 25, 65, 50}, StarCase{"Sao26", 26, 7, 60},
                      StarCase{"Sao29", 29, 7, 60}, StarCase{"Sao30", 30, 8, 70}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
