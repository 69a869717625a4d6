/*
 * Sends a tap on an egg one of two ways, depending on whether the player is visiting a friend, and
 * passes the egg's item name along in both.
 */
#include "game/care/ItemTrungRong.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/island/BagDrag.h"
#include "game/island/ThamBan.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"

namespace game {

void ItemTrungRong::Reflect(engine::Reflector<ItemTrungRong>& r) {
  r.Field("nametrung", &ItemTrungRong::nametrung)
      .Field("VongquayRong", &ItemTrungRong::VongquayRong)
      .Method("XemTrungRong", &ItemTrungRong::XemTrungRong);
}

void ItemTrungRong::XemTrungRong() {
  if (ThamBan::DangQuaNha()) {
    // An item without children, or without a text on child 0, passes a null count.
    const engine::Text* count =
        sceneObject()->ChildCount() > 0 ? sceneObject()->Child(0)->GetComponent<engine::Text>() : nullptr;
    island::OfferAsGift(*sceneObject(), nametrung, count);
    return;
  }
  engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->OpenMenu("MenuQuayRong") : nullptr;
  VongquayRong = menu != nullptr ? menu->GetComponent<VongQuayRong>() : nullptr;
  // Catches both a menu that did not open and one without the wheel component.
  if (!VongquayRong) {
    debug::LogError("ItemTrungRong: no egg wheel \"MenuQuayRong\"");
    return;
  }
  VongquayRong->XemTrungRong(nametrung);
}

}  // namespace game
