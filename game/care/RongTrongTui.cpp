/*
 * Reads the bag's dragon slots into RongTui values and builds list rows from such values.
 * RongTrongTui and TimRong walk the same grid, take the live child of each slot and pass it to
 * Doc, which copies the texts but keeps plain pointers to the entry and its ItemDragon, so those
 * pointers must not be used once the entry is gone. XoaHang and ThemHang share one rule: child 0
 * of the list is the template, which the first spares and the second clones.
 */
#include "game/care/RongTrongTui.h"

#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game::careui {

using engine::SceneObject;

namespace {

std::string TextOf(SceneObject* o) {
  engine::Text* t = TextOn(o);
  return t ? std::string(t->text.value()) : std::string();
}

RongTui Doc(SceneObject* entry) {
  RongTui r;
  r.entry = entry;
  r.item = entry->GetComponent<ItemDragon>();
  if (r.item) {
    r.kind = r.item->nameObjectDragon;
    if (r.item->txtSao) r.saoText = r.item->txtSao->text.value();
  }
  // Star text that is no whole number gives 0 here, while saoText keeps what was shown.
  r.sao = engine::text::ParseInt(r.saoText).value_or(0);
  SceneObject* picture = ChildAt(entry, 0);
  auto* img = picture ? picture->GetComponent<engine::Image>() : nullptr;
  if (img && img->sprite.get()) r.picture = img->sprite.get()->name();
  r.hiem = TextOf(ChildAt(picture, 0));
  return r;
}

// The entry of a slot that stays (an entry being destroyed this frame is gone).
SceneObject* EntryOf(SceneObject* slot) {
  for (int i = 0; i < slot->ChildCount(); ++i) {
    if (!slot->Child(i)->isDestroying()) return slot->Child(i);
  }
  return nullptr;
}

}  // namespace

std::vector<RongTui> RongTrongTui() {
  std::vector<RongTui> out;
  Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  if (!grid || grid->ChildCount() < 2) return out;
  // Stopping one short leaves out the last child: of 5 children, 0 to 3 are read.
  for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
    if (SceneObject* entry = EntryOf(grid->Child(i))) out.push_back(Doc(entry));
  }
  return out;
}

RongTui TimRong(std::string_view id) {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  for (int i = 0; grid && i + 1 < grid->ChildCount(); ++i) {
    SceneObject* entry = EntryOf(grid->Child(i));
    if (entry && entry->name() == id) return Doc(entry);
  }
  return {};
}

void XoaHang(SceneObject* content) {
  // Counting upward works because a destroyed child stays in place, marked, for the rest of the
  // frame.
  for (int i = 1; content && i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
}

SceneObject* ThemHang(SceneObject* content, const RongTui& rong, engine::SpritePtr picture) {
  SceneObject* mau = ChildAt(content, 0);
  // An empty result of TimRong has no entry, so it ends here without adding a row.
  if (!mau || !rong.entry) return nullptr;
  SceneObject* row = engine::Instantiate(mau, content);
  row->SetName(rong.entry->name());
  if (SceneObject* pic = ChildAt(row, 0)) {
    if (auto* img = pic->GetComponent<engine::Image>()) {
      img->sprite = std::move(picture);
      img->SetNativeSize();
    }
  }
  if (engine::Text* t = TextOn(ChildAt(row, 1))) t->text = rong.hiem;
  if (engine::Text* t = TextOn(ChildAt(row, 2))) t->text = rong.saoText;
  row->SetActive(true);
  return row;
}

}  // namespace game::careui
