#pragma once
// The bag window from its real template, wired to the bag as the game scene
// wires it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/ui/Text.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::shelltest {

inline engine::SceneObject* MakeBagWindow(Inventory& bag, engine::SceneObject* parent) {
  std::ifstream in(AssetsRoot() / "GameData/Menu/menuTuiDo.json");
  std::stringstream text;
  text << in.rdbuf();
  auto t = engine::Template::Parse(text.str(), "GameData/Menu/menuTuiDo.json");
  EXPECT_TRUE(t.ok()) << t.error();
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

}  // namespace game::shelltest
