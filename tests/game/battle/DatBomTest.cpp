// The placed bomb: its damage and square reach by level, the three
// explosion pictures, the playback speed, replays, its placement by the
// team skill and its removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/battle/DatBom.h"
#include "game/battle/ReplayData.h"
#include "tests/CaseName.h"
#include "tests/game/battle/TeamSkillFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Places bombs among units at known positions and checks who is hurt, when, and which pictures
// appear. Place builds a bomb from its template against the red root, while the last test lets the
// team skill create one under the tower. The explosion comes 2.9 s after the start at normal
// speed, so a run of 3 s covers it, and the bomb stays for another 2 s, during which its pictures
// can be read.
class Bomb : public TeamSkillTest {
 protected:
  // A bomb of level at (0, 0) hurting the red side.
  engine::Ref<SceneObject> Place(float level) {
    auto t = engine::Resources::Load<engine::Template>("GameData/Skill/SkillDatBom");
    EXPECT_TRUE(t);
    SceneObject* bom = engine::Instantiate(*t, engine::Vec3{0, 0, 0});
    auto* d = bom->GetComponent<DatBom>();
    d->level = level;
    d->Team = vc().TeamDo;
    // Level and Team are filled in before activation, so that the bomb has both when it starts.
    bom->SetActive(true);
    return engine::Ref<SceneObject>(bom);
  }
  static int PicturesShown(const SceneObject* bom) {
    int n = 0;
    for (int i = 0; i < bom->ChildCount(); ++i) n += bom->Child(i)->activeSelf() ? 1 : 0;
    return n;
  }
};

struct ReachCase {
  const char* name;
  float level;
  float damage;
  float reach;
};
class BombReach : public Bomb, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BombReach, HurtsEveryUnitWithinTheSquareReachAndNoOther) {
  const ReachCase& c = GetParam();
  EXPECT_FLOAT_EQ(DatBom::SatThuong(c.level), c.damage);
  EXPECT_FLOAT_EQ(DatBom::TamNo(c.level), c.reach);
  const float in = c.reach - 0.01f, out = c.reach + 0.05f;
  // The corner unit sits inside the reach on both axes but outside a circle: at level 1 it is at
  // (1.19, -1.19), about 1.68 away with a reach of 1.2.
  FighterTest* corner = Unit(false, "corner", in, -in);
  FighterTest* farX = Unit(false, "farX", out, 0);
  FighterTest* farY = Unit(false, "farY", 0, -out);
  FighterTest* blue = Unit(true, "blue", 0, 0);
  // The level 5 damage of 2750 exceeds the usual 2000 HP, so more HP keeps the units alive to be
  // measured.
  for (FighterTest* f : {corner, farX, farY, blue}) f->hp = f->Maxhp = 5000;
  Place(c.level);
  h.StepSeconds(3.0, 0.02f);
  EXPECT_FLOAT_EQ(corner->hp, 5000 - c.damage);
  EXPECT_FLOAT_EQ(farX->hp, 5000);
  EXPECT_FLOAT_EQ(farY->hp, 5000);
  EXPECT_FLOAT_EQ(blue->hp, 5000) << "only the bomb's own team root is hurt";
}

// Both rows fit a damage of 250 + 500 * level and a reach of 1 + 0.2 * level.
INSTANTIATE_TEST_SUITE_P(Table, BombReach,
                         ::testing::Values(ReachCase{"Level1", 1, 750, 1.2f},
                                           ReachCase{"Level5", 5, 2750, 2.0f}),
                         ::testsupport::CaseName{});

TEST_F(Bomb, FiveUnitsInReachAreAllHurtAndOnlyThreePicturesShow) {
  std::vector<FighterTest*> units;
  // The units stand at x from 0 to 0.8, all within the level 1 reach of 1.2.
  for (int i = 0; i < 5; ++i) units.push_back(Unit(false, "d" + std::to_string(i), 0.2f * i, 0));
  engine::Ref<SceneObject> bom = Place(1);
  ASSERT_GE(bom->ChildCount(), 3);
  h.StepSeconds(3.0, 0.02f);
  for (FighterTest* f : units) EXPECT_FLOAT_EQ(f->hp, 2000 - 750) << f->idrong;
  EXPECT_EQ(PicturesShown(bom.Get()), 3);
  // Picture k belongs to unit k and may be offset from it: up to 1 to the left and up to 0.5 up or
  // down.
  for (int k = 0; k < 3; ++k) {
    const engine::Vec3 p = bom->Child(k)->position();
    const float ux = 0.2f * k;
    EXPECT_TRUE(p.x >= ux - 1 - 1e-4f && p.x <= ux + 1e-4f) << "picture " << k << " x " << p.x;
    EXPECT_LE(std::abs(p.y), 0.5f + 1e-4f);
  }
}

// The delay is 2.9 / 2 = 1.45 s. The probes fall at 1.41 and 1.49 s, and the fine 0.01 s steps
// keep rounding to whole frames within that margin.
TEST_F(Bomb, AtPlaybackSpeedTwoItExplodesAfterOnePointFourFiveSeconds) {
  ReplayData::speedReplay = 2;
  FighterTest* f = Unit(false, "d1");
  Place(1);
  h.Step(0.01f);  // the bomb starts
  h.StepSeconds(1.40, 0.01f);
  EXPECT_FLOAT_EQ(f->hp, 2000);
  h.StepSeconds(0.08, 0.01f);
  EXPECT_FLOAT_EQ(f->hp, 1250);
}

TEST_F(Bomb, DuringPlaybackItExplodesWithItsPicturesButNoDamage) {
  ReplayData::Replay = true;
  FighterTest* f = Unit(false, "d1");
  engine::Ref<SceneObject> bom = Place(1);
  h.StepSeconds(3.0, 0.02f);
  EXPECT_EQ(PicturesShown(bom.Get()), 1);
  EXPECT_FLOAT_EQ(f->hp, 2000);
}

// The bomb goes to the child at half the root's child count: 4 / 2 = 2, counting from 0 with the
// tower first. Its world z must be 0 although its parent tower stands at 90.
TEST_F(Bomb, TheSkillPlacesItUnderTheRedTowerAtTheMiddleUnitAndItGoesTwoSecondsAfter) {
  Unit(false, "d1", 3, 1);
  Unit(false, "d2", 5, -1.5f);
  Unit(false, "d3", 7, 2);
  vc().TruDo->SetPosition({10, 0, 90});
  vc().HieuUngSkill("SkillDatBom", 42, 5, false, "TeamDo");
  SceneObject* tower = vc().TruDo.Get();
  engine::Ref<SceneObject> bom;
  int bombs = 0;
  for (int i = 0; i < tower->ChildCount(); ++i) {
    if (tower->Child(i)->GetComponent<DatBom>()) {
      bom = tower->Child(i);
      ++bombs;
    }
  }
  ASSERT_EQ(bombs, 1);
  auto* d = bom->GetComponent<DatBom>();
  EXPECT_EQ(d->Team.Get(), vc().TeamDo.Get());
  EXPECT_FLOAT_EQ(d->dame, 42);
  EXPECT_FLOAT_EQ(d->level, 5);
  EXPECT_TRUE(bom->activeSelf());
  // 4 children (tower and three units): child 2, unit "d2".
  const engine::Vec3 p = bom->position();
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, -1.5f);
  EXPECT_FLOAT_EQ(p.z, 0);
  // The explosion at 2.9 s plus 2 s gives a removal at 4.9 s, probed at 4.8 and 5.0 s.
  h.StepSeconds(2.9 + 1.9, 0.02f);
  EXPECT_TRUE(bom) << "kept 2 s after the explosion";
  h.StepSeconds(0.2, 0.02f);
  EXPECT_FALSE(bom);
}

}  // namespace
}  // namespace game::battletest
