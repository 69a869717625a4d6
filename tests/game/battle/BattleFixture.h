#pragma once
// The battle test stage: the game-scene singletons the stage reaches (main
// camera with CrGame, NetworkManager, Inventory and the zoom; the menu
// cache; the push channel on the fake network), the small stage template
// of fixtures/GameData/Battle/Stage and a test fighter kind whose unit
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

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "game/battle/DraUpdateAnimator.h"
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
#include "tests/game/shell/ShellFixture.h"

namespace game::battletest {

// The battle screen of the fixture: records the line-up cards it is given.
class GiaoDienTest : public GiaoDienPVPBase {
 public:
  static void Reflect(engine::Reflector<GiaoDienTest>& r) { ReflectBase(r); }
  struct Card {
    std::string nameobject, id;
    int sao, tienhoa, index;
    bool operator==(const Card&) const = default;
  };
  std::vector<Card> cards;
  int resets = 0;
  void AddItemRongDanh(const std::string& nameobject, const std::string& id, int sao,
                       int tienhoa, int index) override {
    cards.push_back({nameobject, id, sao, tienhoa, index});
  }
  void ResetAllHienRONG() override { ++resets; }
  // The incoming-unit counts asked for, in order.
  std::vector<std::pair<std::string, int>> hienRong;
  void AddHienRong(const std::string& nameobject, int soluong) override {
    hienRong.emplace_back(nameobject, soluong);
  }
  // The player's dragons reported dead, in order.
  std::vector<std::string> chet;
  void RongChet(const std::string& idrong) override { chet.push_back(idrong); }
};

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
  shelltest::RegisterAll(r);
  battle::Register(r);
  r.Add<GiaoDienTest>("GiaoDienPVP");
  r.Add<FighterTest>("FighterTest");
}

inline void ResetBattleStatics() {
  ReplayData::speedReplay = 1;
  ReplayData::time = 0;
  ReplayData::quayve = nullptr;
  ReplayData::Record = false;
  ReplayData::Replay = false;
  ReplayData::ResetRecord();
  ThongKeDame::ResetThongKe();
  ThongKeDame::Set = false;
  VienChinh::Ops().Clear();
  VienChinh::hooks = {};
  PVEManager::hooks = {};
  Setting::cauhinh = CauHinh::CauHinhCao;
  engine::Random::InitState(25);
}

// A battle dragon record of kind with fighter id; `more` adds members
// (",\"namerong\":\"X\"").
inline std::string BanGhi(std::string_view id, std::string_view kind, std::string_view more = "",
                          float tamdanhxa = 1) {
  return std::string(R"({"id":")") + std::string(id) + R"(","nameobject":")" + std::string(kind) +
         R"(","sao":3,"chiso":{"hp":1000,"sucdanh":100,"hutmau":0,"netranh":0,"tilechimang":0,)" +
         R"("giapso":0,"giapphantram":0,"xuyengiap":0},"chisoget":{"tocchay":2,"tamdanhxa":)" +
         std::to_string(tamdanhxa) + "}" + std::string(more) + "}";
}

class BattleTest : public shelltest::ShellTest {
 protected:
  BattleTest() : ShellTest(shelltest::fs::path(VELMORA_TEST_DIR) / "fixtures") {
    ResetBattleStatics();
    h.Register(RegisterBattle);
    auto* fbObj = engine::SceneObject::Create("facebookManager");
    fbObj->AddComponent<LoginFacebook>()->id = "acc-1";
    channel = engine::SceneObject::Create("SocketIO");
    channel->AddComponent<PushChannel>();
    camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 7;
    game = camera->AddComponent<CrGame>();
    camera->AddComponent<NetworkManager>()->go = channel;
    inventory = camera->AddComponent<Inventory>();
    zoom = camera->AddComponent<ZoomCamera>();
    giaodien = engine::SceneObject::Create("Giaodien");
    game->giaodien = giaodien;
    game->AllDao = engine::SceneObject::Create("AllDao");
    bgDao = engine::SceneObject::Create("BGDao1", game->AllDao.Get());
    game->DangODao = 1;
    menus = engine::SceneObject::Create("Canvasmenu");
    menus->AddComponent<AllMenu>();
    auto stageTemplate = engine::Resources::Load<engine::Template>("GameData/Battle/Stage");
    EXPECT_TRUE(stageTemplate);
    stageObj = engine::Instantiate(*stageTemplate);
    stage = stageObj->GetComponent<VienChinh>();
    stage->SetEnabled(false);
    h.Step();
    game->giaodien = giaodien;  // CrGame's start looks it up by name
    net.socket().SetOpen(true);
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

  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
  engine::SceneObject* channel = nullptr;
  engine::SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  Inventory* inventory = nullptr;
  ZoomCamera* zoom = nullptr;
  engine::SceneObject* giaodien = nullptr;
  engine::SceneObject* bgDao = nullptr;
  engine::SceneObject* menus = nullptr;
  engine::SceneObject* stageObj = nullptr;
  engine::Ref<VienChinh> stage;
};

}  // namespace game::battletest
