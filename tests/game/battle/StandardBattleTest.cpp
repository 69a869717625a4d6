// A whole battle of the standard fixture kinds, headless: 30 walkers and
// fliers a side from the countdown until a tower falls, and the same seed
// giving the same end in a fresh harness.

#include <gtest/gtest.h>

#include <string>

#include "game/battle/ReplayData.h"
#include "tests/game/battle/BattleStage.h"

namespace game::battletest {
namespace {

// Builds its own world and battle on each call, so comparing two results of one seed also shows
// that nothing of the first run carries over into the second.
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

struct AtRate {
  StandardBattle::Ketqua end;
  std::string record;
};

// Drives the battle step by step instead of through Run: the frame rate is set before Open, and
// the recorder is switched on and reset before the first spawn, so the two records compared cover
// the same stretch of the fight.
AtRate RunRecorded(float fps) {
  BattleWorld w;
  StandardBattle battle(w.h, *w.world);
  battle.fps = fps;
  battle.Open(7);
  ReplayData::Record = true;
  ReplayData::ResetReplayData();
  battle.SpawnInStep(10, 4.6f);
  while (battle.Step(180)) {
  }
  return {battle.Result(), ReplayData::RecordText()};
}

TEST(StandardBattle, TheSameSeededBattlePlaysAlikeAt25_60And144FramesASecond) {
  const AtRate at60 = RunRecorded(60);
  // The 60-frame run is the yardstick. Without a fallen tower the comparisons below would only
  // match two unfinished battles, so the test stops here.
  ASSERT_FALSE(at60.end.tower.empty());
  for (float fps : {25.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const AtRate other = RunRecorded(fps);
    EXPECT_EQ(other.end.tower, at60.end.tower) << "the same winner";
    EXPECT_EQ(other.end.physicsStep, at60.end.physicsStep) << "the tower falls in the same step";
    EXPECT_EQ(other.end.survivors, at60.end.survivors);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both whole records.
    EXPECT_TRUE(other.record == at60.record) << "the same record, blows on the towers included";
  }
}

}  // namespace
}  // namespace game::battletest
