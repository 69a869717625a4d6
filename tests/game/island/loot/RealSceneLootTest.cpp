// The loot and decorations of island 0 and the divine dragons on the real
// game scene, pressed through the event system the way a player does: the
// templates' own bindings and the bag at work.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemRoi.h"
#include "game/island/ItemTrangTri.h"
#include "game/island/PalvenorManager.h"
#include "game/net/Config.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::islandtest {
namespace {

using engine::SceneObject;

// Plays loot, a decoration and a dragon on the loaded game scene. SetUp loads the scene, hides the
// login menu and keeps island 0 with its position; the tests place their objects relative to that
// position. Coins, the event item and the dragon are pressed through the pointer, so those tests
// also depend on the template bindings, while the decoration test calls Drag itself. Results are
// read from the emitted socket messages, the open HTTP requests and the state of the scene
// objects.
class RealSceneLoot : public shelltest::GameSceneFixture {
 protected:
  void SetUp() override {
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    LoginFacebook::token = "Tok3nABCDEFGHIJ.xyz";
    LoadGameScene();
    net.socket().Notify("open");
    CrGame::ins->menulogin->SetActive(false);
    h.Step();
    dao = CrGame::FindObject(CrGame::ins->AllDao.Get(), "BGDao0");
    // A fatal assertion in SetUp keeps gtest from running the test body, so the tests use dao
    // without checking it.
    ASSERT_NE(dao, nullptr);
    at = dao->position();
  }
  SceneObject* dao = nullptr;
  engine::Vec3 at;
};

TEST_F(RealSceneLoot, TappingACoinSendsEveryCoinToTheGoldCounter) {
  auto list = EventJson::Parse(
      "[{\"x\":" + std::to_string(at.x + 1) + ",\"y\":" + std::to_string(at.y) +
      "},{\"x\":" + std::to_string(at.x - 2) + ",\"y\":" + std::to_string(at.y) + "}]");
  ASSERT_TRUE(list.ok());
  island::PlaceGold(dao, *list);
  h.Step();
  SceneObject* coins = dao->FindChild("itemroi");
  ASSERT_EQ(coins->ChildCount(), 2);
  ui.ClickWorld(coins->Child(0)->position());
  // Only child 0 is tapped: one message stands for the whole group, yet both coins must start
  // their flight.
  EXPECT_EQ(net.socket().EmitsOf("nhatvang").size(), 1u);
  for (int i = 0; i < 2; ++i) {
    auto* flight = coins->Child(i)->GetComponent<QuaBay>();
    EXPECT_TRUE(flight->enabled()) << i;
    // The coins fly to the parent of the gold text, not to the text object.
    EXPECT_EQ(flight->vitribay.Get(), CrGame::ins->txtVang->sceneObject()->parent()) << i;
  }
}

TEST_F(RealSceneLoot, HoldingAnEventItemAsksTheServerAndAQuickReleaseDoesNot) {
  RequestJson d;
  d["nameitem"] = "LongDenSuKien";
  d["namekey"] = "k1";
  d["x"] = std::to_string(at.x + 1);
  d["y"] = std::to_string(at.y);
  engine::Ref<SceneObject> item = PalvenorManager::InsItemDao(d, 0);
  ASSERT_TRUE(item);
  h.Step();
  const engine::Vec3 p = item->position();

  // No frame runs between press and release. The wait afterwards is longer than the 0.35 s hold
  // that does send below, so a ring that kept filling after the release would be caught.
  ui.PressWorld(p);
  ui.ReleaseWorld(p);
  h.StepSeconds(0.5);
  EXPECT_FALSE(net.http().FindOpen("RequestSend23")) << "released before the ring filled a tenth";

  ui.PressWorld(p);
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), item.Get())
      << "the item is the pressed control";
  h.StepSeconds(0.35);
  EXPECT_TRUE(net.http().FindOpen("RequestSend23"));
  EXPECT_GT(island::NhatItemProcess(), 10);
}

TEST_F(RealSceneLoot, ADecorationInTheBagIsDraggedOntoTheIsland) {
  Inventory& bag = *Inventory::ins;
  bag.LoadSlotTuiThuong(4);
  bag.AddItem("CayThong", 2);
  h.Step();
  // The bag files an entry under "item" plus the item's name.
  SceneObject* entry = bag.ListItemThuong.at("itemCayThong").entry.Get();
  ASSERT_NE(entry, nullptr);
  // An object is active in the hierarchy only if all its parents are, so the whole chain is
  // switched on before the step.
  for (SceneObject* o = entry; o != nullptr; o = o->parent())
    o->SetActive(true);  // the bag on show
  h.Step();
  auto* item = entry->GetComponent<ItemTrangTri>();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->txtsoluong);
  EXPECT_EQ(item->txtsoluong->text, "2");
  // Kept before the drag, because a drag moves the entry to another parent.
  SceneObject* slot = entry->parent();
  item->Drag(true);
  entry->SetPosition({at.x + 0.5f, at.y - 1, 0});
  item->Drag(false);
  const auto sent = net.socket().EmitsOf("DropTrangTri");
  ASSERT_EQ(sent.size(), 1u);
  // The message is name+x+y inside quotes. With the island at (0, 0) it would be
  // "CayThong+0.5+-1". Both sides format the same float values, so rounding cannot make them
  // differ.
  EXPECT_EQ(sent[0].data, "\"CayThong+" + engine::text::ToString(at.x + 0.5f) + "+" +
                              engine::text::ToString(at.y - 1) + "\"");
  EXPECT_EQ(entry->parent(), slot);
  EXPECT_EQ(bag.GetItem("CayThong"), 2);
}

TEST_F(RealSceneLoot, TappingADivineDragonOpensItsRing) {
  auto t = engine::Resources::Load<engine::Template>("GameData/Dao/BGDao2");
  ASSERT_TRUE(t);
  // Island 2 is put on the same spot, so island 0 is hidden first to keep its controls from taking
  // the press.
  dao->SetActive(false);
  SceneObject* dao2 = engine::Instantiate(*t, at, CrGame::ins->AllDao.Get());
  dao2->SetName("BGDao2");
  h.Step();
  SceneObject* target = dao2->Find("BeHoaThanLong/HoaThanLong");
  ui.ClickWorld(target->position());
  SceneObject* ring = AllMenu::ins ? AllMenu::ins->Cached("VongTronThanLong") : nullptr;
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), target);
  EXPECT_FALSE(ring->Child(0)->Child(0)->GetComponent<engine::Button>()->interactable)
      << "not hungry";
}

}  // namespace
}  // namespace game::islandtest
