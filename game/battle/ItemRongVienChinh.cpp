/*
 * Turns a tap on a card into a summon request for the server. The cost is not stored in a field:
 * it is read back from the card's own text at each tap, and it alone decides between a free summon
 * and a paid revival. The bag is only compared with that cost here, not reduced.
 */
#include "game/battle/ItemRongVienChinh.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

// A null parent or an index past the last child gives null, so calls can be nested without checks
// in between.
engine::SceneObject* ChildOf(const engine::SceneObject* o, int i) {
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

int SoHuyenTinh() {
  const Inventory* inv = Inventory::ins.Get();
  if (!inv) return 0;
  auto it = inv->ListItemThuong.find("itemHuyenTinh");
  return it == inv->ListItemThuong.end() ? 0 : it->second.soluong;
}

}  // namespace

void ItemRongVienChinh::Reflect(engine::Reflector<ItemRongVienChinh>& r) {
  r.Field("idRong", &ItemRongVienChinh::idRong)
      .Field("DaulauChet", &ItemRongVienChinh::DaulauChet)
      .Field("hoisinh", &ItemRongVienChinh::hoisinh)
      .Method("TrieuHoi", &ItemRongVienChinh::TrieuHoi);
}

engine::Button* ItemRongVienChinh::button() const {
  return GetComponent<engine::Button>();
}

engine::SceneObject* ItemRongVienChinh::PanelChiPhi() const {
  return ChildOf(sceneObject(), 0);
}

engine::Text* ItemRongVienChinh::txtChiPhi() const {
  engine::SceneObject* t = ChildOf(PanelChiPhi(), 0);
  return t ? t->GetComponent<engine::Text>() : nullptr;
}

engine::Text* ItemRongVienChinh::txtSao() const {
  engine::SceneObject* t = ChildOf(ChildOf(sceneObject(), 1), 0);
  return t ? t->GetComponent<engine::Text>() : nullptr;
}

int ItemRongVienChinh::ChiPhi() const {
  const engine::Text* t = txtChiPhi();
  if (!t) return 0;
  const auto c = engine::text::ParseInt(t->text.value());
  if (!c) {
    debug::LogWarning("ItemRongVienChinh: cost \"" + t->text.value() + "\" of card \"" +
                      sceneObject()->name() + "\" is not a whole number; read as 0");
    return 0;
  }
  return *c;
}

void ItemRongVienChinh::TrieuHoi() {
  const int c = ChiPhi();
  // A cost of 0 skips the bag check. With cost 5 and 3 HuyenTinh in the bag the tap ends here,
  // before the card changes or anything is sent.
  if (c > 0 && SoHuyenTinh() < c) {
    if (CrGame::ins) CrGame::ins->OnThongBaoNhanh("Không đủ Huyền Tinh ", 1, true);
    return;
  }
  // Locked before the request goes out, so a second tap on the button does not send it again.
  if (engine::Button* b = button()) b->interactable = false;
  net::Emit("ItemRongVienChinh", "trieuhoirong", idRong);
  if (engine::SceneObject* p = PanelChiPhi()) p->SetActive(false);
  if (DaulauChet) {
    DaulauChet->SetActive(false);
    if (engine::SceneObject* mark = ChildOf(DaulauChet.Get(), 0)) mark->SetActive(true);
  }
  // A paid revival stops here; only a free summon raises SoDoihinh.
  if (c > 0) return;
  GiaoDienPVPBase* hud = giaodien ? giaodien.Get() : GetComponentInParent<GiaoDienPVPBase>(true);
  if (hud) ++hud->SoDoihinh;
}

}  // namespace game
