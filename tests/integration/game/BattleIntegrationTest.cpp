// A dungeon battle of the real game scene against tests/server: the stage
// asks for the battle, the set-up fills the card bar, cards are summoned
// and a dead dragon revived on the push channel with the server's spawn
// answers, the red tower falls, the win is reported and the return button
// leaves for the dungeon map.
//
// The fighters of the set-up ("RongLua", "RongDat" and the red
// "QuaiVienChinhNew" of the default scenario) have no battle templates in
// the game's assets yet, so the client refuses to place them; the tower is
// brought down the way a fighter's hits would.

#include <chrono>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;

class BattleIntegration : public testsupport::LiveGame {
 protected:
  BattleIntegration()
      : LiveGame({.account = "battle-1",
                  .registerTypes = [](engine::testing::Harness& h) { h.Register(modes::Register); }}) {}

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
};

TEST_F(BattleIntegration, DungeonBattleIsFoughtWonAndLeft) {
  SignInToTheGame();
  VienChinh* stage = VienChinh::vienchinh.Get();
  ASSERT_NE(stage, nullptr);
  // The dungeon map screen is not built yet: a hidden stand-in in the cache.
  SceneObject* map = SceneObject::Create("menuPhoban", AllMenu::ins->sceneObject());
  map->SetActive(false);
  AllMenu::ins->menu["menuPhoban"] = map;

  const auto asked = std::chrono::steady_clock::now();
  stage->GetDoiHinh("map1", CheDoDau::VienChinh);
  GiaoDienPVPBase* hud = stage->GetGiaoDien();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(Until([&] { return hud->Cards().size() == 2; })) << "the set-up's two cards";
  EXPECT_EQ(hud->Cards()[1]->idRong, "rong2");
  ASSERT_TRUE(Until([&] { return stage->dangdau && !hud->panelBatdau->activeSelf(); })) << "the countdown";
  // The scenario's own spawns (one with a crystal) arrive 4.6 s and 5 s after the request.
  ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(5400); }));
  h.StepFrames(5);

  // A first summon and, after its death, a revival paid in HuyenTinh.
  ItemRongVienChinh* card = hud->Cards()[1];
  card->button()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Received("trieuhoirong").size() == 1; }));
  EXPECT_EQ(Received("trieuhoirong")[0], "rong2");
  EXPECT_EQ(hud->SoDoihinh, 1);
  Inventory::ins->AddItem("HuyenTinh", 10 - Crystals());
  ASSERT_EQ(Crystals(), 10);
  hud->RongChet("rong2");
  ASSERT_TRUE(Until([&] { return Received("rongdie").size() == 1; }));
  EXPECT_EQ(card->txtChiPhi()->text.value(), "5") << "2 stars x 2.5, halves to even";
  card->button()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Crystals() == 5; })) << "the spawn answer takes the revival's cost";
  EXPECT_EQ(Received("trieuhoirong").size(), 2u);

  // The red tower falls: the stage wins 3.5 s later and reports it.
  auto* tower = stage->TruDo->GetComponent<TruVienChinh>();
  ASSERT_NE(tower, nullptr);
  for (int bar = 0; bar < 3; ++bar) tower->MatMau(tower->MaxHp[0] + 1, false);
  ASSERT_TRUE(Until([&] { return Received("WinVienChinh").size() == 1; }));
  EXPECT_EQ(Received("WinVienChinh")[0], "map1");
  EXPECT_TRUE(hud->menuWin->activeSelf());

  SceneObject* back = hud->menuWin->FindChild("btnQuayVe");
  ASSERT_NE(back, nullptr);
  back->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  EXPECT_TRUE(map->activeSelf()) << "back on the dungeon map";
  EXPECT_FALSE(stage->enabled());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace game
