// The sheep spell (BienCuu) on walking, flying and monster units, and the
// statistics store.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BienCuu.h"
#include "game/battle/ThongKeDame.h"
#include "tests/CaseName.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Casts the sheep spell on a blue fighter through BienCuuABS, steps the battle clock and compares
// the fighter's stats, body, shadow and animator with the values the spell should set and later
// give back. The spell hangs under the unit while it runs and removes itself at the end, so its
// object is held by a Ref before time moves on. The second half drives the statistics store:
// SetEnableThongKe derives the Set flag from the battle mode, and AddThongKe writes to the Data
// map while that flag is up. Set and Data are static, so a case that depends on them sets them up
// first.
class Sheep : public BattleTest {
 protected:
  Sheep() { vc().TruXanh->SetPosition({-10, 0, 90}); }
  // A blue fighter of dame 800, reach 6 and base speed 2 at height y.
  FighterTest* Fighter(float y) {
    FighterTest* f = SpawnUnit(vc().TeamXanh.Get(), "xanh1");
    // These start values differ from what the spell sets (dame 1, tamdanhxa 2, maxspeed 0.3), so
    // both the weakening and the restoring show in a comparison.
    f->dame = 800;
    f->tamdanhxa = 6;
    f->speed = f->maxspeed = 2;
    Unit(f)->SetPosition({0, y, 90});
    return f;
  }
  // The controller sits on an object below the unit, so position, tag and the spell's object are
  // reached through the parent.
  static SceneObject* Unit(DragonPVEController* f) { return f->sceneObject()->parent(); }
  static SceneObject* Body(DragonPVEController* f) { return Unit(f)->Child(0); }
  // Returns null when no child named BienCuu hangs under the unit, which lets a case assert the
  // cast before it uses the component.
  static BienCuu* Spell(DragonPVEController* f) {
    SceneObject* o = Unit(f)->FindChild("BienCuu");
    return o ? o->GetComponent<BienCuu>() : nullptr;
  }
};

TEST_F(Sheep, AWalkerIsWeakenedForItsTimeAndRestoredAfterThePuffs) {
  FighterTest* f = Fighter(-2);
  f->BienCuuABS(4);
  BienCuu* spell = Spell(f);
  ASSERT_NE(spell, nullptr);
  // The Ref turns false once the object is destroyed. The raw pointers puff and sheep point into
  // it, so they are read only before the last step.
  engine::Ref<SceneObject> obj = spell->sceneObject();
  SceneObject* puff = obj->Child(0);
  SceneObject* sheep = obj->Child(1);
  EXPECT_GT(sheep->localScale().x, 0) << "a blue sheep faces right";
  h.Step();
  EXPECT_FALSE(spell->rongbay);
  EXPECT_EQ(f->dame, 1);
  EXPECT_EQ(f->tamdanhxa, 2);
  EXPECT_FLOAT_EQ(f->maxspeed, 0.3f);
  EXPECT_EQ(f->speed, 2) << "the spell itself leaves the current speed";
  EXPECT_FALSE(Body(f)->activeSelf());
  EXPECT_TRUE(puff->activeSelf());
  EXPECT_FALSE(sheep->activeSelf());
  // The 5.2 s of the spell are the 4 s asked for plus 1.2 s for the two puffs. The steps of 0.65,
  // 4 and 0.65 s stop just behind each change of picture.
  h.StepSeconds(0.65);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_TRUE(sheep->activeSelf());
  h.StepSeconds(4);
  EXPECT_TRUE(puff->activeSelf());
  EXPECT_FALSE(sheep->activeSelf());
  // The closing puff still belongs to the weakened time; the stats return when the spell ends.
  EXPECT_EQ(f->dame, 1);
  h.StepSeconds(0.65);
  EXPECT_FALSE(obj) << "gone after 5.2 s";
  EXPECT_EQ(f->dame, 800);
  EXPECT_EQ(f->tamdanhxa, 6);
  EXPECT_EQ(f->speed, 2);
  EXPECT_EQ(f->maxspeed, 2);
  EXPECT_TRUE(Body(f)->activeSelf());
}

TEST_F(Sheep, ASlowDuringTheSpellWalksAtTheSheepsPace) {
  FighterTest* f = Fighter(-2);
  f->BienCuuABS(4);
  h.Step();
  f->LamChamABS(dataLamCham(1, "", 2, "0"));
  // The speed was still 2 after the cast. The slow brings it to the weakened maxspeed, not to half
  // of 2 (1) or half of 0.3 (0.15).
  EXPECT_FLOAT_EQ(f->speed, 0.3f);
}

TEST_F(Sheep, TheWalkingParameterFollowsTheFightersStateAndDrivesTheSheep) {
  FighterTest* f = Fighter(-2);
  f->BienCuuABS(4);
  BienCuu* spell = Spell(f);
  // Goes past the opening puff, so that the sheep is active and its animator can run.
  h.StepSeconds(0.7);
  f->actionUpdate.clear();  // no walk step: the test sets the fighter's state
  engine::Animator* anim = spell->animcuu.Get();
  ASSERT_NE(anim, nullptr);
  f->animplay = "Walking";
  h.Step();
  EXPECT_FALSE(anim->GetBool("dichuyen")) << "without a target nothing is set";
  f->Target = vc().TruDo.Get();
  h.Step();
  EXPECT_TRUE(anim->GetBool("dichuyen"));
  // The state name is read one step after the parameter, which leaves the animator a frame to make
  // the transition.
  h.Step();
  EXPECT_EQ(anim->GetCurrentStateInfo().name, "CuuDi");
  f->animplay = "Attack";
  h.StepFrames(2);
  EXPECT_FALSE(anim->GetBool("dichuyen"));
  EXPECT_EQ(anim->GetCurrentStateInfo().name, "CuuDung");
  f->animplay = "Flying";
  h.Step();
  EXPECT_TRUE(anim->GetBool("dichuyen"));
}

TEST_F(Sheep, AFlierSinksToItsShadowAndClimbsBackAtTenUnitsASecond) {
  FighterTest* f = Fighter(1);
  SceneObject* shadow = Body(f)->FindChild("bong");
  // With the fighter at y 1 this puts the shadow at world y -2, the height the fighter has to sink
  // to.
  shadow->SetLocalPosition({0, -3, 0});
  engine::Ref<SceneObject> bong = shadow;
  f->BienCuuABS(1);
  BienCuu* spell = Spell(f);
  engine::Ref<SceneObject> obj = spell->sceneObject();
  h.Step();
  EXPECT_TRUE(spell->rongbay);
  EXPECT_FLOAT_EQ(spell->vecy, 1);
  EXPECT_EQ(bong->parent(), stageObj) << "the shadow stays on the ground";
  h.StepSeconds(0.3);
  EXPECT_NEAR(Unit(f)->position().y, -2, 1e-4) << "at the shadow within 0.3 s";
  // Moves x alone and keeps the height reached, so that the sinking is not disturbed.
  Unit(f)->SetPosition({3, Unit(f)->position().y, 90});
  h.Step();
  EXPECT_FLOAT_EQ(bong->position().x, 3) << "the shadow follows the fighter's x";
  EXPECT_FLOAT_EQ(bong->position().y, -2);

  h.StepSeconds(1.92);  // puff, sheep, puff: 2.2 s in all
  ASSERT_TRUE(spell->bayve);
  EXPECT_EQ(f->dame, 800);
  EXPECT_EQ(f->tamdanhxa, 6) << "restored while flying back";
  // The climb began some frames ago, so the speed is measured from here: 0.1 s at 10 units a
  // second gives 1, and the tolerance allows for whole frames.
  const float y0 = Unit(f)->position().y;
  ASSERT_LT(y0, -1);
  h.StepSeconds(0.1);
  EXPECT_NEAR(Unit(f)->position().y - y0, 1, 0.2f) << "10 units per second";
  // The climb from -2 to 1 is 3 units and takes 0.3 s, so 0.4 s in all is past its end.
  h.StepSeconds(0.3);
  EXPECT_FALSE(obj) << "removed once back at its height";
  EXPECT_NEAR(Unit(f)->position().y, 1, 0.1f);
  EXPECT_EQ(bong->parent(), Body(f)) << "the shadow is back under the body";
}

TEST_F(Sheep, AMonstersSpriteIsSwitchedOffInsteadOfItsBody) {
  FighterTest* f = Fighter(-2);
  Unit(f)->SetTag("quai");
  auto* sprite = Unit(f)->AddComponent<engine::SpriteRenderer>();
  f->BienCuuABS(1);
  h.Step();
  EXPECT_FALSE(sprite->enabled());
  EXPECT_TRUE(Body(f)->activeSelf());
  h.StepSeconds(2.3);
  EXPECT_TRUE(sprite->enabled());
}

TEST_F(Sheep, TheCastIsRecordedWhileABattleIsRecorded) {
  ReplayData::Record = true;
  FighterTest* f = Fighter(-2);
  battletest::MoBuoc("xanh1");
  f->BienCuuABS(2.5f);
  // The duration is recorded as text next to the fighter's name.
  EXPECT_EQ(battletest::SuKien("BienCuu"), (battletest::SuKienGhi{{"xanh1", "2.5"}}));
}

// ---- statistics ----------------------------------------------------------------

struct ModeCase {
  const char* name;
  CheDoDau mode;
  // The value expected in ThongKeDame::Set for this mode.
  bool gathers;
};
class StatsMode : public BattleTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StatsMode, GatheredOutsideReplaysTheOnlineAndTheTrialArena) {
  vc().chedodau = GetParam().mode;
  ThongKeDame::SetEnableThongKe();
  EXPECT_EQ(ThongKeDame::Set, GetParam().gathers);
  // The brackets create the side and the kind. AddThongKe drops amounts without them, and the
  // gathering modes would then count 0 as well.
  ThongKeDame::Data["TeamXanh"]["RongLua"];
  ThongKeDame::AddThongKe({"TeamXanh", "RongLua", "b1", 5, ThongKeDame::EType::dame});
  EXPECT_EQ(ThongKeDame::Data["TeamXanh"]["RongLua"].count("b1"), GetParam().gathers ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, StatsMode,
                         ::testing::Values(ModeCase{"VienChinh", CheDoDau::VienChinh, true},
                                           ModeCase{"Solo", CheDoDau::solo, true},
                                           ModeCase{"Replay", CheDoDau::Replay, false},
                                           ModeCase{"Online", CheDoDau::Online, false},
                                           ModeCase{"ThuThach", CheDoDau::ThuThach, false}),
                         ::testsupport::CaseName{});

TEST(ThongKeDameTest, AmountsAddUpAsTextAndUnknownKindsAreDropped) {
  // Store and flag are static and may hold what an earlier case left, so both are set here.
  ThongKeDame::ResetThongKe();
  ThongKeDame::Set = true;
  ThongKeDame::AddRong("TeamDo", "RongLua", "r1", "Rồng Lửa");
  ThongKeDame::AddThongKe({"TeamDo", "RongLua", "r1", 0.5f, ThongKeDame::EType::hoiphuc});
  ThongKeDame::AddThongKe({"TeamDo", "RongLua", "r1", 0.5f, ThongKeDame::EType::hoiphuc});
  ThongKeDame::AddThongKe({"TeamDo", "RongLua", "r1", 56, ThongKeDame::EType::dame});
  // The entry is an ordered list of key and text pairs, so the comparison checks the order too.
  // The two heals of 0.5 add up to "1", written without decimals.
  EXPECT_EQ(ThongKeDame::Data["TeamDo"]["RongLua"]["r1"],
            (ThongKeDame::ThongKeRong{{"dame", "56"},
                                      {"netranh", "0"},
                                      {"chimang", "0"},
                                      {"hoiphuc", "1"},
                                      {"chongchiu", "0"},
                                      {"tenhienthi", "Rồng Lửa"}}));

  ThongKeDame::AddThongKe({"TeamDo", "RongBang", "r2", 5, ThongKeDame::EType::dame});
  ThongKeDame::AddThongKe({"TeamXanh", "RongLua", "r1", 5, ThongKeDame::EType::dame});
  EXPECT_EQ(ThongKeDame::Data["TeamDo"].count("RongBang"), 0u) << "a kind without an entry";
  // count does not insert, unlike the brackets, so the check cannot create the side it looks for.
  EXPECT_EQ(ThongKeDame::Data.count("TeamXanh"), 0u) << "a side without entries";

  ThongKeDame::AddThongKe({"TeamDo", "RongLua", "r9", 1, ThongKeDame::EType::netranh});
  EXPECT_EQ(ThongKeDame::Data["TeamDo"]["RongLua"]["r9"],
            (ThongKeDame::ThongKeRong{{"netranh", "1"}}))
      << "an unnamed fighter of a known kind gets a one-key entry";

  ThongKeDame::Set = false;
  ThongKeDame::AddThongKe({"TeamDo", "RongLua", "r1", 100, ThongKeDame::EType::dame});
  // Index 0 is the dame pair. It keeps 56 because the 100 arrived while Set was false.
  EXPECT_EQ(ThongKeDame::Data["TeamDo"]["RongLua"]["r1"][0].second, "56");
  ThongKeDame::ResetThongKe();
  EXPECT_TRUE(ThongKeDame::Data.empty());
}

}  // namespace
}  // namespace game::battletest
