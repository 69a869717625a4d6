#include "game/island/ItemTrangTri.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Text.h"
#include "game/island/BagDrag.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

void ItemTrangTri::Reflect(engine::Reflector<ItemTrangTri>& r) {
  r.Field("NameItemTrangTri", &ItemTrangTri::NameItemTrangTri).Method("Drag", &ItemTrangTri::Drag);
}

void ItemTrangTri::Awake() {
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera")) {
    inventory = cam->GetComponent<Inventory>();
    crgame = cam->GetComponent<CrGame>();
    net = cam->GetComponent<NetworkManager>();
    friend_ = cam->GetComponent("Friend");
  }
  if (sceneObject()->ChildCount() > 0)
    txtsoluong = sceneObject()->Child(0)->GetComponent<engine::Text>();
}

void ItemTrangTri::OnEnable() { parnett = sceneObject()->parent(); }

// Offered when tapped, not when shown: opening the bag shows every entry at
// once, and each would ask the server and fill the one gift dialog in turn.
void ItemTrangTri::OnPointerClick(engine::PointerEventData&) {
  if (ThamBan::DangQuaNha() && InBag())
    island::OfferAsGift(*sceneObject(), NameItemTrangTri, txtsoluong.Get());
}

bool ItemTrangTri::InBag() const {
  // A decoration placed on an island is made from this same template and
  // becomes active once before its bag behaviour is removed; on a friend's
  // island its gift check would be refused and the refusal would close the
  // gift dialog of the bag entry the player opened meanwhile.
  const Inventory* bag = inventory ? inventory.Get() : Inventory::ins.Get();
  const SceneObject* window = bag != nullptr ? bag->menuTuiDo.Get() : nullptr;
  return window != nullptr && sceneObject()->IsChildOf(window);
}

void ItemTrangTri::Drag(bool d) {
  if (ThamBan::DangQuaNha()) return;
  const bool was = drag;
  drag = d;
  SceneObject& self = *sceneObject();
  if (d) {
    island::BeginBagDrag(self, txtsoluong.Get());
    return;
  }
  // A release without a drag under way drops nothing.
  if (!was) return;
  const int count = txtsoluong ? engine::text::ParseInt(txtsoluong->text).value_or(0) : 0;
  if (!island::OnCancelZone(self) && count > 0) {
    const engine::Vec3 p = self.position();
    net::Emit("ItemTrangTri", "DropTrangTri", NameItemTrangTri + "+" + engine::text::ToString(p.x) + "+" +
                                         engine::text::ToString(p.y));
  }
  island::ReturnToBag(self, parnett.Get(), txtsoluong.Get());
}

void ItemTrangTri::Update() {
  if (!drag) return;
  if (auto to = island::FollowPointer(*sceneObject()))
    mousePosition = {to->x + island::kPointerOffsetX, to->y};
}

}  // namespace game
