#pragma once
// The battle stage without a test framework, for the battle tests and the
// battle benches: the game-scene singletons the stage reaches (main camera
// with CrGame, NetworkManager, Inventory and the zoom; the menu cache; the
// push channel on the fake network), the small stage template of
// fixtures/GameData/Battle/Stage, the fixture battle screen and the two
// standard fixture kinds (test assets, not game kinds):
//   "RongDiChuan"   walker (FighterDiChuan), one attack event per attack
//   "RongBayChuan"  flier (FighterBayChuan), two attack events per attack,
//                   each firing the first free of its projectiles
// each with two SkillEffect projectiles (speeds 15 and 12), both bound to
// the fighter's hit.
//
//   engine::testing::Harness h;            // resources on the fixtures folder
//   h.Register(battletest::RegisterStage);
//   battletest::BattleStage world(h);

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Random.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/battle/DraChuan.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/Register.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/island/ZoomCamera.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Setting.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/GameTypes.h"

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

// The standard walker: every slot standard, first-free firing.
class FighterDiChuan : public DraChuan {
 public:
  static void Reflect(engine::Reflector<FighterDiChuan>& r) { ReflectBase(r); }
  FighterDiChuan() : DraChuan(Dang::Di, CachBan::SkillTrong) {}

 protected:
  void AbsStart() override { GanSkillMoveOk(1); }  // both projectiles hit
};

// The standard flier: first-free firing on each of its attack events.
class FighterBayChuan : public DraChuan {
 public:
  static void Reflect(engine::Reflector<FighterBayChuan>& r) { ReflectBase(r); }
  FighterBayChuan() : DraChuan(Dang::Bay, CachBan::SkillTrong) {}

 protected:
  void AbsStart() override { GanSkillMoveOk(1); }
  bool LaSuKienBan() const override { return stateAnimAttack <= maxStateAttack; }
};

// The test's battle screen first: a name keeps the first type registered
// under it, and the program registers the real "GiaoDienPVP".
inline void RegisterStageKinds(engine::Registry& r) {
  r.Add<GiaoDienTest>("GiaoDienPVP");
  r.Add<FighterDiChuan>("FighterDiChuan");
  r.Add<FighterBayChuan>("FighterBayChuan");
}
inline void RegisterStage(engine::Registry& r) {
  RegisterStageKinds(r);
  ::testsupport::RegisterGameTypes(r);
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

// The singletons and the stage in the harness h (types registered with
// RegisterStage, resources on the fixtures folder). The stage is made
// disabled, after one frame.
struct BattleStage {
  explicit BattleStage(engine::testing::Harness& h) : net(engine::testing::InstallFakeNet(h.runtime())) {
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
    if (stageTemplate) {
      stageObj = engine::Instantiate(*stageTemplate);
      stage = stageObj->GetComponent<VienChinh>();
      stage->SetEnabled(false);
    }
    h.Step();
    game->giaodien = giaodien;  // CrGame's start looks it up by name
    net.socket().SetOpen(true);
  }

  engine::testing::FakeNet net;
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

// A harness of its own with the stage in it: resources on the battle
// fixtures, render resources, silent audio, the battle statics reset and
// the random stream seeded (and reset again at the end).
struct BattleWorld {
  BattleWorld() {
    ResetBattleStatics();
    h.Register(RegisterStage);
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/tests/game/battle/fixtures");
    engine::InstallRenderResources();
    engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
    world.emplace(h);
  }
  ~BattleWorld() {
    world.reset();
    ResetBattleStatics();
    engine::Sprites::SetLoader(nullptr);
  }
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  engine::testing::Harness h;
  std::optional<BattleStage> world;
};

// A battle record of a standard fixture kind with attack dame, critical
// chance chimang, reach tamdanhxa and hit points hp.
inline std::string BanGhiChuan(std::string_view id, std::string_view kind, float dame,
                               float chimang, float tamdanhxa, float hp = 1000) {
  return std::string(R"({"id":")") + std::string(id) + R"(","nameobject":")" + std::string(kind) +
         R"(","sao":3,"chiso":{"hp":)" + std::to_string(hp) + R"(,"sucdanh":)" +
         std::to_string(dame) +
         R"(,"hutmau":0,"netranh":5,"tilechimang":)" + std::to_string(chimang) +
         R"(,"giapso":0,"giapphantram":0,"xuyengiap":0},"chisoget":{"tocchay":2,"tamdanhxa":)" +
         std::to_string(tamdanhxa) + "}}";
}

// The seeded battle of the standard fixture kinds: the stage opened for a
// three-minute fight, the countdown, then `perSide` units a side (walkers
// and fliers by turns; the blue side hits a little harder), stepped at
// `fps` frames per second of game time until a tower falls or `limit`
// seconds of battle have passed.
class StandardBattle {
 public:
  struct Ketqua {
    std::string tower;            // the tower that fell ("" when none did)
    long long physicsStep = -1;   // the physics step of its fall
    std::vector<std::pair<std::string, float>> survivors;  // unit name, hp
    double battleSeconds = 0;     // game time from the start of the fight
    bool operator==(const Ketqua&) const = default;
  };

  StandardBattle(engine::testing::Harness& h, BattleStage& world) : h_(h), world_(world) {}

  // Opens the stage and runs the countdown (seed fixed first).
  void Open(unsigned seed) {
    engine::Random::InitState(seed);
    VienChinh& vc = *world_.stage;
    vc.TruXanh->SetPosition({-12, 0, 0});
    vc.TruDo->SetPosition({12, 0, 0});
    vc.GetDoiHinh("Map1", CheDoDau::VienChinh);
    world_.net.socket().Push("VienChinh", R"({"doihinh":[],"skill":[],"time":3})");
    for (auto* t : {vc.TruXanh.Get(), vc.TruDo.Get()}) {
      if (auto* tru = t->GetComponent<TruVienChinh>()) {
        engine::Ref<engine::SceneObject> ref(t);
        tru->actionwin = [this, ref] {
          fell_ = ref ? ref->name() : "?";
          step_ = static_cast<long long>(engine::Time::fixedTime() / engine::Time::fixedDeltaTime() + 0.5);
        };
      }
    }
    h_.Step(dt());
    h_.StepSeconds(4.5, dt());  // the countdown ends at 4.4 s
  }
  // Spawns the units of both sides.
  void Spawn(int perSide) {
    for (int i = 0; i < perSide; ++i) {
      const char* kind = i % 2 == 0 ? "RongDiChuan" : "RongBayChuan";
      const float reach = i % 2 == 0 ? 1.0f : 3.0f;
      for (bool xanh : {true, false}) {
        const std::string id = (xanh ? "x" : "d") + std::to_string(i);
        const float dame = xanh ? 120.0f : 100.0f;
        const auto rec = EventJson::Parse(BanGhiChuan(id, kind, dame, 10, reach, 1000 * hpScale));
        if (rec) PVEManager::TrieuHoiDra(*rec, xanh ? "TeamXanh" : "TeamDo");
      }
    }
  }
  // Spawns the units of both sides inside the physics step that reaches
  // battle time `at` (4.4 s ends the countdown), stepping frames until then: the
  // same step at any frame rate.
  void SpawnInStep(int perSide, float at) {
    bool done = false;
    world_.stage->StartRoutine(SpawnWhen(this, perSide, at, &done));
    while (!done) h_.Step(dt());
  }
  // Towers that do not fall (long battles for the benches).
  void TruKhongDo() {
    for (auto* tower : {world_.stage->TruXanh.Get(), world_.stage->TruDo.Get()}) {
      auto* t = tower->GetComponent<TruVienChinh>();
      t->Hp = t->MaxHp = {1e9f, 1e9f, 1e9f};
    }
  }
  // One frame; false once a tower fell or the limit passed.
  bool Step(double limit) {
    if (!fell_.empty() || elapsed_ >= limit) return false;
    h_.Step(dt());
    elapsed_ += dt();
    return fell_.empty() && elapsed_ < limit;
  }
  Ketqua Run(unsigned seed, int perSide, double limit) {
    Open(seed);
    Spawn(perSide);
    while (Step(limit)) {
    }
    return Result();
  }
  Ketqua Result() const {
    Ketqua k{fell_, step_, {}, elapsed_};
    for (auto* root : {world_.stage->TeamXanh.Get(), world_.stage->TeamDo.Get()}) {
      for (int i = 1; i < root->ChildCount(); ++i) {
        if (const DragonPVEController* f = PVEManager::FighterOf(root->Child(i)))
          k.survivors.emplace_back(root->Child(i)->name(), f->hp);
      }
    }
    return k;
  }
  float dt() const { return 1.0f / fps; }

  float fps = 90;

  // Every unit's HP is multiplied by this (longer battles for the benches).
  float hpScale = 1;

 private:
  static engine::Routine SpawnWhen(StandardBattle* self, int perSide, float at, bool* done) {
    do {
      co_await engine::WaitFixed(1);
    } while (ReplayData::time + 1e-4f < at);
    self->Spawn(perSide);
    *done = true;
  }

  engine::testing::Harness& h_;
  BattleStage& world_;
  std::string fell_;
  long long step_ = -1;
  double elapsed_ = 0;
};

}  // namespace game::battletest
