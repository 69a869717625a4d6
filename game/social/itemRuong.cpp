/*
 * Handles a tap on a chest. In a friend's house the item goes to OfferAsGift and no request is
 * sent from here; otherwise a "UseItem" request goes out, and its reply either shows the server's
 * message and closes the chest menu, or opens it and loads the board.
 */
#include "game/social/itemRuong.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/island/BagDrag.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/social/Friend.h"
#include "game/social/MenuQuayRuong.h"
#include "game/social/MenuRequests.h"

namespace game {

void itemRuong::XemRuong(bool autoquay) {
  if (Friend::ins && Friend::ins->QuaNha) {
    engine::SceneObject* count = engine::ChildAt(sceneObject(), 0);
    island::OfferAsGift(*sceneObject(), nameruong,
                        count ? count->GetComponent<engine::Text>() : nullptr);
    return;
  }
  RequestJson j = net::Request("Main", "UseItem");
  j["data"]["nameitem"] = nameruong;
  // The callback copies the name and the flag instead of capturing `this`, so the reply doesn't
  // depend on this component still being there.
  net::Send("itemRuong", j,
      [name = nameruong, autoquay](const RequestJson& a) {
        AllMenu* menus = AllMenu::ins.Get();
        if (a["status"].AsString() != "0") {
          menureq::Notice(a["message"].AsString());
          if (menus) menus->CloseMenu(MenuQuayRuong::kMenu);
          return;
        }
        engine::SceneObject* menu = menus ? menus->OpenMenu(MenuQuayRuong::kMenu) : nullptr;
        auto* screen = menu ? menu->GetComponent<MenuQuayRuong>() : nullptr;
        if (!screen) {
          debug::LogWarning("itemRuong: no chest screen \"MenuGiaoDienRuong\"");
          menureq::HideWaitOverlay();
          return;
        }
        screen->LoadBoard(a, name);
        // The spin comes after LoadBoard, on the same screen.
        if (autoquay) screen->QuayRuong();
      }, net::Gate::Force);
}

}  // namespace game
