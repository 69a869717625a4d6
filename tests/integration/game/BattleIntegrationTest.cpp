// A dungeon battle of the real game scene against tests/server: the player
// enters a level from the dungeon map, the stage asks for the battle, the
// set-up fills the card bar, cards are summoned and a fallen dragon revived
// on the push channel with the server's spawn answers, the blue fighters
// walk up and fire until the red tower falls, the win is reported and the
// return button leads back to the dungeon map.
//
// The set-up's kinds are the standard test kinds of the battle fixtures
// ("RongBayChuan" flier, "RongDiChuan" walker; tests/game/battle/fixtures):
// their battle templates, skill templates and animator data come in the
// game's dragon package, the first place the game looks for a battle kind.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/Register.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/LogCapture.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/game/care/HinhRong.h"
#include "tests/integration/game/FixtureKinds.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;

class BattleIntegration : public testsupport::LiveGame {
 protected:
  BattleIntegration()
      : LiveGame({.account = "battle-1", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                    h.Register(testsupport::RegisterFixtureKinds);
                  }}) {}

  // Pictures and animator data through Resources, as the app has them: the
  // fighters' animator data then comes from the dragon package too.
  void SetUp() override {
    LiveGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::InstallRenderResources();
  }

  // The emits of `event` the server received, as their first argument.
  std::vector<std::string> Received(const std::string& event) {
    std::vector<std::string> out;
    for (const Json& e : LogOf("emit", event)) {
      out.push_back(e["args"].empty() ? std::string() : e["args"][0].get<std::string>());
    }
    return out;
  }
  static int Crystals() {
    const auto& items = Inventory::ins->ListItemThuong;
    auto it = items.find("itemHuyenTinh");
    return it == items.end() ? 0 : it->second.soluong;
  }
  // The living fighter of the unit `id` of a team, or null.
  static DragonPVEController* Fighter(const SceneObject* team, const std::string& id) {
    if (!team) return nullptr;
    for (int i = 1; i < team->ChildCount(); ++i) {
      if (team->Child(i)->name() != id) continue;
      if (DragonPVEController* f = PVEManager::FighterOf(team->Child(i)); f && f->hp > 0) return f;
    }
    return nullptr;
  }
  // The x of the foremost living fighter of a team (lowest float when none).
  static float FrontX(const SceneObject& team) {
    float front = std::numeric_limits<float>::lowest();
    for (int i = 1; i < team.ChildCount(); ++i) {
      const DragonPVEController* f = PVEManager::FighterOf(team.Child(i));
      if (f && f->hp > 0) front = std::max(front, team.Child(i)->position().x);
    }
    return front;
  }
  static float TowerHp(const TruVienChinh& tower) {
    return std::accumulate(tower.Hp.begin(), tower.Hp.end(), 0.0f);
  }
};

TEST_F(BattleIntegration, DungeonBattleIsFoughtWonAndLeft) {
  SignInToTheGame();
  ASSERT_TRUE(testsupport::LoadFixtureKinds());
  engine::Random::InitState(30);
  ::testsupport::LogCapture captured;
  const engine::Ref<VienChinh> stage = VienChinh::vienchinh;
  ASSERT_TRUE(stage);

  // The player opens the dungeon map, picks a level and enters it.
  CrGame::ins->OpenMapPhoBan();
  h.Step();
  const engine::Ref<SceneObject> map = AllMenu::ins->Cached("menuPhoban");
  ASSERT_TRUE(map);
  map->Find("Levels/PhoBan2")->GetComponent<XemLevelPhoBan>()->Chon();
  const engine::Ref<InfoLevelPhoBan> info = map->GetComponent<XemPhoBan>()->infolevel;
  ASSERT_TRUE(info);
  ASSERT_TRUE(Until([&] { return info->menuInfo->activeSelf(); })) << "the level's information";
  info->VaoMap();
  EXPECT_FALSE(map->activeSelf());
  ASSERT_TRUE(Until([&] { return Received("DoiHinhDanh").size() == 1; }));
  EXPECT_EQ(Received("DoiHinhDanh")[0], "PhoBan2/VienChinh");

  const engine::Ref<GiaoDienPVPBase> hud = stage->GetGiaoDien();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(Until([&] { return hud->Cards().size() == 2; })) << "the set-up's two cards";
  EXPECT_EQ(hud->Cards()[1]->idRong, "rong2");
  ASSERT_TRUE(Until([&] { return stage->dangdau && !hud->panelBatdau->activeSelf(); })) << "the countdown";
  // The scenario's own spawns arrive 4.6 s (blue "rong1", with a crystal)
  // and 5 s (red "quai1") after the request.
  const engine::Ref<SceneObject> blue = stage->TeamXanh, red = stage->TeamDo;
  ASSERT_TRUE(blue && red);
  ASSERT_TRUE(Until([&] { return Fighter(blue.Get(), "rong1") && Fighter(red.Get(), "quai1"); }))
      << "the scenario's spawns placed";
  const engine::Ref<TruVienChinh> tower = stage->TruDo->GetComponent<TruVienChinh>();
  ASSERT_TRUE(tower);
  const float towerFull = TowerHp(*tower);
  const float middle = (stage->TruXanh->position().x + stage->TruDo->position().x) / 2;

  // A first summon; the dragon falls and is revived, paid in HuyenTinh.
  const engine::Ref<ItemRongVienChinh> card = hud->Cards()[1];
  card->button()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Received("trieuhoirong").size() == 1; }));
  EXPECT_EQ(Received("trieuhoirong")[0], "rong2");
  EXPECT_EQ(hud->SoDoihinh, 1);
  ASSERT_TRUE(Until([&] { return Fighter(blue.Get(), "rong2") != nullptr; })) << "the summon's spawn placed";
  Inventory::ins->AddItem("HuyenTinh", 10 - Crystals());
  ASSERT_EQ(Crystals(), 10);
  DragonPVEController* rong2 = Fighter(blue.Get(), "rong2");
  rong2->MatMau(rong2->hp + 1, nullptr, false);
  ASSERT_TRUE(Until([&] { return Received("rongdie").size() == 1; })) << "the fall reported";
  EXPECT_EQ(Received("rongdie")[0], "rong2");
  EXPECT_EQ(card->txtChiPhi()->text.value(), "5") << "2 stars x 2.5, halves to even";
  card->button()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Crystals() == 5; })) << "the spawn answer takes the revival's cost";
  EXPECT_EQ(Received("trieuhoirong").size(), 2u);
  ASSERT_TRUE(Until([&] { return Fighter(blue.Get(), "rong2") != nullptr; })) << "the revived dragon placed";

  // The blue fighters walk up to the red tower and bring it down; the
  // stage wins 3.5 s after the fall and reports it.
  ASSERT_TRUE(Until([&] { return tower && TowerHp(*tower) < towerFull; }, std::chrono::seconds(120)))
      << "the fighters hit the red tower";
  EXPECT_GT(FrontX(*blue), middle) << "at the first hit a fighter stands on the red half";
  ASSERT_TRUE(Until([&] { return Received("WinVienChinh").size() == 1; }, std::chrono::seconds(240)))
      << "the red tower fell (hp left " << TowerHp(*tower) << " of " << towerFull << ")";
  EXPECT_EQ(Received("WinVienChinh")[0], "PhoBan2");
  EXPECT_TRUE(hud->menuWin->activeSelf());
  for (const std::string& line : captured.lines) {
    EXPECT_EQ(line.find("PVEManager: spawn of"), std::string::npos) << line;
  }

  SceneObject* back = hud->menuWin->FindChild("btnQuayVe");
  ASSERT_NE(back, nullptr);
  back->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->activeSelf()) << "back on the dungeon map";
  EXPECT_FALSE(stage->enabled());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace game
