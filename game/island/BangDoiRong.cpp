/*
 * Fills and clears the swap panel and finds a dragon's entry in the bag. HienBangDoiRong looks the
 * panel up, empties it with XoaBangDoiRong, copies the bag's dragon entry into the cells from cell
 * 0 on, and only then shows the panel. Filling without gaps is what lets the clearing stop at the
 * first empty cell. A destroyed picture can still be listed as a child for a while, so the lookups
 * pass over objects that are being destroyed.
 */
#include "game/island/BangDoiRong.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game::island {

using engine::SceneObject;

namespace {

// A cell still holding a picture that is not on its way out.
SceneObject* Picture(SceneObject* cell) {
  for (int i = 0; i < cell->ChildCount(); ++i) {
    if (!cell->Child(i)->isDestroying()) return cell->Child(i);
  }
  return nullptr;
}

void Fill(SceneObject* cell, const SceneObject& mau, const RongDoiCell& c) {
  SceneObject* entry = engine::Instantiate(&mau, cell->position(), cell);
  if (entry == nullptr) return;
  entry->SetName("rongdoi-" + c.id);
  if (entry->ChildCount() > 0) {
    SceneObject* pic = entry->Child(0);
    if (auto* img = pic->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSpriteRong(c.kind, c.saoSprite);
      // "abc-2" gives the rarity "2"; without a dash, or with nothing after it, the template's own
      // text stays.
      const auto dash = c.nameitem.find('-');
      const std::string rarity =
          dash == std::string::npos ? std::string() : c.nameitem.substr(dash + 1);
      if (!rarity.empty() && pic->ChildCount() > 0) {
        if (auto* t = pic->Child(0)->GetComponent<engine::Text>())
          t->text = Inventory::DoHiemCuaRong(rarity);
      }
      img->SetNativeSize();
    }
  }
  // The star text is reached through the component, so it is set before the component goes.
  // BagDragon accepts only objects with an ItemDragon, so the copy cannot pass for a real bag
  // entry afterwards.
  if (auto* widget = entry->GetComponent<ItemDragon>()) {
    if (engine::Text* t = widget->txtSao.Get()) t->text = c.sao;
    entry->RemoveComponent(widget);
  }
  Inventory::ScaleObject(entry, 1, 1);
  entry->SetActive(true);
}

}  // namespace

SceneObject* BangDoiRong() {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* window = bag != nullptr ? bag->menuTuiDo.Get() : nullptr;
  return window != nullptr && window->ChildCount() > 2 ? window->Child(2) : nullptr;
}

void XoaBangDoiRong(SceneObject* panel) {
  if (panel == nullptr) return;
  for (int a = 0; a < kSoODoiRong && a < panel->ChildCount(); ++a) {
    SceneObject* cell = panel->Child(a);
    SceneObject* pic = Picture(cell);
    if (pic == nullptr) break;
    // Relies on Destroy marking the picture at once: Picture then skips it and returns the next
    // one, until the cell has none left.
    for (; pic != nullptr; pic = Picture(cell)) engine::Destroy(pic);
  }
}

int HienBangDoiRong(const std::vector<RongDoiCell>& list) {
  SceneObject* panel = BangDoiRong();
  Inventory* bag = Inventory::ins.Get();
  SceneObject* mau = bag != nullptr ? bag->ItemRong.Get() : nullptr;
  if (panel == nullptr || mau == nullptr) {
    debug::LogWarning("islands: the bag window has no swap panel or dragon entry");
    return 0;
  }
  if (panel->activeSelf()) return 0;
  XoaBangDoiRong(panel);
  int filled = 0;
  for (const RongDoiCell& c : list) {
    if (filled >= kSoODoiRong || filled >= panel->ChildCount()) break;
    Fill(panel->Child(filled), *mau, c);
    ++filled;
  }
  panel->SetActive(true);
  return filled;
}

SceneObject* BagDragon(std::string_view id) {
  if (Inventory* bag = Inventory::ins.Get(); bag != nullptr && bag->TuiRong) {
    SceneObject* grid = bag->TuiRong.Get();
    for (int i = 0; i < grid->ChildCount(); ++i) {
      SceneObject* e = grid->Child(i)->FindChild(id);
      if (e != nullptr && !e->isDestroying() && e->GetComponent<ItemDragon>()) return e;
    }
  }
  SceneObject* o = SceneObject::FindActive(id);
  return o != nullptr && o->GetComponent<ItemDragon>() ? o : nullptr;
}

}  // namespace game::island
