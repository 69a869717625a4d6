#pragma once
// The battle test stage (BattleStage.h: the game-scene singletons, the
// small stage template of fixtures/GameData/Battle/Stage, the fixture
// battle screen and the standard fixture kinds) in a shell test, and a test
// fighter kind whose unit
// template (fixtures/GameData/DragonChuaBuild/RongTest2) fires
// "SpawmComplete" at 0.5 s of "Spawn", "UpdateAnimIdle" at 0.5 s of each
// "Idlle" loop and "UpdateAnimAttack" at 0.3 s of each "Attack" loop.
// Spawnable kinds (battle templates fixtures/GameData/DragonChuaBuild/<kind>2
// with the same animator, the skill template SkillDra/skillTest with a
// FighterTest, a hidden skill object "Skill0" and a shown "SkillNgay"):
//   "RongDi"          walker, height class DEFAULT
//   "RongDiCao"       walker with height class HacLong (no spawn height)
//   "RongBay"         flier, height class RongLua
//   "RongBayMaThach"  flier, height class MaThach
//   "RongKhongSkill"  walker whose skill template is missing (the fallback
//                     SkillDra/skillRongMaTroi)
//   "RongHacLong"     walker with the black dragon's animation receiver
// Static battle state is reset and the random stream seeded around every
// test.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/core/Random.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/Register.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/island/ZoomCamera.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::battletest {

// The fixture's fighter kind: records the slots the base calls, in order;
// hits, knock-backs, slows and the sheep spell take the standard bodies.
class FighterTest : public DragonPVEController {
 public:
  static void Reflect(engine::Reflector<FighterTest>& r) {
    ReflectBase(r);
    r.Method("UpdateAnimCuongNo", &FighterTest::UpdateAnimCuongNo);
  }
  std::vector<std::string> calls;
  // The black dragon's rage event, as its kind takes it.
  void UpdateAnimCuongNo() { calls.push_back("CuongNo"); }
  void ABSAwake() override { calls.push_back("ABSAwake"); }
  void AbsStart() override {
    calls.push_back("AbsStart:" + std::to_string(actionUpdate.size()));
  }
  void Updatee() override { ++steps; }
  void ABSAnimatorRun() override { animplay = "Run"; }
  void ABSAnimatorAttack() override { animplay = "Attack"; }
  void AbsUpdateAnimIdle() override { calls.push_back("Idle"); }
  void ABSAnimWin() override { animplay = "Win"; }
  void AbsUpdateAnimAttack() override { calls.push_back("Attack"); }
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    MatMauDefault(maumat, cs, setonline);
  }
  void SetHp(float fillhp, bool setonline) override { SetHpDefault(fillhp, setonline); }
  void SetHpOnline(const EventJson&) override {}
  void SkillMoveOk() override { calls.push_back("SkillMoveOk"); }
  void DayLuiABS() override { DayLuiDefault(0); }
  void LamChamABS(const dataLamCham& data) override { LamChamDefault(data); }
  void BienCuuABS(float time) override { BienCuuDefault(time); }
  int steps = 0;
};

inline void RegisterBattle(engine::Registry& r) {
  RegisterStage(r);
  r.Add<FighterTest>("FighterTest");
}

// The battle statics reset and the fixture's kinds registered on the shell
// test's harness, before the stage is built on it.
struct BattleKinds {
  explicit BattleKinds(engine::testing::Harness& h) {
    ResetBattleStatics();
    h.Register(RegisterBattle);
  }
};

// The shell test with the battle stage (BattleStage's singletons and stage
// are the test's own members).
class BattleTest : public shelltest::ShellTest, private BattleKinds, public BattleStage {
 protected:
  BattleTest()
      : ShellTest(shelltest::fs::path(VELMORA_TEST_DIR) / "fixtures", &RegisterStageKinds),
        BattleKinds(h),
        BattleStage(h) {
    EXPECT_TRUE(stage) << "no stage template";
  }
  ~BattleTest() override { ResetBattleStatics(); }

  VienChinh& vc() { return *stage; }
  GiaoDienTest& hud() {
    auto* h = dynamic_cast<GiaoDienTest*>(stage->GetGiaoDien());
    EXPECT_NE(h, nullptr);
    return *h;
  }
  engine::testing::FakeSocket& socket() { return net.socket(); }
  // Delivers the pushed event "VienChinh" with `json` at the next frame.
  void Push(std::string_view json) {
    socket().Push("VienChinh", std::string(json));
    h.Step();
  }
  // A unit `name` at x under the team root `team` built in code: onUnit on
  // the unit, the animation receiver, then a sleeping child "SkillDra" with
  // fighter K, a hidden HP bar and `skills` hidden skill objects; set runs
  // on the fighter before it wakes, which it does before this returns.
  template <class K>
  K* DungQuai(engine::SceneObject* team, const std::string& name, float x, int skills,
              const std::function<void(K&)>& set = {},
              const std::function<void(engine::SceneObject&)>& onUnit = {}) {
    engine::SceneObject* unit = engine::SceneObject::Create(name, team);
    unit->SetPosition({x, 0, 0});
    if (onUnit) onUnit(*unit);
    unit->AddComponent<DraUpdateAnimator>();
    engine::SceneObject* dra = engine::SceneObject::Create("SkillDra", unit);
    dra->SetActive(false);
    K* f = dra->AddComponent<K>();
    engine::SceneObject* bar = engine::SceneObject::Create("ThanhHp", dra);
    bar->SetActive(false);
    f->ImgHp = engine::SceneObject::Create("ImgHp", bar)->AddComponent<engine::Image>();
    f->ImgHp->fillAmount = 1;
    for (int i = 0; i < skills; ++i) {
      engine::SceneObject* s = engine::SceneObject::Create("Skill" + std::to_string(i), dra);
      s->SetActive(false);
      s->AddComponent<SkillEffect>();
      f->skillObj.emplace_back(s);
    }
    if (set) set(*f);
    dra->SetActive(true);
    return f;
  }
  // A unit of the fixture's kind under the team root `team`, named `id`.
  FighterTest* SpawnUnit(engine::SceneObject* team, const std::string& id) {
    auto t = engine::Resources::Load<engine::Template>("GameData/DragonChuaBuild/RongTest2");
    EXPECT_TRUE(t);
    // Named before its first activation, as the spawn does.
    engine::SceneObject* holder = engine::SceneObject::Create("holder");
    holder->SetActive(false);
    engine::SceneObject* unit = engine::Instantiate(*t, holder);
    unit->SetName(id);
    unit->SetParent(team, false);
    engine::Destroy(holder);
    auto* fighter = unit->FindChild("SkillDra")->GetComponent<FighterTest>();
    if (auto* receiver = unit->GetComponent<DraUpdateAnimator>()) receiver->DragonPVEControllerr = fighter;
    return fighter;
  }
  // Fires an animation event on a unit at once, as its animator would.
  static void Fire(engine::SceneObject* unit, std::string_view event) {
    unit->SendMessage(event);
  }

};

}  // namespace game::battletest
