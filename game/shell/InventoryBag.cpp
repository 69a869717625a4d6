// The bag's contents: counted items, armour, gems, dragons and slots.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/BagLimits.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ItemExp.h"

namespace game {
namespace {

using engine::SceneObject;

constexpr int kPerPage = 12;
constexpr std::string_view kExpBottle = "BinhExpLevel";

bool Contains(std::string_view s, std::string_view word) {
  return s.find(word) != std::string_view::npos;
}

// The prefix is four characters long, and PlacePendingItems cuts exactly four to get the name
// back; change both together.
std::string ItemKey(std::string_view nameitem) {
  std::string key = "item";
  key += nameitem;
  return key;
}

// The first child that is not being destroyed, or null: an entry destroyed
// this frame still sits in its slot until the frame ends.
SceneObject* LiveChild(const SceneObject* o) {
  if (!o) return nullptr;
  for (int i = 0; i < o->ChildCount(); ++i) {
    // FreeSlot depends on this test: a slot whose entry was destroyed this frame counts as empty
    // at once and can be filled again before the frame ends.
    if (!o->Child(i)->isDestroying()) return o->Child(i);
  }
  return nullptr;
}

// The live direct child of that name.
SceneObject* LiveChildNamed(const SceneObject* o, std::string_view name) {
  if (!o) return nullptr;
  for (int i = 0; i < o->ChildCount(); ++i) {
    SceneObject* c = o->Child(i);
    // Skipping rows that are being destroyed lets AddItemGiap remove several rows of one name in a
    // single call, and keeps AddNgoc from adding to a gem row that is about to vanish.
    if (!c->isDestroying() && c->name() == name) return c;
  }
  return nullptr;
}

// The count text of a gem or armour row: child 0 (the picture), its child 0.
engine::Text* RowCountText(const SceneObject* row) {
  SceneObject* picture = row ? row->Child(0) : nullptr;
  SceneObject* label = picture ? picture->Child(0) : nullptr;
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Text* t, std::string_view s) {
  if (t) t->text = std::string(s);
}

int Pages(int children) {
  // The result is at least 1: 0 to 11 children give one page, 12 give two. For a grid counted by
  // its slots, the extra page at 12 is where the buy-slot button lands.
  return children / kPerPage + 1;
}

// A new slot (a copy of OSlot) just before the buy-slot button.
SceneObject* NewSlot(const SceneObject* tmpl, SceneObject* grid) {
  SceneObject* slot = engine::Instantiate(tmpl, grid->position(), grid);
  // The count already includes the new slot. With 12 slots and the button there are now 14
  // children, so the slot takes index 12 and pushes the button to 13. The max covers a grid that
  // had no children before.
  slot->SetSiblingIndex(std::max(0, grid->ChildCount() - 2));
  Inventory::ScaleObject(slot, 1.04f, 1.02f);
  return slot;
}

// The slots of a grid: every child but the last (the buy-slot button).
int SlotCount(const SceneObject* grid) {
  // The max turns a grid without even a button into 0 slots instead of -1.
  return grid ? std::max(0, grid->ChildCount() - 1) : 0;
}

// The first empty slot of a grid, or null.
SceneObject* FreeSlot(const SceneObject* grid) {
  for (int i = 0; i < SlotCount(grid); ++i) {
    if (!LiveChild(grid->Child(i))) return grid->Child(i);
  }
  return nullptr;
}

}  // namespace

bool BagSlotsFit(std::string_view grid, int slots, long long more) {
  // The request is compared with the room left, not added to slots, so a huge count cannot
  // overflow the sum. `more` is a long long for the same reason: AddItemRongByindex adds 1 to an
  // index that may be the largest int.
  if (more <= kMaxBagSlots - slots) return true;
  debug::LogWarning("Inventory: " + std::to_string(more) + " more slots for the " + std::string(grid) +
                    " grid of " + std::to_string(slots) + " refused (at most " +
                    std::to_string(kMaxBagSlots) + ")");
  return false;
}

// ---- counted items -------------------------------------------------------

void Inventory::AddItem(std::string_view nameitem, int soluong) {
  // Routes a change by name. Armour changes its rows and then goes on to the count kept in
  // ListItemThuong, while a gem lives in its row alone and returns. The armour test comes first,
  // so a name with both words is treated as armour.
  if (soluong == 0 || nameitem == "Exp") return;
  if (Contains(nameitem, "Giap")) {
    AddItemGiap(nameitem, soluong);
  } else if (Contains(nameitem, "ngoc")) {
    AddNgoc(nameitem, soluong);
    return;
  }
  if (nameitem == "Vang" || nameitem == "KimCuong" || nameitem == "DanhVong") return;

  if (nameitem == kExpBottle) {
    std::optional<int> level;
    if (CrGame* g = CrGame::ins.Get(); g && g->txtLevel) {
      level = engine::text::ParseInt(g->txtLevel->text);
    }
    if (!level) {
      debug::LogWarning("Inventory.AddItem: the player level is unknown; BinhExpLevel counts as level 0");
    }
    // Integer division drops the last digit: level 37 gives 30 and "BinhExpLevel-30-40", an
    // unknown level gives "BinhExpLevel-0-10". The new name differs from the plain one, so the
    // call below does not come back here.
    const int low = level.value_or(0) / 10 * 10;
    AddItem("BinhExpLevel-" + std::to_string(low) + "-" + std::to_string(low + 10), soluong);
    return;
  }

  const bool food = Contains(nameitem, "ThucAn");
  const std::string key = ItemKey(nameitem);
  auto it = ListItemThuong.find(key);
  if (it != ListItemThuong.end()) {
    ItemThuong& held = it->second;
    held.soluong += soluong;
    // Runs before the count is tested; when the food is used up, the branch below hides the button
    // again.
    if (food) AddThucAn(nameitem, true);
    if (held.soluong <= 0) {
      // The entry has to be fetched before the erase, since `held` refers to the map element that
      // the erase removes.
      if (SceneObject* entry = held.entry.Get()) engine::Destroy(entry);
      ListItemThuong.erase(it);
      if (food) {
        CrGame::Ops().Run("TatImageThucAn");
        AddThucAn(nameitem, false);
      }
      return;
    }
    if (SceneObject* entry = held.entry.Get()) {
      SceneObject* label = entry->Child(0);
      if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) {
        t->text = std::to_string(held.soluong);
      }
    } else {
      // The item was counted earlier but found no slot, so each later change tries again. This
      // path does not grow the grid; a new item does.
      PlaceItem(key, nameitem);
    }
    return;
  }

  // A key that is not there must not be created with a negative count. For armour the rows were
  // already handled above, and this concerns the count alone.
  if (soluong < 0) {
    debug::LogWarning("Inventory.AddItem: \"" + std::string(nameitem) +
                      "\" is not in the bag; nothing to remove");
    return;
  }
  // The count is stored before a slot is sought: PlaceItem looks the item up by key and writes
  // this number, and PlacePendingItems finds the item only through the map.
  ListItemThuong[key].soluong = soluong;
  if (SceneObject* grid = Otuithuong.Get(); grid && grid->ChildCount() > 0) {
    // When the slot limit refuses to let the grid grow, the item stays in the map without an entry
    // and waits for a later slot.
    if (FreeSlot(grid)) {
      PlaceItem(key, nameitem);
    } else {
      // A full grid grows by one slot, which the item then takes.
      addMaxSlot("tuithuong");
    }
  }
  // Reached only when the item was not in the bag before; adding to a held bottle returns earlier.
  ShowDigestionBottle(nameitem);
}

// Expects key to be ItemKey(nameitem) and already in ListItemThuong. A false result leaves the
// count as it was, so the placement can be tried again later.
bool Inventory::PlaceItem(const std::string& key, std::string_view nameitem) {
  SceneObject* grid = Otuithuong.Get();
  auto it = ListItemThuong.find(key);
  if (!grid || it == ListItemThuong.end()) return false;
  SceneObject* slot = FreeSlot(grid);
  if (!slot) return false;

  // Bottles of different level ranges share the one template "GameData/Item/BinhExpLevel"; the
  // range is written into the copy afterwards.
  const bool rangeBottle = nameitem.starts_with(kExpBottle) && nameitem.size() > kExpBottle.size();
  const std::string path = "GameData/Item/" + std::string(rangeBottle ? kExpBottle : nameitem);
  auto tmpl = LoadObjectResource(path);
  SceneObject* entry = tmpl ? engine::Instantiate(*tmpl, slot->position(), slot) : nullptr;
  if (!entry) {
    debug::LogWarning("Inventory: no item template \"" + path + "\"; the count is kept unshown");
    return false;
  }
  if (rangeBottle) {
    // "BinhExpLevel-30-40" splits into three parts, and the tag shows 30, a dash and 40 on
    // separate lines. A missing part is left blank.
    const auto parts = engine::text::Split(nameitem, '-');
    if (SceneObject* tag = entry->FindChild("txttag")) {
      SetText(tag->GetComponent<engine::Text>(),
              (parts.size() > 1 ? parts[1] : "") + "\n-\n" + (parts.size() > 2 ? parts[2] : ""));
    }
    if (auto* exp = entry->GetComponent<ItemExp>()) exp->Value = std::string(nameitem);
  }
  ScaleObject(entry, 0.5f, 0.5f);
  entry->SetName(key);
  if (SceneObject* label = entry->Child(0)) {
    SetText(label->GetComponent<engine::Text>(), std::to_string(it->second.soluong));
  }
  // From here on AddItem and RemoveItem can update or destroy the entry, and PlacePendingItems
  // passes the item over.
  it->second.entry = entry;
  if (Contains(nameitem, "ThucAn")) AddThucAn(nameitem, true);
  return true;
}

void Inventory::PlacePendingItems() {
  // The map is sorted by key, so when slots are short the waiting item with the lowest key gets
  // one first, not the one added last. PlaceItem neither inserts nor erases elements, so the loop
  // stays valid.
  for (auto& [key, held] : ListItemThuong) {
    if (!held.entry && held.soluong > 0) PlaceItem(key, std::string_view(key).substr(4));
  }
}

void Inventory::ShowDigestionBottle(std::string_view nameitem) {
  if (nameitem != "BinhTieuHoa30p" && nameitem != "BinhTieuHoa1h" && nameitem != "BinhTieuHoa3h") {
    return;
  }
  CrGame* g = CrGame::ins.Get();
  SceneObject* food = g ? g->tuithucAn.Get() : nullptr;
  // The button is reached from the food panel: up three parents, then down through child 5, its
  // child 0 and that one's child 0. Moving any of these objects in the scene breaks the path.
  SceneObject* panel = food && food->parent() && food->parent()->parent()
                           ? food->parent()->parent()->parent()
                           : nullptr;
  SceneObject* row = engine::ChildAt(panel, {5, 0, 0});
  if (SceneObject* button = row ? row->FindChild(nameitem) : nullptr) {
    button->SetActive(true);
  } else {
    debug::LogWarning("Inventory: no digestion-bottle button \"" + std::string(nameitem) + "\"");
  }
}

// Works on the counted record and its entry alone. Armour rows, gem rows and the food buttons stay
// as they are; those change through AddItem.
void Inventory::RemoveItem(std::string_view nameitem, int soluongremove) {
  auto it = ListItemThuong.find(ItemKey(nameitem));
  if (it == ListItemThuong.end()) return;
  it->second.soluong -= soluongremove;
  SceneObject* entry = it->second.entry.Get();
  if (it->second.soluong <= 0) {
    if (entry) engine::Destroy(entry);
    ListItemThuong.erase(it);
  } else if (SceneObject* label = entry ? entry->Child(0) : nullptr) {
    SetText(label->GetComponent<engine::Text>(), std::to_string(it->second.soluong));
  }
}

int Inventory::GetItem(std::string_view nameitem) const {
  auto it = ListItemThuong.find(ItemKey(nameitem));
  return it == ListItemThuong.end() ? 0 : it->second.soluong;
}

std::optional<int> Inventory::GetNgoc(std::string_view namengoc) const {
  SceneObject* row = LiveChildNamed(contentNgoc.Get(), namengoc);
  if (!row) return std::nullopt;
  engine::Text* label = RowCountText(row);
  // A row whose text is missing or not a number gives 0, which callers can tell apart from none,
  // the answer when there is no row.
  return label ? static_cast<int>(engine::text::ParseInt(label->text).value_or(0)) : 0;
}

void Inventory::AddThucAn(std::string_view nameitem, bool a) {
  CrGame* g = CrGame::ins.Get();
  if (SceneObject* button = g ? CrGame::FindObject(g->tuithucAn.Get(), nameitem) : nullptr) {
    button->SetActive(a);
  }
}

void Inventory::AddThuyen(std::string_view nameThuyen) {
  CrGame::Ops().Run("AddThuyen", nameThuyen);
}

// ---- armour and gems -----------------------------------------------------

void Inventory::AddItemGiap(std::string_view namegiap, int soluongadd) {
  SceneObject* content = contentGiap.Get();
  if (!content) return;
  // Every positive call makes a row of its own, even for a name already listed, so adding 1 twice
  // gives two rows showing 1.
  if (soluongadd > 0) {
    if (!slotgiap) {
      debug::LogWarning("Inventory: no armour row template");
      return;
    }
    SceneObject* row = engine::Instantiate(slotgiap.Get(), sceneObject()->position(), content);
    SetText(RowCountText(row), std::to_string(soluongadd));
    if (SceneObject* picture = row->Child(0)) {
      if (auto* img = picture->GetComponent<engine::Image>()) img->sprite = LoadSprite(namegiap);
    }
    row->SetName(std::string(namegiap));
    row->SetActive(true);
    maxtrangtuigiap = Pages(content->ChildCount());
    return;
  }
  // Each pass finds another row because the one just destroyed is no longer live. With two rows of
  // the name, -3 removes both and the third pass ends the loop.
  for (int n = 0; n < -soluongadd; ++n) {
    SceneObject* row = LiveChildNamed(content, namegiap);
    if (!row) break;
    engine::Destroy(row);
  }
}

void Inventory::AddNgoc(std::string_view namengoc, int soluongadd) {
  SceneObject* content = contentNgoc.Get();
  if (!content) return;
  if (SceneObject* row = LiveChildNamed(content, namengoc)) {
    engine::Text* label = RowCountText(row);
    // The row's text is the only store of a gem count. "5" with -2 becomes "3"; with -5 it becomes
    // "0" and the row is destroyed. Text that is not a number counts as 0.
    const int total = (label ? engine::text::ParseInt(label->text).value_or(0) : 0) + soluongadd;
    SetText(label, std::to_string(total));
    if (total <= 0) engine::Destroy(row);
    return;
  }
  if (soluongadd <= 0) {
    // The warning is given only when the list has rows; with an empty list the removal is ignored
    // silently.
    if (LiveChild(content)) {
      debug::LogWarning("Inventory.AddNgoc: \"" + std::string(namengoc) +
                        "\" is not in the bag; nothing to remove");
    }
    return;
  }
  if (!SlotNgoc) {
    debug::LogWarning("Inventory: no gem row template");
    return;
  }
  SceneObject* row = engine::Instantiate(SlotNgoc.Get(), sceneObject()->position(), content);
  SetText(RowCountText(row), std::to_string(soluongadd));
  if (SceneObject* picture = row->Child(0)) {
    if (auto* img = picture->GetComponent<engine::Image>()) {
      img->sprite = LoadSprite(namengoc);
      img->SetNativeSize();
    }
  }
  // Later calls of AddNgoc and GetNgoc find the row by this name.
  row->SetName(std::string(namengoc));
  row->SetActive(true);
  MaxTrangNgoc = Pages(content->ChildCount());
}

// ---- dragons -------------------------------------------------------------

std::string Inventory::DoHiemCuaRong(std::string_view s) {
  if (s == "Hiem") return "Hiếm";
  if (s == "CucHiem") return "Cực Hiếm";
  return std::string(s);
}

void Inventory::ScaleObject(SceneObject* obj, float x, float y) {
  if (obj) obj->SetLocalScale({x, y, obj->localScale().z});
}

void Inventory::BuildDragonEntry(SceneObject* slot, std::string_view iditem,
                                 std::string_view nameItem, std::uint8_t sao, std::uint8_t tienhoa,
                                 std::string_view nameObject, bool lockk) {
  SceneObject* entry = engine::Instantiate(ItemRong.Get(), slot->position(), slot);
  entry->SetName(std::string(iditem));
  if (SceneObject* picture = entry->Child(0)) {
    if (auto* img = picture->GetComponent<engine::Image>()) {
      // The picture name is the kind followed by its stage: "RongLua" with tienhoa 2 asks for
      // "RongLua2". sao goes along because DragonTextureNames may choose by it.
      img->sprite = LoadSpriteRong(std::string(nameObject) + std::to_string(tienhoa), sao);
      img->SetNativeSize();
    }
    const auto parts = engine::text::Split(nameItem, '-');
    // The rarity is the part after the first "-": "X-CucHiem" shows "Cực Hiếm". Without a second
    // part the label keeps the template's text.
    if (parts.size() > 1 && !parts[1].empty()) {
      if (SceneObject* label = picture->Child(0)) {
        SetText(label->GetComponent<engine::Text>(), DoHiemCuaRong(parts[1]));
      }
    }
  }
  if (auto* widget = entry->GetComponent<ItemDragon>()) {
    widget->nameObjectDragon = std::string(nameObject);
    if (widget->txtSao) widget->txtSao->text = std::to_string(sao);
  }
  ScaleObject(entry, 1, 1);
  entry->SetActive(true);
  // The lock is switched on here but not off, so an unlocked dragon relies on the template having
  // it hidden.
  if (lockk) {
    if (SceneObject* lock = entry->FindChild("lock")) lock->SetActive(true);
  }
}

SceneObject* Inventory::PlaceDragon(std::string_view iditem, std::string_view nameItem,
                                    std::uint8_t sao, std::uint8_t tienhoa,
                                    std::string_view nameObject, bool lockk) {
  SceneObject* grid = TuiRong.Get();
  if (!grid || !ItemRong) return nullptr;
  SceneObject* slot = FreeSlot(grid);
  if (!slot) return nullptr;
  BuildDragonEntry(slot, iditem, nameItem, sao, tienhoa, nameObject, lockk);
  // Child 0 would not do: FreeSlot also accepts a slot whose old entry is still there, being
  // destroyed, and that one may come before the new entry.
  return LiveChild(slot);
}

void Inventory::AddItemRong(std::string_view iditem, std::string_view nameItem, std::uint8_t sao,
                            int, int, int, std::uint8_t tienhoa, float, std::string_view,
                            std::string_view nameObject, bool hoangkim, const RequestJson& allngoc,
                            bool lockk) {
  // Null means there was no free slot, grid or template; the dragon is then not shown and nothing
  // is logged.
  if (SceneObject* entry = PlaceDragon(iditem, nameItem, sao, tienhoa, nameObject, lockk)) {
    SeticonNgoc(entry, allngoc, hoangkim);
  }
}

void Inventory::AddItemRong(std::string_view iditem, std::string_view nameItem, std::uint8_t sao,
                            int, int, int, std::uint8_t tienhoa, float, std::string_view,
                            std::string_view nameObject, bool hoangkim, const EventJson& allngoc,
                            bool lockk) {
  if (SceneObject* entry = PlaceDragon(iditem, nameItem, sao, tienhoa, nameObject, lockk)) {
    SeticonNgoc(entry, allngoc, hoangkim);
  }
}

void Inventory::AddItemRongByindex(int indexchild, std::string_view iditem,
                                   std::string_view nameItem, std::uint8_t sao, int, int, int,
                                   std::uint8_t tienhoa, float, std::string_view,
                                   std::string_view nameObject, bool hoangkim,
                                   const EventJson& allngoc, bool lockk) {
  SceneObject* grid = TuiRong.Get();
  // The amount asked for is what is missing up to and including indexchild. With 12 slots and
  // index 14 that is 3, and the loop adds "ORong12" to "ORong14", all hidden because they lie past
  // the first page.
  if (grid && OSlot && indexchild >= SlotCount(grid) &&
      BagSlotsFit("dragon", SlotCount(grid), 1LL + indexchild - SlotCount(grid))) {
    // More dragons than slots: the grid grows, the buy-slot button stays last.
    while (SlotCount(grid) <= indexchild) {
      const int index = SlotCount(grid);
      SceneObject* added = NewSlot(OSlot.Get(), grid);
      added->SetName("ORong" + std::to_string(index));
      added->SetActive(index < kPerPage);
    }
    MaxTrangRong = Pages(SlotCount(grid));
  }
  // Also catches a negative index and a growth that was refused; both end in the warning below.
  SceneObject* slot = grid && indexchild >= 0 && indexchild < SlotCount(grid) ? grid->Child(indexchild) : nullptr;
  if (!slot || !ItemRong) {
    debug::LogWarning("Inventory.AddItemRongByindex: no dragon slot " + std::to_string(indexchild));
    return;
  }
  BuildDragonEntry(slot, iditem, nameItem, sao, tienhoa, nameObject, lockk);
  // The slot may already hold another dragon, so the entry just built is taken as the last child,
  // not the first.
  SeticonNgoc(slot->Child(slot->ChildCount() - 1), allngoc, hoangkim);
}

void Inventory::SetGemIcons(SceneObject* entry, const std::vector<std::string>& names,
                            bool hoangkim) {
  if (!entry) return;
  SceneObject* row = entry->FindChild("allngoc");
  int next = 0;
  for (const std::string& name : names) {
    // A skipped name uses up no icon, since `next` moves only when an icon is filled; the shown
    // icons stay side by side.
    if (name == "lock" || name.empty()) continue;
    SceneObject* icon = row ? row->Child(next) : nullptr;
    // Gems beyond the number of icon objects in the row are dropped.
    if (!icon) break;
    ++next;
    icon->SetActive(true);
    if (auto* img = icon->GetComponent<engine::Image>()) {
      // A name "ngocA-3" loads "iconngocA". Without a "-" find returns npos and substr keeps the
      // whole name.
      img->sprite = LoadSprite("icon" + name.substr(0, name.find('-')));
    }
  }
  if (hoangkim) {
    if (SceneObject* badge = entry->FindChild("hoangkim")) badge->SetActive(true);
  }
}

void Inventory::SeticonNgoc(SceneObject* entry, const EventJson& allngoc, bool hoangkim) {
  std::vector<std::string> names;
  if (allngoc.Exists()) {
    for (int i = 0; i < allngoc.Count(); ++i) {
      names.push_back(GamIns::CatDauNgoacKep(allngoc[i]["name"].ToString()));
    }
  }
  SetGemIcons(entry, names, hoangkim);
}

void Inventory::SeticonNgoc(SceneObject* entry, const RequestJson& allngoc, bool hoangkim) {
  std::vector<std::string> names;
  // Both overloads only collect names, so the rules for skipping gems and for the badge are the
  // same for either message type.
  for (const RequestJson& gem : allngoc.Children()) names.push_back(gem["name"].AsString());
  SetGemIcons(entry, names, hoangkim);
}

// ---- slots ---------------------------------------------------------------

void Inventory::LoadSlotRong(int SlotL) {
  SceneObject* grid = TuiRong.Get();
  if (!grid || !OSlot || !BagSlotsFit("dragon", SlotCount(grid), SlotL)) return;
  // Names count from 0 on each call, so this expects a grid that has no slots yet; a second call
  // would repeat them.
  for (int i = 0; i < SlotL; ++i) {
    SceneObject* slot = NewSlot(OSlot.Get(), grid);
    slot->SetName("ORong" + std::to_string(i));
    slot->SetActive(i < kPerPage);
  }
  // 25 slots give 3 pages, with slots 0 to 11 visible and the rest hidden until their page is
  // opened.
  MaxTrangRong = Pages(SlotL);
}

void Inventory::LoadSlotTuiThuong(int slot) {
  SceneObject* grid = Otuithuong.Get();
  if (!grid || !OSlot || !BagSlotsFit("item", SlotCount(grid), slot)) return;
  for (int i = 0; i < slot; ++i) NewSlot(OSlot.Get(), grid)->SetActive(i < kPerPage);
  MaxTrangtuithuong = Pages(slot);
  WritePageText(trangtuithuong, MaxTrangtuithuong);
}

void Inventory::addMaxSlot(std::string_view s) {
  // Any name other than "tuirong" means the item grid; AddItem passes "tuithuong".
  const bool dragons = s == "tuirong";
  SceneObject* grid = dragons ? TuiRong.Get() : Otuithuong.Get();
  if (!grid || !OSlot || !BagSlotsFit(dragons ? "dragon" : "item", SlotCount(grid), 1)) return;
  SceneObject* slot = NewSlot(OSlot.Get(), grid);
  // The new slot stands right after the existing ones, so its index continues their numbering:
  // after "ORong0" to "ORong11" comes "ORong12".
  if (dragons) slot->SetName("ORong" + std::to_string(slot->GetSiblingIndex()));
  slot->SetActive(true);
  // References, so that the new page count is stored in the fields of the chosen tab.
  int& page = dragons ? trangtuirong : trangtuithuong;
  int& pages = dragons ? MaxTrangRong : MaxTrangtuithuong;
  // Counts the buy-slot button as well: 12 slots and the button are 13 children, which makes 2
  // pages.
  pages = Pages(grid->ChildCount());
  WritePageText(page, pages);
  loadbuttonsang(page, pages);
  if (AllMenu* menus = AllMenu::ins.Get()) {
    if (SceneObject* dialog = menus->Cached("MenuXacNhan")) dialog->SetActive(false);
  }
  // Has to come after the slot is made, since this is what gives it to an item counted without an
  // entry, including the one AddItem has just recorded.
  if (!dragons) PlacePendingItems();
}

}  // namespace game
