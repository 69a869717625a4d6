// A home island with 50 dragons, walkers and flyers, for a minute of game
// time: nobody leaves the island's bounds.

#include "tests/game/island/IslandFixture.h"

namespace game::islandtest {
namespace {

class IslandSoakTest : public IslandTest {};

TEST_F(IslandSoakTest, FiftyDragonsStayWithinBoundsForAMinute) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_NE(Spawn(Record("r" + std::to_string(i), i % 3 == 0 ? "RongGio" : "RongDat")), nullptr);
  }
  const engine::Vec3 p = rongDao->position();
  int flights = 0;
  for (int second = 0; second < 60; ++second) {
    h.StepSeconds(1);
    for (int i = 3; i < rongDao->ChildCount(); ++i) {
      const engine::Vec3 q = rongDao->Child(i)->position();
      ASSERT_GE(q.x, p.x - 8 - 1e-4f) << rongDao->Child(i)->name() << " at " << second;
      ASSERT_LE(q.x, p.x + 8 + 1e-4f);
      ASSERT_GE(q.y, p.y - 4 - 1e-4f);
      ASSERT_LE(q.y, p.y + 5 + 1e-4f);
      if (auto* f = rongDao->Child(i)->GetComponent<DragonFlyIsland>(); f && f->Fly) ++flights;
    }
  }
  EXPECT_EQ(rongDao->ChildCount(), 53);
  EXPECT_GT(flights, 0);
}

}  // namespace
}  // namespace game::islandtest
