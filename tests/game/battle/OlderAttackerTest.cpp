// The attackers and skill objects of the older battle units: set-up,
// walking and attacking, flying hits, hit counters, random freezes and
// tower hits.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/CaseName.h"
#include "tests/game/battle/OlderFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// ---- set-up -------------------------------------------------------------------

struct SetUpCase {
  const char* name;
  // Takes the running test as an argument, because the table rows are built before a test object
  // exists.
  std::function<ChiSo*(OlderTest&, SceneObject* team, engine::Vec3 at)> make;
  float reachMin, reachMax;  // tamdanhxa after set-up (from 0)
  float speedMin, speedMax;  // speed after set-up (from 2)
  float height;              // rise of a flier
  bool revive;               // one revive of the full bar
};

// Runs the same set-up checks on several attacker classes. Make is public because the table below
// calls it from namespace scope, outside the class.
class OlderSetUp : public OlderTest, public ::testing::WithParamInterface<SetUpCase> {
 public:
  // Turns the attacker type A into a plain callable, so that rows for unrelated attacker classes
  // fit in one table. The type is fixed when the row is written, and the unit is built later, when
  // the test calls make.
  template <class A>
  static std::function<ChiSo*(OlderTest&, SceneObject*, engine::Vec3)> Make() {
    return [](OlderTest& t, SceneObject* team, engine::Vec3 at) {
      // Stays null for walkers. For a flier it becomes a captureless lambda, which converts to
      // this pointer type; the if constexpr drops the assignment for classes outside
      // RongBayCuAttack, so A need not have a bongrong member.
      void (*shadow)(SceneObject*, A*) = nullptr;
      if constexpr (std::is_base_of_v<RongBayCuAttack, A>)
        shadow = [](SceneObject* unit, A* a) { a->bongrong = unit->FindChild("bongrong"); };
      // The cast is unchecked and holds because the test passes its own *this, which is an
      // OlderSetUp. Calling Make's result with another fixture would be undefined behaviour.
      return static_cast<OlderSetUp&>(t).DonVi<A>(team, "u-1", at, shadow);
    };
  }
};

// Builds the unit eight times, on both sides with four seeds. The random offsets are held against
// ranges, not exact values, so the order in which set-up draws its numbers is left open.
TEST_P(OlderSetUp, DrawsOffsetsFacesItsEnemyAndRises) {
  const SetUpCase& c = GetParam();
  vc().thanhmaudo = engine::Sprites::Load("GameData/Sprite/ThanhMauDo");
  for (bool xanh : {true, false}) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(std::string(xanh ? "blue" : "red") + " seed " + std::to_string(seed));
      engine::Random::InitState(seed);
      ChiSo* cs = c.make(*this, xanh ? Xanh() : Do(), {xanh ? -5.0f : 5.0f, 0, 0});
      // The test takes no step between make and these checks, so reach, speed, height and facing
      // must be in place as soon as the unit has been built.
      EXPECT_GE(cs->tamdanhxa, c.reachMin);
      EXPECT_LE(cs->tamdanhxa, c.reachMax);
      EXPECT_GE(cs->speed, c.speedMin);
      EXPECT_LE(cs->speed, c.speedMax);
      EXPECT_FLOAT_EQ(Of(cs)->position().y, c.height);
      // A flier's shadow has to stay on the ground: with the unit raised to 3, its bongrong child
      // still reads y 0.
      if (c.height > 0) EXPECT_FLOAT_EQ(Child(cs, "bongrong")->position().y, 0);
      EXPECT_EQ(Of(cs)->localScale().x, xanh ? -1 : 1);
      // Checked in both directions: a red unit must carry the red bar sprite and a blue one must
      // not.
      EXPECT_EQ(static_cast<const engine::SpritePtr&>(cs->ImgHp->sprite) == vc().thanhmaudo, !xanh);
      EXPECT_EQ(cs->arhp, c.revive ? std::vector<float>{2000} : std::vector<float>{});
      // Removes the unit at once, since the next pass builds another one under the same name, u-1.
      engine::DestroyImmediate(Of(cs));
    }
  }
}

// The two walkers draw narrow offsets and stay at y 0. The fliers may have up to 2 less reach and
// vary more in speed; the last of them flies lower, at 1.8, and is the one row with a revive
// entry.
INSTANTIATE_TEST_SUITE_P(
    Table, OlderSetUp,
    ::testing::Values(
        SetUpCase{"RongDat", OlderSetUp::Make<RongDatAttack>(), -0.3f, 0.3f, 1.8f, 2.2f, 0, false},
        SetUpCase{"RongNguyetLong", OlderSetUp::Make<RongNguyetLongAttack>(), -0.3f, 0.3f, 1.8f,
                  2.2f, 0, false},
        SetUpCase{"RongLua", OlderSetUp::Make<RongLuaAttack>(), -2, 0.5f, 1.7f, 2.3f, 3, false},
        SetUpCase{"RongLuaMatXanhGiap", OlderSetUp::Make<RongLuaMatXanhGiap>(), -2, 0.5f, 1.7f,
                  2.3f, 3, false},
        SetUpCase{"RongPhuongHoang", OlderSetUp::Make<RongPhuongHoangLuaAttack>(), -2, 0.5f, 1.7f,
                  2.3f, 1.8f, true}),
    ::testsupport::CaseName{});

// The height is a ceiling, not a fixed value: y 2 is brought down to -1, while y -3 is already
// lower and is kept.
TEST_F(OlderTest, MonsterKeepsToMinusOneOrLower) {
  ChiSo* high = DonVi<QuaiVienChinh>(Do(), "q-1", {5, 2, 0});
  ChiSo* low = DonVi<QuaiVienChinh>(Do(), "q-2", {5, -3, 0});
  h.Step(kDt);
  EXPECT_FLOAT_EQ(Of(high)->position().y, -1);
  EXPECT_FLOAT_EQ(Of(low)->position().y, -3);
  for (ChiSo* cs : {high, low}) {
    EXPECT_GE(cs->tamdanhxa, -0.2f);
    EXPECT_LE(cs->tamdanhxa, 0.2f);
    EXPECT_GE(cs->speed, 1.8f);
    EXPECT_LE(cs->speed, 2.2f);
  }
}

// ---- walking and attacking ----------------------------------------------------

TEST_F(OlderTest, DragonWalksToItsSidesTargetThenAttacks) {
  ChiSo* target = DonVi(Xanh(), "x-1", {0, 0, 0});
  ChiSo* red = DonVi<RongDatAttack>(Do(), "d-1", {3, 0, 0});
  // A red unit takes its target from muctieudo and a blue one from muctieuxanh, so each field
  // holds a unit of the opposite side.
  vc().muctieudo = Of(target);
  vc().muctieuxanh = Of(red);
  h.Step(kDt);
  // Reach and speed are pinned after the first step, replacing the random set-up values, so that
  // the distances below can be worked out exactly.
  red->tamdanhxa = 1;
  red->speed = 5;
  const float x0 = Of(red)->position().x;
  h.Step(kDt);
  EXPECT_NEAR(Of(red)->position().x, x0 - 5 * kDt, 1e-5f);
  EXPECT_EQ(red->Muctieu.Get(), Of(target));
  EXPECT_FALSE(red->danh);
  EXPECT_EQ(Param(red, "tancong"), 0);
  EXPECT_TRUE(Of(red)->GetComponent<engine::Animator>()->GetBool("dichuyen"));
  // From about x 3 to the stopping point at x 1 is 2 units, or 0.4 s at speed 5, so one second is
  // ample. The tolerance is one frame's travel, because the unit stops on the first frame that
  // finds the target within reach.
  h.StepSeconds(1, kDt);
  EXPECT_NEAR(Of(red)->position().x, 1, 5 * kDt);
  EXPECT_TRUE(red->danh);
  EXPECT_EQ(Param(red, "tancong"), 1);
  EXPECT_FALSE(Of(red)->GetComponent<engine::Animator>()->GetBool("dichuyen"));
}

// ---- flying objects -----------------------------------------------------------

TEST_F(OlderTest, FlyingObjectShownWhileTheOwnerWalksHidesAtHome) {
  ChiSo* owner = DonVi(Xanh(), "x-1", {-4, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {4, 0, 0});
  h.Step(kDt);
  Nham(owner, Of(target));
  // Clearing danh puts the owner in the walking state. An object switched on in that state has to
  // go inactive and return to the owner's x within one step, without touching the target.
  owner->danh = false;
  for (const char* s : {"QuaCauLua", "QuaCauHaiDau", "SkillRongXuong", "skillRongKhongTuoc",
                        "SkillRongLuaMatXanh", "SkillRongCay"}) {
    SCOPED_TRACE(s);
    SceneObject* o = Child(owner, s);
    o->SetActive(true);
    h.Step(kDt);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->position().x, -4);
  }
  EXPECT_FLOAT_EQ(target->hp, 2000);
}

// The name labels the case, while skill is the child looked up under the owner; they are equal in
// the present rows but serve different purposes.
struct FlyCase {
  const char* name;
  const char* skill;
  float loss;   // owner dame 100, no critical hits
  bool impact;  // the impact effect shows at the target
};

class OlderFly : public OlderTest, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(OlderFly, StrikesOnArrivalAndGoesHome) {
  const FlyCase& c = GetParam();
  ChiSo* owner = DonVi(Xanh(), "x-1", {-4, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {4, 1, 0});
  h.Step(kDt);
  owner->dame = 100;
  Nham(owner, Of(target));
  // Ban returns the number of frames the shot took. The lower bound rules out a hit at the moment
  // of firing, the upper one a shot that does not arrive.
  const int frames = Ban(owner, c.skill);
  EXPECT_GT(frames, 5) << "it flew there";
  EXPECT_LT(frames, 200);
  EXPECT_FLOAT_EQ(target->hp, 2000 - c.loss);
  EXPECT_FLOAT_EQ(Child(owner, c.skill)->position().x, -4);
  // The impact effect belongs to the owner but is shown at the target, so its x must be 4 and not
  // the owner's -4.
  SceneObject* fx = Child(owner, "Nokhicham");
  EXPECT_EQ(fx->activeSelf(), c.impact);
  if (c.impact) EXPECT_FLOAT_EQ(fx->position().x, 4);
}

// QuaCauHaiDau takes half the owner's dame, 50 of 100. SkillRongCay takes the full 100 but leaves
// the impact effect inactive.
INSTANTIATE_TEST_SUITE_P(Table, OlderFly,
                         ::testing::Values(FlyCase{"QuaCauLua", "QuaCauLua", 100, true},
                                           FlyCase{"QuaCauHaiDau", "QuaCauHaiDau", 50, true},
                                           FlyCase{"SkillRongXuong", "SkillRongXuong", 100, true},
                                           FlyCase{"SkillRongCay", "SkillRongCay", 100, false}),
                         ::testsupport::CaseName{});

TEST_F(OlderTest, BlueEyedSapphireAtNightCriticalThirdHit) {
  game->NgayDem = "Dem";
  ChiSo* owner = DonVi(Xanh(), "x-1", {-1, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {1, 0, 0});
  h.Step(kDt);
  owner->dame = 100;
  owner->chimang = 99;  // every roll is critical
  // The four hits add up to 750 + 750 + 3750 + 750 = 6000, more than the usual 2000 hp, so the
  // target needs a far larger bar to survive them.
  target->hp = target->Maxhp = 100000;
  Nham(owner, Of(target));
  std::vector<float> losses;
  // The hit counter must outlive a single flight: the third shot takes five times the others, 3750
  // against 750, and the fourth is back at 750.
  for (int i = 0; i < 4; ++i) {
    const float before = target->hp;
    Ban(owner, "SkillRongLuaMatXanh");
    losses.push_back(before - target->hp);
  }
  EXPECT_EQ(losses, (std::vector<float>{750, 750, 3750, 750}));
}

TEST_F(OlderTest, PeacockShieldsAtThreeAndFansAtSixWithoutLifeSteal) {
  ChiSo* owner = DonVi(Xanh(), "x-1", {-1, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {1, 0, 0});
  ChiSo* other = DonVi(Do(), "d-2", {3, 0, 0});
  h.Step(kDt);
  owner->dame = 100;
  owner->huthp = 20;
  owner->hp = 1000;
  // Leaves room above 1000 hp, so that fifteen heals of 20 are not cut off by a full bar.
  owner->Maxhp = 100000;
  owner->saorong = 29;  // 29 x 3.5 beats every draw: the fan hits every unit
  Nham(owner, Of(target));
  std::set<int> shields, fans;
  for (int i = 1; i <= 15; ++i) {
    // This unit is not the one aimed at, so a drop in its hp during a shot marks a fan.
    const float otherHp = other->hp;
    Ban(owner, "skillRongKhongTuoc");
    if (owner->battu) shields.insert(i);
    if (other->hp < otherHp) fans.insert(i);
    // Life steal gives 20 percent of dame 100, or 20, per arrival. Arrivals 6 and 12 also give
    // just 20, which shows that the fan's extra hits heal nothing.
    EXPECT_FLOAT_EQ(owner->hp, 1000 + 20.0f * i) << "arrival " << i;
    h.StepSeconds(7.1, 0.1f);  // the shield and the vines wear off
  }
  EXPECT_EQ(shields, (std::set<int>{3, 6, 9, 12, 15}));
  EXPECT_EQ(fans, (std::set<int>{6, 12}));
  // Two fans at 29 x 7 = 203 each leave 2000 - 406 = 1594.
  EXPECT_FLOAT_EQ(other->hp, 2000 - 2 * 29 * 7);
  // Life steal has to be back at its old value after the last fan, not left switched off.
  EXPECT_FLOAT_EQ(owner->huthp, 20);
}

TEST_F(OlderTest, IceNeverPicksTheLastUnitUnlessItIsAlone) {
  ChiSo* owner = DonVi(Xanh(), "x-1", {-1, 0, 0});
  ChiSo* alone = DonVi(Do(), "d-1", {1, 0, 0});
  h.Step(kDt);
  owner->dame = 1;
  Nham(owner, Of(alone));
  SceneObject* ice = Child(owner, "SkillRongBang");
  ice->SetActive(true);
  EXPECT_TRUE(alone->dongbang) << "the only unit is always picked";
  ice->SetActive(false);
  // Lets the freeze run out. A unit still frozen from an earlier cast would otherwise be counted
  // as picked by the next one.
  h.StepSeconds(5.1, 0.1f);

  ChiSo* second = DonVi(Do(), "d-2", {2, 0, 0});
  ChiSo* last = DonVi(Do(), "d-3", {3, 0, 0});
  h.Step(kDt);
  std::set<std::string> picked;
  // Thirty casts give d-1 and d-2 ample chance to come up, while d-3, the unit added last, must
  // not appear once.
  for (int i = 0; i < 30; ++i) {
    ice->SetActive(true);
    for (ChiSo* cs : {alone, second, last})
      if (cs->dongbang) picked.insert(Of(cs)->name());
    ice->SetActive(false);
    h.StepSeconds(5.1, 0.1f);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"d-1", "d-2"}));
}

struct TowerCase {
  const char* name;
  const char* skill;
  bool redTower;
  float loss;
};

class OlderTower : public OlderTest, public ::testing::WithParamInterface<TowerCase> {};

TEST_P(OlderTower, TakesTheSkillsTowerAmount) {
  const TowerCase& c = GetParam();
  // The attacker comes from the side opposite the tower and stands near it: blue at 11 for the red
  // tower, red at -11 for the blue one.
  ChiSo* owner = DonVi(c.redTower ? Xanh() : Do(), "u-1", {c.redTower ? 11.0f : -11.0f, 0, 0});
  h.Step(kDt);
  SceneObject* tower = c.redTower ? vc().TruDo.Get() : vc().TruXanh.Get();
  Nham(owner, tower);
  Ban(owner, c.skill);
  // Some skills hit late; the phoenix flame, for one, needs more than 0.45 s before its damage
  // lands.
  h.StepSeconds(1, kDt);
  EXPECT_FLOAT_EQ(TruHp(tower), 10000 - c.loss);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OlderTower,
    ::testing::Values(TowerCase{"VetChemTemplate500", "VetChem", true, 500},
                      TowerCase{"VangBacChem", "ChemVangBac", false, 2000},
                      TowerCase{"IceOnTheBlueTower", "SkillRongBang", false, 3000},
                      TowerCase{"Fireball", "QuaCauLua", true, 3000},
                      TowerCase{"PhoenixFlame", "AllSkill/SkillRongPhuongHoang", true, 2000}),
    ::testsupport::CaseName{});

TEST_F(OlderTest, PhoenixFlameFallsOnTheTargetAndBurnsHarderByDay) {
  ChiSo* owner = DonVi(Xanh(), "x-1", {-1, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {1, 0, 0});
  h.Step(kDt);
  owner->dame = 100;
  Nham(owner, Of(target));
  SceneObject* flame = Child(owner, "AllSkill/SkillRongPhuongHoang");
  std::vector<float> losses;
  for (const char* ngaydem : {"Ngay", "Dem"}) {
    game->NgayDem = ngaydem;
    const float before = target->hp;
    // Switching the flame on restarts its whole sequence. The flame turns itself off at the end,
    // so the second round begins from an inactive object again.
    flame->SetActive(true);
    EXPECT_TRUE(flame->Find("Sang")->activeSelf());
    // At 0.45 s the first phase, Sang, has given way to Roi, which still hangs 1.5 above the
    // target, so no hp may be lost yet.
    h.StepSeconds(0.45, kDt);
    EXPECT_FALSE(flame->Find("Sang")->activeSelf());
    EXPECT_TRUE(flame->Find("Roi")->activeSelf());
    EXPECT_FLOAT_EQ(flame->Find("Roi")->position().y, 1.5f);
    EXPECT_FLOAT_EQ(target->hp, before) << "the hit waits for the fall";
    h.StepSeconds(0.2, kDt);
    EXPECT_FALSE(flame->activeSelf());
    losses.push_back(before - target->hp);
  }
  // By day the flame takes 1.5 times dame 100, at night the plain 100.
  EXPECT_EQ(losses, (std::vector<float>{150, 100}));
}

TEST_F(OlderTest, GoldSilverSlashShieldsOnEveryFourthUnitHitFromTheThird) {
  ChiSo* owner = DonVi(Xanh(), "x-1", {-1, 0, 0});
  ChiSo* target = DonVi(Do(), "d-1", {1, 0, 0});
  h.Step(kDt);
  owner->dame = 10;
  Nham(owner, Of(target));
  SceneObject* slash = Child(owner, "ChemVangBac");
  std::set<int> shields;
  for (int i = 1; i <= 7; ++i) {
    // The slash strikes on activation, without a step. It has to be switched off again before the
    // next round, or SetActive(true) would change nothing.
    slash->SetActive(true);
    if (owner->battu) shields.insert(i);
    slash->SetActive(false);
    h.StepSeconds(2.1, 0.1f);
  }
  // The target is the sole red unit, so each slash adds one to the count: hits 3 and 7 leave
  // remainder 3 when divided by 4.
  EXPECT_EQ(shields, (std::set<int>{3, 7}));
  EXPECT_FLOAT_EQ(target->hp, 2000 - 70);
}

}  // namespace
}  // namespace game::battletest
