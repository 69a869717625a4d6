// CrGame's quick notices: the stack is the cached menu "infoitem" under
// the top pop-up layer (QuickNotice.h, game style).

#include <string>

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuickNotice.h"

namespace game {

engine::SceneObject* CrGame::NoticeStack() {
  AllMenu* menus = AllMenu::ins.Get();
  if (!menus) {
    debug::LogWarning("CrGame: the menus have not started; no quick notice");
    return nullptr;
  }
  return menus->GetCreateMenu("infoitem", trencung.Get(), true, 1);
}

void CrGame::OnThongBaoNhanh(std::string_view s, float time, bool disnable) {
  if (s.empty()) return;  // neither creates nor moves the stack
  // The removal of a copy runs on the bag, which outlives every item.
  engine::Component* host = Inventory::ins ? static_cast<engine::Component*>(Inventory::ins.Get())
                                           : static_cast<engine::Component*>(this);
  ShowQuickNotice(NoticeStack(), s, time, disnable, NoticeStyle::Game, host);
}

void CrGame::OffThongBaoNhanh(short id) {
  HideQuickNotices(NoticeStack(), std::to_string(id));
}

}  // namespace game
