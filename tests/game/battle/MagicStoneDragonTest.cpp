// The three magic-stone dragons and their skill object: the area, night,
// knock-back and slow, the third kind's rhythm, towers, and the skill
// object that lands the blow as it is shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/PVEManager.h"
#include "game/battle/RongMaThachAttack.h"
#include "game/battle/SkillRongMaThach.h"
#include "game/shell/CrGame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/AssetBattleFixture.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Base of the fixtures that build their dragons by hand. Cases about the blow itself call
// SkillMoveOk directly; cases about the skill object go through AttackEvent or show the object.
class MagicStone : public AttackerTest {
 protected:
  // Red units of 100000 HP and speed 2 at the given x, in child order.
  std::vector<FighterDiChuan*> Reds(const std::vector<float>& xs) {
    // The qualified name reaches the base's function; without it this method would call itself
    // without end.
    std::vector<FighterDiChuan*> reds = AttackerTest::Reds(xs);
    // Both speeds are set, so a slow with divisor 2 reads as 1 and its end brings the unit back to
    // 2.
    for (FighterDiChuan* d : reds) d->maxspeed = d->speed = 2;
    return reds;
  }
  // The fighter component sits on a child object, so the place on the field is that of its parent.
  static float X(const DragonPVEController* f) { return f->sceneObject()->parent()->position().x; }
};

TEST_F(MagicStone, OfTwelveUnitsWithinSixOfTheFrontTheTenNearestAreStruck) {
  auto* m = Blue<RongMaThach1Attack>();
  std::vector<float> xs;
  // Units stand from 3 to 8.5 in steps of 0.5, the last one 5.5 behind the first and so within the
  // reach of 6. The two at 8 and 8.5 are spared by the count of ten, not by their distance.
  for (int i = 0; i < 12; ++i) xs.push_back(3 + 0.5f * static_cast<float>(i));
  std::vector<FighterDiChuan*> reds = Reds(xs);
  AimAtFront(m);
  m->SkillMoveOk();
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(Lost(reds[i]), i < 10 ? 100 : 0) << i;
}

struct NightCase {
  const char* name;
  const char* ngayDem;
  float chimang;
  // With a critical the two differ: a chance of 100 still gives one critical blow, and it falls on
  // the first unit.
  float first, others;  // lost by the first unit in the list and the others
};
class MagicStoneNight : public MagicStone, public ::testing::WithParamInterface<NightCase> {};

TEST_P(MagicStoneNight, AFirstKindDragonStrikesHalfAgainAsHardAtNight) {
  const NightCase& c = GetParam();
  game->NgayDem = c.ngayDem;
  auto* m = Blue<RongMaThach1Attack>();
  m->dame = 1000;
  m->chimang = c.chimang;
  std::vector<FighterDiChuan*> reds = Reds({3, 4, 5});
  AimAtFront(m);
  m->SkillMoveOk();
  EXPECT_FLOAT_EQ(Lost(reds[0]), c.first);
  EXPECT_FLOAT_EQ(Lost(reds[1]), c.others);
  EXPECT_FLOAT_EQ(Lost(reds[2]), c.others);
}

// Night turns 1000 into 1500. The critical adds a blow of 5 x 1500 = 7500 to the ordinary 1500, so
// the first unit loses 9000 while the others lose 1500.
INSTANTIATE_TEST_SUITE_P(Table, MagicStoneNight,
                         ::testing::Values(NightCase{"Day", "Ngay", 0, 1000, 1000},
                                           NightCase{"Night", "Dem", 0, 1500, 1500},
                                           NightCase{"Night_critical", "Dem", 100, 7500 + 1500,
                                                     1500}),
                         ::testsupport::CaseName{});

struct KindCase {
  const char* name;
  // A plain function pointer lets a run-time table choose the dragon's class, which Blue takes as
  // a template argument.
  DragonPVEController* (*make)(MagicStone&);
  bool slows;
};
class MagicStoneKinds : public MagicStone, public ::testing::WithParamInterface<KindCase> {
 public:
  template <class K>
  static DragonPVEController* Make(MagicStone& t) {
    // The downcast holds because the test body passes its own *this; any other MagicStone handed
    // in here would be undefined behaviour.
    return static_cast<MagicStoneKinds&>(t).Blue<K>();
  }
};

TEST_P(MagicStoneKinds, EveryStruckUnitIsKnockedBackAndTheLaterKindsSlowItForThreeSeconds) {
  const KindCase& c = GetParam();
  DragonPVEController* m = c.make(*this);
  std::vector<FighterDiChuan*> reds = Reds({3, 4});
  AimAtFront(m);
  m->SkillMoveOk();
  for (int i = 0; i < 2; ++i) {
    // The distance is left open: any place behind the unit's start at 3 or 4 counts as a
    // knock-back.
    EXPECT_GT(X(reds[i]), 3.0f + static_cast<float>(i)) << i << ": knocked back";
    EXPECT_FLOAT_EQ(reds[i]->speed, c.slows ? 1 : 2) << i;
  }
  // One divisor is recorded per slowed unit, so two units give two entries, and the first kind
  // gives none.
  EXPECT_EQ(SuKien("chialamcham").size(), c.slows ? 2u : 0u);
  if (c.slows) EXPECT_EQ(SuKien("chialamcham")[0].second, "2");
  EXPECT_TRUE(SuKien("hieuunglamcham").empty()) << "a slow without an effect";
  // Just past the three seconds, so the slow has ended. For the first kind the check below shows a
  // speed that stayed at 2.
  h.StepSeconds(3.1);
  for (FighterDiChuan* d : reds) EXPECT_FLOAT_EQ(d->speed, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MagicStoneKinds,
    ::testing::Values(KindCase{"First", &MagicStoneKinds::Make<RongMaThach1Attack>, false},
                      KindCase{"Second", &MagicStoneKinds::Make<RongMaThach2Attack>, true},
                      KindCase{"Third", &MagicStoneKinds::Make<RongMaThach3Attack>, true}),
    ::testsupport::CaseName{});

TEST_F(MagicStone, TheThirdKindIsFiveFoldOnBlowsFourNineAndFourteen) {
  auto* m = Blue<RongMaThach3Attack>();
  std::vector<FighterDiChuan*> reds = Reds({3});
  AimAtFront(m);
  std::vector<int> fiveFold;
  for (int i = 1; i <= 15; ++i) {
    // Damage adds up over the blows, so each one is measured from the HP just before it. Twelve
    // plain and three five-fold blows cost 2700 of the 100000 HP, and the unit outlives the run.
    const float before = reds[0]->hp;
    m->SkillMoveOk();
    // Five times the dame of 100. Whole numbers of this size are exact in a float, so comparing
    // with == is sound.
    if (before - reds[0]->hp == 500) fiveFold.push_back(i);
    h.StepSeconds(1.6);  // the knock-back pause is over
  }
  EXPECT_EQ(fiveFold, (std::vector<int>{4, 9, 14}));
}

TEST_F(MagicStone, ATowerAloneCostsThreeThousandWithoutFactorsAndTheRhythmStillSteps) {
  game->NgayDem = "Dem";
  auto* m = Blue<RongMaThach3Attack>();
  // The counter starts at 4 and must wrap to 0 in this blow, which shows that a blow on a tower
  // steps it as well.
  m->danh = 4;
  AimAtFront(m);
  ASSERT_EQ(m->Target.Get(), vc().TruDo.Get()) << "no red unit: the tower is the front";
  m->SkillMoveOk();
  EXPECT_EQ(RedTower().Hp[2], 10000 - 3000);
  EXPECT_EQ(m->danh, 0);
}

// ---- the skill object -----------------------------------------------------------

class MagicStoneSkill : public MagicStone {
 protected:
  // A blue first-kind dragon at x -2 with two SkillRongMaThach objects,
  // object 0 landing its blow.
  RongMaThach1Attack* Con() {
    // Two skill objects are asked for, so that a second firing finds another one while the first
    // is still shown.
    auto* m = Blue<RongMaThach1Attack>(2, true);
    // Away from the origin, so an object left at a default place cannot pass for one standing at
    // its dragon.
    m->sceneObject()->parent()->SetPosition({-2, 1, 0});
    for (auto& s : m->skillObj) s->AddComponent<SkillRongMaThach>();
    // The callback lives on the skill object and could be called after the dragon is gone. A Ref
    // turns empty when its target is destroyed, which the test inside the callback relies on; a
    // raw pointer would dangle.
    engine::Ref<RongMaThach1Attack> self(m);
    // Object 0 alone gets the callback. Object 1 has nothing to call when it is shown, and a later
    // case counts on that.
    Skill(m, 0)->skillmoveok.emplace_back([self] {
      if (self) self->SkillMoveOk();
    });
    return m;
  }
  static SkillRongMaThach* Skill(DragonPVEController* m, int i) {
    return m->skillObj[static_cast<size_t>(i)]->GetComponent<SkillRongMaThach>();
  }
};

TEST_F(MagicStoneSkill, ShownWithoutATargetItHidesAndLandsNothing) {
  RongMaThach1Attack* m = Con();
  std::vector<FighterDiChuan*> reds = Reds({3});
  // Showing the object runs its logic within this call: with no target it has hidden itself again
  // before the next line, without a frame step.
  m->skillObj[0]->SetActive(true);
  EXPECT_FALSE(m->skillObj[0]->activeSelf());
  EXPECT_FLOAT_EQ(Lost(reds[0]), 0);
}

TEST_F(MagicStoneSkill, ShownWithATargetItStandsAtItsDragonLandsAtOnceAndHidesOnItsEvent) {
  RongMaThach1Attack* m = Con();
  std::vector<FighterDiChuan*> reds = Reds({3});
  AimAtFront(m);
  AttackEvent(m);
  SceneObject* s = m->skillObj[0].Get();
  ASSERT_TRUE(s->activeSelf());
  // No step has run since the attack event, so the placing, the blow and the record all happen
  // inside that one call.
  EXPECT_EQ(s->position(), m->sceneObject()->position());
  EXPECT_FLOAT_EQ(Lost(reds[0]), 100);
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}}));
  h.Step();
  EXPECT_TRUE(s->activeSelf()) << "shown until its animation's event";
  // Called by hand in place of the animation's event, since time alone has not hidden the object.
  Skill(m, 0)->UpdateAnimationSkill();
  EXPECT_FALSE(s->activeSelf());
}

TEST_F(MagicStoneSkill, WhileObjectZeroIsShownTheNextFiringUsesObjectOneWhichLandsNoBlow) {
  RongMaThach1Attack* m = Con();
  std::vector<FighterDiChuan*> reds = Reds({3});
  AimAtFront(m);
  AttackEvent(m);
  // Brings the dragon back to idle between the two firings. Object 0 got no animation event, so it
  // is still shown and the second firing has to pass it over.
  m->UpdateAnimIdle();
  AttackEvent(m);
  EXPECT_TRUE(m->skillObj[1]->activeSelf());
  EXPECT_EQ(SuKien("skill"), (SuKienGhi{{"x1", "0"}, {"x1", "1"}}));
  EXPECT_FLOAT_EQ(Lost(reds[0]), 100) << "object 1 landed nothing";
}

TEST_F(MagicStoneSkill, ABlueDragonsObjectIsMirroredOnceWhenItFirstStarts) {
  RongMaThach1Attack* m = Con();
  Reds({3});
  AimAtFront(m);
  SceneObject* s = m->skillObj[0].Get();
  // Taken before the first showing, while the object still has its unmirrored scale.
  const float sx = s->localScale().x;
  // The second round is the telling one: mirroring at every showing would turn the scale back to
  // sx.
  for (int i = 0; i < 2; ++i) {
    s->SetActive(true);
    h.Step();
    Skill(m, 0)->UpdateAnimationSkill();
    EXPECT_FLOAT_EQ(s->localScale().x, -sx) << i;
  }
}

// ---- the game's templates --------------------------------------------------------

template <class K>
bool La(const DragonPVEController* f) {
  // Matches K and classes derived from it, and yields false for a null fighter.
  return dynamic_cast<const K*>(f) != nullptr;
}

struct TemplateCase {
  // Also used as the kind of the replay record, so it must stay the exact name of a dragon kind.
  const char* name;
  bool (*la)(const DragonPVEController*);
};
class MagicStoneTemplates : public AssetBattle,
                            public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(MagicStoneTemplates, SpawnAFighterWhoseSkillObjectLandsItsBlowAndHidesOnItsAnimation) {
  const TemplateCase& c = GetParam();
  Rec r;
  r.kind = c.name;
  // Spawned through a base type, so that the check of the concrete class below has something to
  // decide.
  auto* m = Spawn<DraChuan>(r);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(c.la(m));
  auto* anim = m->sceneObject()->parent()->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  for (const char* s : {"Spawn", "Walking", "Attack", "Flying"})
    EXPECT_TRUE(anim->HasState(s)) << s;
  StepFor(0.6);  // the spawn end binds object 0
  ASSERT_EQ(m->skillObj.size(), 2u);
  for (const auto& s : m->skillObj) ASSERT_NE(s->GetComponent<SkillRongMaThach>(), nullptr);
  // Out of reach: the dragon stands in "Walking" and fires only when told.
  FighterDiChuan* d = Red("d1", m->sceneObject()->parent()->position().x + 20);
  // Enough HP to outlive the blow, so the exact loss of 100 can be read afterwards.
  d->hp = d->Maxhp = 100000;
  vc().SetMucTieuTeamXanh();
  StepFor(0.1);
  ASSERT_EQ(m->Target.Get(), d->sceneObject()->parent());
  AttackEvent(m);
  ASSERT_TRUE(m->skillObj[0]->activeSelf());
  EXPECT_FLOAT_EQ(d->hp, 100000 - 100);
  // Nothing calls UpdateAnimationSkill here: the template's own animation has to raise the event
  // within this time.
  StepFor(0.7);
  EXPECT_FALSE(m->skillObj[0]->activeSelf()) << "its animation hid it";
}

INSTANTIATE_TEST_SUITE_P(Table, MagicStoneTemplates,
                         ::testing::Values(TemplateCase{"RongMaThach1", &La<RongMaThach1Attack>},
                                           TemplateCase{"RongMaThach2", &La<RongMaThach2Attack>},
                                           TemplateCase{"RongMaThach3", &La<RongMaThach3Attack>}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
