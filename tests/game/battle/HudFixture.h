#pragma once
// The battle screen "GiaoDienPVP" of the real template on the real game
// scene's stage, with the fake push channel open: cards, the strip, the
// buttons and what they emit. The time scale is put back to 1 and the
// static battle state cleared around every test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "game/shell/Inventory.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::hudtest {

// The positions from, from + 1, ..., to - 1.
inline std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

class HudFixture : public shelltest::GameSceneFixture {
 protected:
  void SetUp() override {
    h.Register(game::modes::Register);
    ReplayData::speedReplay = 1;
    ThongKeDame::ResetThongKe();
    LoadGameScene();
    ASSERT_TRUE(VienChinh::vienchinh);
    hud = VienChinh::vienchinh->GetGiaoDien();
    ASSERT_NE(hud, nullptr);
    net.socket().SetOpen(true);
    h.Step();
    net.socket().ClearEmits();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    ReplayData::speedReplay = 1;
    ThongKeDame::ResetThongKe();
    ThongKeDame::Set = false;
    VienChinh::Ops().Clear();
  }

  AllMenu& menus() { return *AllMenu::ins; }
  CrGame& game() { return *CrGame::ins; }
  static engine::EventSystem* events() { return engine::EventSystem::current(); }

  // Texts of the quick notices on show, oldest first.
  static std::vector<std::string> Notices() { return ::testsupport::QuickNotices(); }

  VienChinh& stage() { return *VienChinh::vienchinh; }

  // n cards "r0".."r<n-1>" of kind RongLua with `sao` stars.
  void AddCards(int n, int sao = 3) {
    for (int i = 0; i < n; ++i) hud->AddItemRongDanh("RongLua", "r" + std::to_string(i), sao, 1, i);
  }
  ItemRongVienChinh& Card(int i) {
    const auto cards = hud->Cards();
    EXPECT_LT(i, static_cast<int>(cards.size()));
    return *cards.at(static_cast<std::size_t>(i));
  }
  // Positions of the cards on show.
  std::vector<int> Shown() {
    std::vector<int> out;
    const auto cards = hud->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (cards[i]->sceneObject()->activeSelf()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // The payloads sent on `event`, as JSON text.
  std::vector<std::string> Sent(std::string_view event) {
    std::vector<std::string> out;
    for (const auto& e : net.socket().EmitsOf(event)) out.push_back(e.data);
    return out;
  }
  static std::string Q(std::string_view s) { return "\"" + std::string(s) + "\""; }

  void SetCrystals(int n) {
    Inventory::ins->ListItemThuong["itemHuyenTinh"].soluong = n;
  }
  static void SetCost(ItemRongVienChinh& card, std::string_view cost) { card.txtChiPhi()->text = std::string(cost); }

  // The strip's slots as "name:text" with a "-" for a hidden slot.
  std::vector<std::string> Strip() {
    std::vector<std::string> out;
    engine::SceneObject* strip = hud->HienRongObj.Get();
    for (int i = 0; i < strip->ChildCount(); ++i) {
      engine::SceneObject* slot = strip->Child(i);
      const auto* t = slot->Child(2)->GetComponent<engine::Text>();
      out.push_back(slot->name() + ":" + t->text.value() + (slot->activeSelf() ? "" : "-"));
    }
    return out;
  }

  GiaoDienPVPBase* hud = nullptr;
};

}  // namespace game::hudtest
