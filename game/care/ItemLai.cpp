/*
 * Passes the tapped list entry itself to the breeding screen, which is looked up in the menu cache
 * on each tap; if none is found, the tap only logs a warning.
 */
#include "game/care/ItemLai.h"

#include "engine/core/SceneObject.h"
#include "game/care/LaiRong.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"

namespace game {

void ItemLai::ClickDeLai() {
  engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  LaiRong* screen = menu != nullptr ? menu->GetComponent<LaiRong>() : nullptr;
  if (screen == nullptr) {
    debug::LogWarning("ItemLai: no breeding screen \"MenuLaiRong\" in the menu cache");
    return;
  }
  screen->ChonRong(*this);
}

}  // namespace game
