/*
 * Reads the menu's JSON from the asset folder, instantiates it and points the Inventory's fields
 * at objects looked up by path inside the new window. The fixture first enters the game, adds the
 * Inventory to the game's own scene object and creates the two named roots, then builds the window
 * and runs a frame. The paths are plain strings, so renaming an object in the template means
 * changing it here too.
 */
#pragma once
// The bag window from its real template, wired to the bag as the game scene
// wires it; BagRoadFixture puts it on the request-road game scene with the
// menus and the top pop-up layer.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "tests/game/net/RoadFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::shelltest {

// The stream is not checked, so a file that cannot be opened reaches Parse as empty text. On a
// parse error the bag's fields stay untouched and the result is null.
inline engine::SceneObject* MakeBagWindow(Inventory& bag, engine::SceneObject* parent) {
  std::ifstream in(AssetsRoot() / "GameData/Menu/menuTuiDo.json");
  std::stringstream text;
  text << in.rdbuf();
  auto t = engine::Template::Parse(text.str(), "GameData/Menu/menuTuiDo.json");
  EXPECT_TRUE(t.ok()) << t.error();
  // EXPECT_TRUE records a failure but carries on, and ASSERT cannot be used in a function that
  // returns a value, so this return keeps the failed result from being dereferenced.
  if (!t.ok()) return nullptr;
  engine::SceneObject* w = engine::Instantiate(**t, parent);
  w->SetActive(true);
  bag.menuTuiDo = w;
  bag.tuido = w->Find("tuido");
  bag.tuirong = w->Find("tuirong");
  bag.tuingoc = w->Find("tuingoc");
  bag.TuiGiap = w->Find("TuiGiap");
  bag.Otuithuong = w->Find("tuido/ContentTui");
  bag.TuiRong = w->Find("tuirong/ContentRong");
  bag.contentNgoc = w->Find("tuingoc/ContentNgoc");
  bag.contentGiap = w->Find("TuiGiap/ContentGiap");
  bag.OSlot = w->Find("Mau/OSlot");
  bag.SlotNgoc = w->Find("Mau/SlotNgoc");
  bag.slotgiap = w->Find("Mau/slotgiap");
  bag.ItemRong = w->Find("Mau/ItemRong");
  bag.txtTrang = w->Find("Panel/txtTrang")->GetComponent<engine::Text>();
  bag.txtTenTui = w->Find("Panel/txtTenTui")->GetComponent<engine::Text>();
  bag.btnsangtrai = w->Find("Panel/btnsangtrai");
  bag.btnsangtraicuoi = w->Find("Panel/btnsangtraicuoi");
  bag.btnsangphai = w->Find("Panel/btnsangphai");
  bag.btnsangphaicuoi = w->Find("Panel/btnsangphaicuoi");
  bag.HuyThaoTac = w->Find("Panel/HuyThaoTac");
  return w;
}

class BagRoadFixture : public testsupport::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    h.Register(RegisterAll);
    engine::Resources::SetRoot(AssetsRoot());
    EnterGame();
    engine::SceneObject* camera = game().sceneObject();
    bag = camera->AddComponent<Inventory>();
    engine::SceneObject* menus = engine::SceneObject::Create("Canvasmenu");
    menus->AddComponent<AllMenu>();
    engine::SceneObject::Create("CanvasTrenCung")->AddComponent<engine::Canvas>();
    MakeBagWindow(*bag, menus);
    h.Step();
  }

  // Borrowed from the game's scene object; null until SetUp has run.
  Inventory* bag = nullptr;
};

}  // namespace game::shelltest
