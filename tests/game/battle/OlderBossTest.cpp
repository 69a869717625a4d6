// The older boss: its rage cycle, the area attack, knock-back, and the ice
// blast contact it shares with the expedition monster.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/CaseName.h"
#include "tests/game/battle/OlderFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Drives the boss against blue units and checks when it enrages, whom its area attack hurts and
// when it can be pushed. Tests of the boss call Dung first: it places boss and target, steps once,
// then pins reach and speed so that distance alone decides between walking and attacking. Until
// then both pointers are null. The ice contact suite derives from this class but builds its own
// victim and leaves them unset.
class OlderBoss : public OlderTest {
 protected:
  // The boss on the red side at x 5, its blue target at x `targetX`.
  void Dung(float targetX) {
    boss = DonVi<BossH>(Do(), "boss", {5, 0, 0});
    target = DonVi(Xanh(), "x-1", {targetX, 0, 0});
    // Set before the step, so that the boss already finds its target in its first frame.
    vc().muctieudo = Of(target);
    h.Step(kDt);
    // With reach 1, a target at x 4.5 is half a unit away and gets attacked, while one at -100 is
    // far out of reach.
    boss->tamdanhxa = 1;
    boss->speed = 0;  // it stays where it is while out of reach
  }
  BossH& Boss() { return *Of(boss)->GetComponent<BossH>(); }
  ChiSo* boss = nullptr;
  ChiSo* target = nullptr;
};

TEST_F(OlderBoss, StandsAtMinusOnePointFiveAndCannotBePushed) {
  Dung(4.5f);
  EXPECT_FLOAT_EQ(Of(boss)->position().y, -1.5f);
  EXPECT_FALSE(boss->daylui);
  const float x = Of(boss)->position().x;
  // The push comes from the opposing side, so it is the cleared daylui flag that stops it and not
  // the rule about a unit's own side.
  boss->DayLui("TeamXanh", 1.8f);
  EXPECT_FLOAT_EQ(Of(boss)->position().x, x);
  EXPECT_FLOAT_EQ(boss->speed, 0) << "nor slowed";
}

TEST_F(OlderBoss, EnragesOnlyInAFrameItAttacksAtOrBelowMaxhpOver1Point3) {
  Dung(-100);  // out of reach: walking
  // 13000 / 1.3 gives the threshold of exactly 10000, so 10000 must enrage the boss and 10001 must
  // not.
  boss->Maxhp = 13000;
  boss->hp = 10000;
  h.StepFrames(3, kDt);
  // den is true until the rage has started and turns false with it.
  EXPECT_TRUE(Boss().den) << "walking never enrages";
  EXPECT_EQ(Param(boss, "tancong"), 0);

  boss->hp = 10001;
  Of(target)->SetPosition({4.5f, 0, 0});
  h.StepFrames(3, kDt);
  EXPECT_TRUE(Boss().den) << "above 10000 it does not enrage";
  EXPECT_EQ(Param(boss, "tancong"), 1);

  boss->hp = 10000;
  h.Step(kDt);
  EXPECT_FALSE(Boss().den);
  EXPECT_EQ(Param(boss, "tancong"), 2) << "the frame the rage starts";
  struct Sample {
    double after;  // seconds from the rage's start
    int tancong;
  };
  // The sample times count from the rage's start, so each pass steps just the difference, for
  // example 3.1 - 2.9 = 0.2 s.
  double t = 0;
  // Samples lie 0.1 s either side of each change: 0 until 3 s, 2 until 13 s, 1 until 41 s, then 2
  // again for 10 s. The second rage follows straight on the normal attack, without another pause
  // at 0.
  for (const Sample s : {Sample{0.1, 0},
                         {2.9, 0},
                         {3.1, 2},
                         {12.9, 2},
                         {13.1, 1},
                         {40.9, 1},
                         {41.1, 2},
                         {50.9, 2},
                         {51.1, 1}}) {
    h.StepSeconds(s.after - t, kDt);
    t = s.after;
    EXPECT_EQ(Param(boss, "tancong"), s.tancong) << "at " << s.after << " s";
  }
}

TEST_F(OlderBoss, AreaAttackWithoutBlueUnitsHitsTheBlueTower) {
  Dung(4.5f);
  // The unit has to be gone before the attack looks for blue units; target dangles from here on.
  engine::DestroyImmediate(Of(target));
  Boss().DanhAll();
  EXPECT_FLOAT_EQ(TruHp(vc().TruXanh.Get()), 5000);
}

TEST_F(OlderBoss, AreaAttackHitsEveryBlueUnitWithTheBossAsAttacker) {
  Dung(4.5f);
  ChiSo* second = DonVi(Xanh(), "x-2", {-3, 0, 0});
  h.Step(kDt);
  boss->dame = 1000;
  boss->huthp = 10;
  boss->hp = 5000;
  boss->Maxhp = 10000;
  // A hit takes three times the boss's dame, 3000, which would kill a unit with the usual 2000 hp.
  for (ChiSo* cs : {target, second}) {
    cs->hp = cs->Maxhp = 10000;
    cs->dame = 1000;
    cs->huthp = 50;  // a victim's own life steal must not act on its own hurt
  }
  Boss().DanhAll();
  EXPECT_FLOAT_EQ(target->hp, 7000);
  EXPECT_FLOAT_EQ(second->hp, 7000);
  // Two victims give 10 percent of dame 1000 each, so 200 in total. The heal follows dame and not
  // the 3000 lost, which would give 600.
  EXPECT_FLOAT_EQ(boss->hp, 5200);
  EXPECT_FLOAT_EQ(TruHp(vc().TruXanh.Get()), 10000);
}

TEST_F(OlderBoss, OnlyItsOwnPushesLetItBeKnockedBack) {
  Dung(4.5f);
  SceneObject* push = Child(boss, "daylui");
  push->SetPosition(Of(target)->position());
  push->SetActive(true);
  h.Step(kDt);
  // Switched off after one contact, so that the recovery is started once and can run out.
  push->SetActive(false);
  EXPECT_FALSE(boss->daylui);
  h.StepSeconds(5.1, kDt);
  ASSERT_TRUE(boss->daylui) << "its own push started its recovery";
  h.Step(kDt);  // the push steps by this frame's time
  const float x = Of(boss)->position().x;
  boss->DayLui("TeamXanh", 1.8f);
  EXPECT_GT(Of(boss)->position().x, x + 1);
}

// ---- the ice blast contact ----------------------------------------------------

struct IceCase {
  const char* name;
  std::function<ChiSo*(OlderTest&)> make;
};

// Uses the boss fixture for two victims, since the monster and the boss have to react to the blast
// alike.
class OlderIceContact : public OlderBoss, public ::testing::WithParamInterface<IceCase> {
 public:
  template <class A>
  static std::function<ChiSo*(OlderTest&)> Make() {
    return [](OlderTest& t) {
      return static_cast<OlderIceContact&>(t).DonVi<A>(static_cast<OlderIceContact&>(t).Do(), "q-1",
                                                       {5, 0, 0});
    };
  }
};

TEST_P(OlderIceContact, HitsByTheBlastOwnersDameWithTheOwnerAsAttacker) {
  ChiSo* victim = GetParam().make(*this);
  ChiSo* owner = DonVi(Xanh(), "x-1", {-3, 0, 0});
  vc().muctieudo = Of(owner);
  h.Step(kDt);
  owner->dame = 300;
  owner->huthp = 10;
  owner->hp = 1000;
  // Were the victim taken for the attacker, it would heal itself here and end above 1200.
  victim->huthp = 50;
  victim->hp = 1500;
  // Spelt with a capital K, unlike the SkillRongBang child that the freeze test switches on.
  SceneObject* blast = Child(owner, "SKillRongBang");
  // The position is read after the first step, because set-up moves both kinds of victim down from
  // y 0.
  blast->SetPosition(Of(victim)->position());
  blast->SetActive(true);
  h.Step(kDt);
  EXPECT_FLOAT_EQ(victim->hp, 1200);
  EXPECT_FLOAT_EQ(owner->hp, 1030) << "the blast's owner steals life";
}

INSTANTIATE_TEST_SUITE_P(Table, OlderIceContact,
                         ::testing::Values(IceCase{"Monster",
                                                   OlderIceContact::Make<QuaiVienChinh>()},
                                           IceCase{"Boss", OlderIceContact::Make<BossH>()}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
