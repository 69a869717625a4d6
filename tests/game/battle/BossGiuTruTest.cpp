// The kraken and the lion-dance boss: blows passed to the red tower with
// the attacker credited, the wait for the blue front and the attack a hit
// starts, the kraken's five-unit blow with its tentacle effect, the lion's
// blow with knock-back, slow and stun on every unit near the front, the
// strike cadence of each relay, the status effects and replay changes that
// do nothing to either, and both real templates standing still through a
// fight in the game scene.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "game/battle/BossXucTu.h"
#include "game/battle/LanSuAttack.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/XucTu.h"
#include "game/modes/Register.h"
#include "game/shell/Inventory.h"
#include "tests/CaseName.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/battle/ReplayRecord.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// A blue walker that notes, in order, what a blow does to it.
class DichGhi : public FighterDiChuan {
 public:
  static void Reflect(engine::Reflector<DichGhi>& r) { ReflectBase(r); }
  // Each override writes its entry before it calls the base method, so the list keeps the order in
  // which the calls arrived, whatever the base then does.
  std::vector<std::string> ghi;
  // The stun length varies from blow to blow, so it is kept apart from `ghi`, whose entries can
  // then be compared word for word.
  std::vector<float> choang;
  void DayLuiABS() override {
    ghi.push_back("daylui");
    FighterDiChuan::DayLuiABS();
  }
  void LamChamABS(const dataLamCham& d) override {
    ghi.push_back("lamcham " + d.eff + " " + engine::text::ToString(d.time) + " " +
                  engine::text::ToString(d.chia) + " " + d.tangtoc);
    FighterDiChuan::LamChamABS(d);
  }
  // Unlike the other overrides this one does not call the base, so the stun is noted but never
  // takes hold of the unit.
  void Choang(float giay, bool) override {
    ghi.push_back("choang");
    choang.push_back(giay);
  }
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    ghi.push_back("matmau " + engine::text::ToString(maumat));
    FighterDiChuan::AbsMatMau(maumat, cs, setonline);
  }
};

// The states carry no events, so a boss built on this controller does not strike by playing its
// animation. Tests call the strike themselves or send the event messages to the body.
constexpr const char* kAnimBoss = R"({
  "parameters": [{"name": "speedRun", "type": "float", "default": 1},
                 {"name": "speedAttack", "type": "float", "default": 1}],
  "defaultState": "Idlle",
  "states": [{"name": "Idlle", "length": 1.0, "loop": true},
             {"name": "Attack", "length": 1.2, "loop": true}]
})";

// The towers at x -10 and 10; the boss made as its template is: a unit
// under the red root with its body (child 0, its animator and relay) and
// its fighter, woken once the fighter's fields are in. The kraken's
// tentacle effect is an object of its own here, so that it can outlive
// the boss. Blue units are walkers of 1000 HP without dodge. The battle is
// recorded (popups), statistics gathered for the blue kind.
class GiuTru : public BattleTest {
 protected:
  GiuTru() {
    h.Register([](engine::Registry& r) { r.Add<DichGhi>("DichGhi"); });
    vc().TruXanh->SetPosition({-10, 0, 0});
    vc().TruDo->SetPosition({10, 0, 0});
    ReplayData::Record = true;
    ThongKeDame::Set = true;
    // A bare subscript opens an empty entry for the kind. The boss kinds get one on both sides
    // too, so that finding them empty later means nothing was written there.
    ThongKeDame::Data["TeamXanh"]["RongXanh"];
    for (const char* kind : {"BossXucTu", "LanSuAttack"}) {
      ThongKeDame::Data["TeamXanh"][kind];
      ThongKeDame::Data["TeamDo"][kind];
    }
  }

  template <class K>
  K* Boss(float x = 6) {
    MoBuoc("boss");
    SceneObject* unit = SceneObject::Create("boss", vc().TeamDo.Get());
    unit->SetPosition({x, 0, 0});
    body = SceneObject::Create("Body", unit);
    auto controller = engine::AnimatorController::Parse(kAnimBoss, "boss");
    // A function that returns a value cannot use ASSERT, which returns nothing, so the failure is
    // noted here and the controller is guarded before use.
    EXPECT_TRUE(controller);
    bodyAnim = body->AddComponent<engine::Animator>();
    if (controller) bodyAnim->SetController(*controller);
    // Each boss gets its own relay on the body, beside the animator, because messages sent to the
    // body reach the fighter through it and the two relays pass on different events.
    if constexpr (std::is_same_v<K, BossXucTu>) {
      body->AddComponent<XucTu>();
    } else {
      body->AddComponent<LanSu>();
    }
    SceneObject* dra = SceneObject::Create("SkillDra", unit);
    dra->SetActive(false);
    K* f = dra->AddComponent<K>();
    SceneObject* bar = SceneObject::Create("ThanhHp", dra);
    bar->SetActive(false);
    f->ImgHp = SceneObject::Create("ImgHp", bar)->AddComponent<engine::Image>();
    f->ImgHp->fillAmount = 1;
    if constexpr (std::is_same_v<K, BossXucTu>) {
      effect = SceneObject::Create("skillXuTu");
      // The three coordinates differ from one another and from the boss's, so a test can tell that
      // the strike changes x and leaves y and z alone.
      effect->SetPosition({3, 4, 5});
      effect->SetActive(false);
      f->skillXuTu = effect;
    }
    f->nameobj = std::is_same_v<K, BossXucTu> ? "BossXucTu" : "LanSuAttack";
    f->tamdanhxa = 3;
    f->dame = 100;
    f->hp = f->Maxhp = 5000;
    dra->SetActive(true);
    return f;
  }
  template <class K = FighterDiChuan>
  K* Xanh(const std::string& name, float x, float y = 0) {
    MoBuoc(name);
    SceneObject* unit = SceneObject::Create(name, vc().TeamXanh.Get());
    unit->SetPosition({x, y, 0});
    auto* f = SceneObject::Create("SkillDra", unit)->AddComponent<K>();
    f->team = Team::TeamXanh;
    f->nameobj = "RongXanh";
    f->dame = 100;
    f->hp = f->Maxhp = 1000;
    return f;
  }
  // The fighter sits on the unit's child object; position and destruction belong to the parent.
  static SceneObject* Unit(const DragonPVEController* f) { return f->sceneObject()->parent(); }
  TruVienChinh& RedTower() { return *vc().TruDo->GetComponent<TruVienChinh>(); }
  TruVienChinh& BlueTower() { return *vc().TruXanh->GetComponent<TruVienChinh>(); }
  // The blue front as the stage picks it, and the boss aimed at it.
  void Aim(DragonPVEController* boss) {
    // The front is chosen from the blue units present at this moment, so they have to be placed
    // before this call. Setting `Target` by hand then lets a test strike at once, without stepping
    // the scene.
    vc().SetMucTieuTeamDo();
    boss->Target = vc().muctieudo;
  }
  // An id or a key without a record gives an empty string, which the tests read as nothing
  // credited.
  static std::string Stat(const std::string& team, const std::string& kind, const std::string& id,
                          const std::string& key) {
    for (const auto& [k, v] : ThongKeDame::Data[team][kind][id]) {
      if (k == key) return v;
    }
    return "";
  }
  static bool NoBossStats() {
    for (const char* side : {"TeamXanh", "TeamDo"}) {
      for (const char* kind : {"BossXucTu", "LanSuAttack"}) {
        if (!ThongKeDame::Data[side][kind].empty()) return false;
      }
    }
    return true;
  }
  static int Criticals() {
    int n = 0;
    // The popup text is matched by its beginning, and popups over other units are left out by the
    // id. Each match adds 1 through the conversion from bool.
    for (const auto& [id, e] : SuKien("hieuungchu")) n += id == "boss" && e.starts_with("chimang");
    return n;
  }

  // These three follow the latest call of `Boss`: a test that makes a second boss loses its hold
  // on the first one's body and animator, and on its effect if the second is a kraken.
  SceneObject* body = nullptr;
  engine::Animator* bodyAnim = nullptr;
  SceneObject* effect = nullptr;
};

// ---- blows on the boss -----------------------------------------------------------

struct BlowCase {
  // With `attacker` false the blow comes with a null attacker, and `attackerRecords` then has no
  // part in the outcome.
  const char* name;
  bool attacker;
  bool attackerRecords;
};
class KrakenBlow : public GiuTru, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(KrakenBlow, GoesToTheRedTowerAndCreditsTheAttackerWhateverItsThongke) {
  const BlowCase& c = GetParam();
  auto* boss = Boss<BossXucTu>();
  // Both kinds of armour are set high enough to show if they were used: a flat 300 or a 50 % cut
  // would leave the tower with more than the expected 10000 - 1200 = 8800.
  boss->giapso = 300;
  boss->giapphantram = 50;
  FighterDiChuan* x = Xanh("x1", 0);
  x->thongke = c.attackerRecords;
  boss->MatMau(1200, c.attacker ? x : nullptr, false);

  EXPECT_EQ(RedTower().Hp[2], 10000 - 1200) << "no armour of the boss applies";
  EXPECT_EQ(RedTower().allmau, 2);
  EXPECT_EQ(boss->hp, 5000);
  EXPECT_EQ(boss->ImgHp->fillAmount, 1);
  EXPECT_FALSE(boss->ImgHp->sceneObject()->parent()->activeSelf()) << "its bar is not shown";
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "x1", "dame"), c.attacker ? "1200" : "");
  EXPECT_TRUE(NoBossStats()) << "the boss records nothing of its own";
}

INSTANTIATE_TEST_SUITE_P(Table, KrakenBlow,
                         ::testing::Values(BlowCase{"ADragonThatRecords", true, true},
                                           BlowCase{"ADragonThatDoesNotRecord", true, false},
                                           BlowCase{"ATeamSkillWithoutAttacker", false, false}),
                         ::testsupport::CaseName{});

// The dragon stands at -8 and the boss at 6 with reach 3, so the approach cannot end the wait.
// Were the wait over at the end, a blow would have ended it.
TEST_F(GiuTru, ADodgedBlowOrAnInvulnerableBossPassesNothingAndStartsNoAttack) {
  auto* boss = Boss<BossXucTu>();
  FighterDiChuan* x = Xanh("x1", -8);
  boss->netranh = 99;
  for (int i = 0; i < 20; ++i) boss->MatMau(500, x, false);
  // Dodging is switched off again so that the last blow can be stopped by `battu` alone.
  boss->netranh = 0;
  boss->battu = true;
  boss->MatMau(500, x, false);

  EXPECT_EQ(RedTower().Hp[2], 10000);
  EXPECT_EQ(Stat("TeamXanh", "RongXanh", "x1", "dame"), "");
  EXPECT_TRUE(NoBossStats()) << "its dodges go unrecorded";
  EXPECT_TRUE(boss->DangCho()) << "still waiting for the front";
}

TEST_F(GiuTru, ItWaitsInIdleUntilTheFrontIsInReachOrUntilAHitStartsTheAttackAtOnce) {
  auto* boss = Boss<BossXucTu>(6);
  EXPECT_EQ(boss->anim.Get(), bodyAnim) << "the body's animator";
  EXPECT_FALSE(boss->thongke);
  // At -8 the dragon is 14 away from a boss with reach 3, so half a second passes with the target
  // taken but no attack begun.
  FighterDiChuan* x = Xanh("x1", -8);
  vc().SetMucTieuTeamDo();
  h.StepSeconds(0.5, 0.02f);
  EXPECT_TRUE(boss->DangCho());
  EXPECT_EQ(boss->Target.Get(), Unit(x));
  EXPECT_TRUE(bodyAnim->GetCurrentStateInfo().IsName("Idlle"));

  // The checks follow without a step between, so the hit itself has to start the attack and clear
  // the pending update actions.
  boss->MatMau(100, x, false);
  EXPECT_FALSE(boss->DangCho());
  EXPECT_TRUE(boss->actionUpdate.empty()) << "the approach check is gone";
  EXPECT_TRUE(bodyAnim->GetCurrentStateInfo().IsName("Attack"));

  // The kraken stays in the scene; from here `bodyAnim` is the lion's, so the lion's state is read
  // from its own `animplay`.
  auto* lion = Boss<LanSuAttack>(6);
  h.StepSeconds(0.5, 0.02f);
  EXPECT_TRUE(lion->DangCho());
  Unit(x)->SetPosition({3, 0, 0});  // 6 <= 3 + reach 3
  vc().SetMucTieuTeamDo();
  h.Step(0.02f);
  EXPECT_FALSE(lion->DangCho()) << "the front came within reach";
  EXPECT_EQ(lion->animplay, "Attack");
}

TEST_F(GiuTru, AfterItsVictoryPoseABlowStillCostsTheTowerButStartsNoAttack) {
  auto* boss = Boss<BossXucTu>();
  // The dragon is out of reach, so the blow is the one thing that could start the attack; after
  // the pose it costs the tower its 100 and the idle state stays.
  FighterDiChuan* x = Xanh("x1", -8);
  boss->AnimWin();
  boss->MatMau(100, x, false);
  EXPECT_EQ(RedTower().Hp[2], 9900);
  EXPECT_EQ(boss->animplay, "Idlle");
  EXPECT_TRUE(bodyAnim->GetCurrentStateInfo().IsName("Idlle"));
}

// ---- the kraken's blow --------------------------------------------------------

struct AreaCase {
  // A critical adds a separate hit of 5 x `dame` to one unit, so `criticals` is the number of such
  // hits expected in the whole strike.
  const char* name;
  float chimang;
  int criticals;
};
class KrakenStrike : public GiuTru, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(KrakenStrike, FiveUnitsWithinTwoOneCriticalAtMostAndTheEffectAtTheFirstCandidate) {
  const AreaCase& c = GetParam();
  auto* boss = Boss<BossXucTu>();
  boss->chimang = c.chimang;
  std::vector<FighterDiChuan*> in;
  // The six units run from x 0 to -1.5 with y 0 or 1.5 in turn, all within 2 of the front on each
  // axis. "far" misses by x and "high" by y, each 2.5 away, so both edges of the area are tested.
  for (int i = 0; i < 6; ++i)
    in.push_back(Xanh("x" + std::to_string(i), -0.3f * i, i % 2 ? 1.5f : 0));
  FighterDiChuan* farX = Xanh("far", -2.5f);
  FighterDiChuan* farY = Xanh("high", -0.5f, 2.5f);
  Aim(boss);
  ASSERT_EQ(boss->Target.Get(), Unit(in[0]));
  boss->SkillMoveOkk();

  // With `dame` 100 the critical takes 500 and the ordinary hit another 100, together 600. The
  // other four units lose 100 each even when every strike is critical.
  EXPECT_EQ(in[0]->hp, 1000 - (c.criticals ? 600 : 100)) << "5 x dame, then dame";
  for (int i = 1; i < 5; ++i) EXPECT_EQ(in[i]->hp, 900) << i;
  EXPECT_EQ(in[5]->hp, 1000) << "the sixth in the box";
  EXPECT_EQ(farX->hp, 1000);
  EXPECT_EQ(farY->hp, 1000);
  EXPECT_EQ(Criticals(), c.criticals);

  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->position(), (Vec3{0, 4, 5})) << "at the first candidate's x";
  // The two waits add up to 0.65 s and so close in on the delay of 0.6 s from both sides.
  h.StepSeconds(0.55, 0.05f);
  EXPECT_TRUE(effect->activeSelf());
  h.StepSeconds(0.1, 0.05f);
  EXPECT_FALSE(effect->activeSelf()) << "hidden 0.6 s later";
}

INSTANTIATE_TEST_SUITE_P(Table, KrakenStrike,
                         ::testing::Values(AreaCase{"NoCritical", 0, 0},
                                           AreaCase{"AlwaysCritical", 100, 1}),
                         ::testsupport::CaseName{});

TEST_F(GiuTru, TheKrakenSkipsTheBlueTowerButStillShowsItsEffect) {
  auto* boss = Boss<BossXucTu>();
  // A certain critical would be the heaviest hit possible here, and even so the tower keeps all
  // its HP.
  boss->chimang = 100;
  Aim(boss);
  ASSERT_EQ(boss->Target.Get(), vc().TruXanh.Get()) << "no blue unit: the tower is the front";
  boss->SkillMoveOkk();
  EXPECT_EQ(BlueTower().Hp[2], 10000);
  EXPECT_TRUE(SuKien("killtru").empty());
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->position().x, -10);
}

TEST_F(GiuTru, TheEffectsDelayedHideRunsOnceTheBossIsGoneAndSparesAGoneEffect) {
  auto* boss = Boss<BossXucTu>();
  Xanh("x1", 0);
  Aim(boss);
  boss->SkillMoveOkk();
  // The boss goes before the 0.6 s are over, so the hide must not depend on it: were the delay
  // tied to the boss, the effect would stay on the field.
  engine::Destroy(Unit(boss));
  h.StepSeconds(1, 0.05f);
  EXPECT_FALSE(effect->activeSelf()) << "hidden although the boss is gone";

  auto* second = Boss<BossXucTu>();
  Aim(second);
  second->SkillMoveOkk();
  // The plain pointer cannot be used once the object is destroyed. The reference turns empty
  // instead, so it can be asked after the wait.
  engine::Ref<SceneObject> fx(effect);
  engine::Destroy(effect);
  h.StepSeconds(1, 0.05f);
  EXPECT_FALSE(fx) << "and nothing broke when the hide came";
}

// ---- the lion's blow -----------------------------------------------------------

TEST_F(GiuTru, TheLionStrikesEveryUnitNearTheFrontKnockedBackSlowedAndStunnedFirst) {
  auto* lion = Boss<LanSuAttack>();
  lion->chimang = 100;
  std::vector<DichGhi*> near;
  // The area is a box, not a circle. The front is at (0, -1); the unit at (-2.2, 1) is about 3
  // away from it and is struck, while "far" at (-2.4, 0) is about 2.6 away and is not. Seven units
  // also show that the kraken's limit of five does not hold for the lion.
  const float xs[] = {0, -0.5f, -1, -1.5f, -2, -2.2f, -0.2f};
  for (int i = 0; i < 7; ++i)
    near.push_back(Xanh<DichGhi>("x" + std::to_string(i), xs[i], i % 2 ? 1.0f : -1.0f));
  DichGhi* far = Xanh<DichGhi>("far", -2.4f);
  Aim(lion);
  ASSERT_EQ(lion->Target.Get(), Unit(near[0]));
  // The positions are noted before the strike, because the knock-back moves the units during it.
  std::vector<float> before;
  for (DichGhi* d : near) before.push_back(Unit(d)->position().x);
  lion->SkillMoveOkk();

  // The order matters: knock-back, slow and stun come before the ordinary damage. The slow's entry
  // reads effect name, 1 s, divisor 2 and the string "0". The front unit has the critical's 500
  // ahead of all this.
  const std::vector<std::string> blow = {"daylui", "lamcham caylamcham 1 2 0", "choang",
                                         "matmau 100"};
  for (std::size_t i = 0; i < near.size(); ++i) {
    std::vector<std::string> expected = blow;
    if (i == 0) expected.insert(expected.begin(), "matmau 500");
    EXPECT_EQ(near[i]->ghi, expected) << i;
    ASSERT_EQ(near[i]->choang.size(), 1u);
    EXPECT_GE(near[i]->choang[0], 0.2f);
    EXPECT_LE(near[i]->choang[0], 1.0f);
    const float moved = before[i] - Unit(near[i])->position().x;
    // The knock-back is a whole distance of 1, 2 or 3 to the left. Even the smallest takes the
    // unit at -2.2 out of the box, yet it still loses its 100, so the blow does not look at
    // positions again after moving the units.
    EXPECT_TRUE(std::fabs(moved - std::round(moved)) < 1e-4f && moved > 0.5f && moved < 3.5f)
        << i << " knocked back by " << moved;
    EXPECT_EQ(near[i]->hp, 1000 - (i == 0 ? 600 : 100)) << "the moved unit still takes the blow";
    SceneObject* slow = near[i]->sceneObject()->FindChild("caylamcham");
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->activeSelf());
  }
  EXPECT_TRUE(far->ghi.empty());
  EXPECT_EQ(Criticals(), 1) << "\"chimang\" over the lion once";
  // A little more than the 1 s of the slow, so that its end falls inside the wait.
  h.StepSeconds(1.05, 0.05f);
  EXPECT_FALSE(near[3]->sceneObject()->FindChild("caylamcham")->activeSelf()) << "slowed for 1 s";
}

// ---- cadence: the relays and the strike rule -----------------------------------

struct NhipCase {
  const char* name;
  bool kraken;
  const char* events;  // A attack, I idle, as the body's animator fires them
  // The numbers of the attack events, counted from 1, that cost the target HP; idle events do not
  // advance the count.
  std::vector<int> strikes;
};
class StrikeCadence : public GiuTru, public ::testing::WithParamInterface<NhipCase> {};

TEST_P(StrikeCadence, TheBodysEventsReachTheFighterThroughItsRelay) {
  const NhipCase& c = GetParam();
  DragonPVEController* boss =
      c.kraken ? static_cast<DragonPVEController*>(Boss<BossXucTu>()) : Boss<LanSuAttack>();
  FighterDiChuan* x = Xanh("x1", 4);
  // Enough HP to survive every strike of a row, so the target does not change midway.
  x->hp = x->Maxhp = 100000;
  vc().SetMucTieuTeamDo();
  h.Step(0.02f);  // the relays start; the front is in reach
  ASSERT_FALSE(static_cast<BossGiuTru*>(boss)->DangCho());
  std::vector<int> strikes;
  int attacks = 0;
  for (const char* e = c.events; *e; ++e) {
    // HP is compared around each single message, so a strike is tied to the event that caused it.
    const float hp = x->hp;
    body->SendMessage(*e == 'A' ? "UpdateAnimAttack" : "UpdateAnimIdle");
    if (*e == 'A') ++attacks;
    if (x->hp < hp) strikes.push_back(attacks);
  }
  EXPECT_EQ(strikes, c.strikes);
}

// After a strike the next attack event is skipped unless an idle event came between. The kraken's
// relay passes idle events on, so "AIAIAIA" strikes on all four attacks. The lion's relay drops
// them, so the same four attacks strike on the first and third, as in a row of attacks alone.
INSTANTIATE_TEST_SUITE_P(
    Table, StrikeCadence,
    ::testing::Values(NhipCase{"KrakenWithAnIdleEventBetween", true, "AIAIAIA", {1, 2, 3, 4}},
                      NhipCase{"KrakenWithoutIdleEvents", true, "AAAAA", {1, 3, 5}},
                      NhipCase{"LionOnEverySecondEvent", false, "AAAAA", {1, 3, 5}},
                      NhipCase{"LionForwardsNoIdleEvent", false, "AIAIAIA", {1, 3}}),
    ::testsupport::CaseName{});

TEST_F(GiuTru, TheLionsRelayPlaysItsParticlesAndBurstsThree) {
  Boss<LanSuAttack>();
  SceneObject* fx = SceneObject::Create("HieuUng", body);
  auto* particles = fx->AddComponent<engine::ParticleSystem>();
  // Neither waking nor emitting over time may touch the system, so that playing and the particle
  // count can come from the messages alone.
  particles->playOnAwake = false;
  particles->emissionRate = 0;
  h.Step();
  body->SendMessage("UseSkill");
  EXPECT_TRUE(particles->isPlaying());
  // Counted after "UseSkill", so the difference is the burst of "Emit" alone.
  const int before = particles->emittedCount();
  body->SendMessage("Emit");
  EXPECT_EQ(particles->emittedCount() - before, 3);
}

// ---- what does nothing to either boss -----------------------------------------------

class Unmoved : public GiuTru, public ::testing::WithParamInterface<bool> {};

TEST_P(Unmoved, SlowsKnockBacksStunsSheepAndReplayOrOnlineHpChangeNothing) {
  DragonPVEController* boss =
      GetParam() ? static_cast<DragonPVEController*>(Boss<BossXucTu>()) : Boss<LanSuAttack>();
  // The calls that follow are a knock-back, a slow with an effect, a change of stats without one,
  // a stun, the sheep spell, and HP set to 0 and to 1 from outside. Everything is checked after
  // one step, so that work put off to the next frame would show too.
  boss->speed = boss->maxspeed = 0;
  boss->DayLuiABS();
  boss->LamChamABS(dataLamCham(5, "banglamcham", 10, "0"));
  boss->LamChamABS(dataLamCham(5, "", 1, "1+1+1"));
  boss->Choang(1, false);
  boss->BienCuuABS(4);
  boss->SetHp(0, false);
  const auto echo = EventJson::Parse(R"({"id":"boss","hp":"1"})");
  ASSERT_TRUE(echo);
  boss->SetHpOnline(*echo);
  h.Step();

  EXPECT_EQ(Unit(boss)->position(), (Vec3{6, 0, 0}));
  EXPECT_EQ(boss->speed, 0);
  EXPECT_EQ(boss->dame, 100);
  EXPECT_EQ(boss->hp, 5000);
  EXPECT_EQ(boss->ImgHp->fillAmount, 1);
  EXPECT_EQ(Unit(boss)->FindChild("BienCuu"), nullptr);
  EXPECT_EQ(boss->sceneObject()->FindChild("banglamcham"), nullptr);
  EXPECT_FALSE(Unit(boss)->isDestroying());
  EXPECT_TRUE(SuKien("timelamcham").empty()) << "no slow recorded";
  EXPECT_FALSE(boss->thongke);
}

INSTANTIATE_TEST_SUITE_P(Table, Unmoved, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Kraken" : "Lion");
                         });

// ---- the real templates in the game scene ----------------------------------------------

class GiuTruScene : public BattleScene {
 protected:
  // The base class has been constructed by now, so the scene's battle object can be picked up
  // here; the test checks it for null before use.
  GiuTruScene() { vc = VienChinh::vienchinh.Get(); }
  // The boss of `path` placed as its screen places it.
  SceneObject* Place(const std::string& path) {
    auto t = Inventory::LoadObjectResource(path);
    EXPECT_TRUE(t) << path;
    if (!t) return nullptr;
    SceneObject* boss = engine::Instantiate(*t, vc->TeamDo.Get());
    // The boss is placed after it has its parent, at the red root's own position, so no offset
    // stored in the template remains.
    boss->SetPosition(vc->TeamDo->position());
    return boss;
  }

  VienChinh* vc = nullptr;
};

struct SceneCase {
  const char* name;
  const char* path;
  const char* map;
  CheDoDau mode;
  int strikesIn17s;  // as the template's animator paces them
};
class GiuTruSceneCase : public GiuTruScene, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GiuTruSceneCase, ThePlacedBossStandsStillThroughThirtySecondsOfBattleAndHoldsForTheTower) {
  const SceneCase& c = GetParam();
  ASSERT_NE(vc, nullptr);
  vc->GetDoiHinh(c.map, c.mode);
  h.Step();
  ASSERT_TRUE(vc->enabled());
  engine::Ref<SceneObject> boss(Place(c.path));
  ASSERT_TRUE(boss);
  // Both bosses share this base, so one test body can serve all four templates; a template with
  // another fighter gives null and ends the test.
  auto* fighter = dynamic_cast<BossGiuTru*>(PVEManager::FighterOf(boss.Get()));
  ASSERT_NE(fighter, nullptr);
  // A fixed 150 per strike and no criticals let the HP lost be turned into a number of strikes by
  // division.
  fighter->dame = 150;
  fighter->chimang = 0;
  const Vec3 at = boss->position();
  const auto rec = EventJson::Parse(BanGhi("x1", "RongDat", "", 3));
  ASSERT_TRUE(rec);
  engine::Ref<SceneObject> blue(PVEManager::TrieuHoiDra(*rec, "TeamXanh"));
  ASSERT_TRUE(blue);
  DragonPVEController* blueFighter = PVEManager::FighterOf(blue.Get());
  // The dragon has to live through 47 s of strikes. A float also holds whole numbers of this size
  // exactly, so many small losses add up without rounding.
  blueFighter->hp = blueFighter->Maxhp = 1e6f;

  // Checking after each second shows when the boss moved, not merely that it did.
  for (int i = 0; i < 30; ++i) {
    h.StepSeconds(1, 0.02f);
    ASSERT_EQ(boss->position(), at) << "after " << i + 1 << " s";
  }
  EXPECT_FALSE(fighter->DangCho()) << "the blue dragon came within reach";
  EXPECT_LT(blueFighter->hp, 1e6f) << "the boss struck it";
  const TruVienChinh* red = vc->TruDo->GetComponent<TruVienChinh>();
  EXPECT_LT(red->Hp[2], 10000) << "the dragon's hits went to the red tower";
  EXPECT_EQ(fighter->hp, fighter->Maxhp);

  const float before = blueFighter->hp;
  // 17 s is ten times the kraken's 1.7 s, and 17 / 2.4 is about 7.1 for the lion, hence 10 and 7.
  // The tolerance of one strike covers the point in the cycle at which the window opens.
  h.StepSeconds(17, 0.02f);
  EXPECT_NEAR((before - blueFighter->hp) / 150, c.strikesIn17s, 1);
  // Every line the scene logged becomes a failure of its own, so a fight that ends well but logs
  // something still fails.
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

// The kraken's attack returns to "Idlle" at its end (its "tancong" at 0),
// whose idle event lets the next attack event strike: one strike each
// 1.7 s. The lion's attack loops without idle events: one strike each
// second attack, 2.4 s.
INSTANTIATE_TEST_SUITE_P(
    Templates, GiuTruSceneCase,
    ::testing::Values(SceneCase{"KrakenOfTheVoyage", "GameData/LanSu/BossXucTu", "BossXucTu",
                                CheDoDau::XucTu, 10},
                      SceneCase{"KrakenOfTheSeaMonsterWar",
                                "GameData/EventDaiChienThuyQuai/BossXucTu", "BossXucTu",
                                CheDoDau::XucTu, 10},
                      SceneCase{"Lion", "GameData/LanSu/LanSu", "BossLanSu", CheDoDau::LanSu, 7},
                      SceneCase{"LionOfTheFireTribe", "GameData/LanSu/LanSuLua", "BossLanSu",
                                CheDoDau::LanSu, 7}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
