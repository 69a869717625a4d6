// A whole battle of the standard fixture kinds, headless: 30 walkers and
// fliers a side from the countdown until a tower falls, and the same seed
// giving the same end in a fresh harness.

#include <gtest/gtest.h>

#include "tests/game/battle/BattleStage.h"

namespace game::battletest {
namespace {

StandardBattle::Ketqua RunBattle(unsigned seed) {
  BattleWorld w;
  StandardBattle battle(w.h, *w.world);
  return battle.Run(seed, 30, 180);
}

TEST(StandardBattle, ASeededBattleRunsFromTheCountdownToATowersFallAndEndsAlikeTwice) {
  const auto first = RunBattle(7);
  EXPECT_FALSE(first.tower.empty()) << "no tower fell in " << first.battleSeconds << " s";
  EXPECT_GT(first.physicsStep, 0);
  EXPECT_FALSE(first.survivors.empty());
  for (const auto& [name, hp] : first.survivors) EXPECT_GT(hp, 0) << name;
  const auto second = RunBattle(7);
  EXPECT_EQ(second.tower, first.tower);
  EXPECT_EQ(second.physicsStep, first.physicsStep);
  EXPECT_EQ(second.survivors, first.survivors);
}

}  // namespace
}  // namespace game::battletest
