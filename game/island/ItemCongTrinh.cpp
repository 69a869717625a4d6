/*
 * Carries a building entry from the bag to a plot and back. Awake and OnEnable gather the
 * references the later calls use; Drag(true) raises the flag that lets Update follow the pointer,
 * and Drag(false) clears it, tries the plots through DropOnPlot unless the drop cancels, and ends
 * in Huy. Neither the count nor a plot is changed here, since a drop does no more than emit a
 * request.
 */
#include "game/island/ItemCongTrinh.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/island/BagDrag.h"
#include "game/island/CongTrinh.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

void ItemCongTrinh::Reflect(engine::Reflector<ItemCongTrinh>& r) {
  r.Field("nameitem", &ItemCongTrinh::nameitem).Method("Drag", &ItemCongTrinh::Drag).Method("Huy", &ItemCongTrinh::Huy);
}

void ItemCongTrinh::Awake() {
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera")) {
    inventory = cam->GetComponent<Inventory>();
    crgame = cam->GetComponent<CrGame>();
    net = cam->GetComponent<NetworkManager>();
    friend_ = cam->GetComponent("Friend");
  }
  if (sceneObject()->ChildCount() > 0) txtsoluong = sceneObject()->Child(0)->GetComponent<engine::Text>();
}

// Read again at each enable, because Huy hands this slot to ReturnToBag.
void ItemCongTrinh::OnEnable() { parnett = sceneObject()->parent(); }

// Offered when tapped, not when shown (see ItemTrangTri).
void ItemCongTrinh::OnPointerClick(engine::PointerEventData&) {
  if (ThamBan::DangQuaNha()) island::OfferAsGift(*sceneObject(), nameitem, txtsoluong.Get());
}

void ItemCongTrinh::Drag(bool d) {
  if (d) {
    if (ThamBan::DangQuaNha()) return;
    drag = true;
    island::BeginBagDrag(*sceneObject(), txtsoluong.Get());
    return;
  }
  // A release without a drag under way (one refused while visiting) drops nothing.
  if (!drag) return;
  drag = false;
  if (island::OnCancelZone(*sceneObject())) {
    Huy();
    return;
  }
  // Must run before Huy: the reach test measures from where the entry was dropped, not from its
  // slot.
  DropOnPlot();
  Huy();
}

void ItemCongTrinh::DropOnPlot() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* all = game ? game->AllDao.Get() : nullptr;
  SceneObject* dao = all ? all->FindChild("BGDao" + std::to_string(game->DangODao)) : nullptr;
  SceneObject* plots = dao ? dao->FindChild("ObjectCongtrinh") : nullptr;
  if (!plots) return;
  for (int i = 0; i < 4 && i < plots->ChildCount(); ++i) {
    SceneObject* plot = plots->Child(i);
    if (!island::NearOnBothAxes(*sceneObject(), *plot, kReach)) continue;
    auto* ct = plot->GetComponent<CongTrinh>();
    if (ct && ct->nameCongtrinh == CongTrinh::kDatTrong) {
      // The number is the plot's child index, so the order of the children is part of the message:
      // item "nha" over empty plot 2 sends "nha+2". An occupied plot within reach is passed over
      // and the search goes on.
      net::Emit("ItemCongTrinh", "TrongCongTrinh", nameitem + "+" + std::to_string(i));
      return;
    }
  }
}

void ItemCongTrinh::Huy() { island::ReturnToBag(*sceneObject(), parnett.Get(), txtsoluong.Get()); }

void ItemCongTrinh::Update() {
  if (!drag) return;
  if (auto to = island::FollowPointer(*sceneObject())) mousePosition = {to->x + kOffsetX, to->y};
}

}  // namespace game
