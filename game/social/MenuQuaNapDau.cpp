/*
 * Passes the gift menu's buttons on to the menu cache and the game screen, looked up at each
 * press; without them nothing opens or closes.
 */
#include "game/social/MenuQuaNapDau.h"

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"

namespace game {

void MenuQuaNapDau::OpenMenuNap() {
  AllMenu* menus = AllMenu::ins.Get();
  if (menus == nullptr) {
    debug::LogWarning("MenuQuaNapDau: no menu cache for \"MenuNapThe\"");
    return;
  }
  // The index is read at the press, because opening or closing other menus can change this menu's
  // place among its siblings.
  menus->GetCreateMenu("MenuNapThe", nullptr, true, sceneObject()->GetSiblingIndex() + 1);
}

void MenuQuaNapDau::DonateBank() {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) {
    debug::LogWarning("MenuQuaNapDau: no game screen for the fan page");
    return;
  }
  game->HoiMoFanpage(
      "Chuyển hướng đến Fanpage, bạn vui lòng inbox để biết cách thức donate qua Bank/Momo.");
}

void MenuQuaNapDau::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuQuaNapDau");
}

}  // namespace game
