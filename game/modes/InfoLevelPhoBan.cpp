/*
 * Fills the level panel from the server's answer and passes its entry, leave and zoom buttons on
 * to the dungeon map. XemLevel sends the request and HienLevel takes the answer: it clears the
 * previous drops, writes the texts, decides whether the entry button can be pressed, lists the
 * drops, and shows the bosses when the level has a floor. The panel is switched on last, so a
 * refused or locked level leaves it as it was.
 */
#include "game/modes/InfoLevelPhoBan.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/modes/DoiHinh.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {


void Notice(const std::string& text, float seconds) {
  if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(text, seconds, true);
}

// The bag entry of an item, or null when the player has none.
const Inventory::ItemThuong* BagEntry(const char* item) {
  // Bag keys carry the prefix "item", so callers pass the bare item name. The pointer refers into
  // the bag's own map: use it at once and don't keep it.
  Inventory* bag = Inventory::ins.Get();
  if (!bag) return nullptr;
  auto it = bag->ListItemThuong.find(std::string("item") + item);
  return it == bag->ListItemThuong.end() ? nullptr : &it->second;
}

engine::Image* ImageOf(SceneObject* o) {
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

// A null parent or an index past the end gives null, so calls can be nested without a check at
// each level. A negative index is not caught.
SceneObject* ChildAt(SceneObject* o, int i) {
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// The picture a boss object carries, as a world sprite or a UI image.
engine::SpritePtr PictureOf(SceneObject* o) {
  // The world sprite wins when an object has both components. The object must not be null.
  if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) return sr->sprite;
  if (auto* img = o->GetComponent<engine::Image>()) return img->sprite.value();
  return nullptr;
}

// Looked up anew on each call; null when there is no AllMenu, the map menu is not cached, or it
// lacks the component.
XemPhoBan* Map() {
  SceneObject* map = AllMenu::ins ? AllMenu::ins->Cached("menuPhoban") : nullptr;
  return map ? map->GetComponent<XemPhoBan>() : nullptr;
}

}  // namespace

void InfoLevelPhoBan::Reflect(engine::Reflector<InfoLevelPhoBan>& r) {
  r.Field("txtNameLevel", &InfoLevelPhoBan::txtNameLevel)
      .Field("txtManhVoThuNguyen", &InfoLevelPhoBan::txtManhVoThuNguyen)
      .Field("TxtGiaManhVoThuNguyen", &InfoLevelPhoBan::TxtGiaManhVoThuNguyen)
      .Field("txtsomanhvo", &InfoLevelPhoBan::txtsomanhvo)
      .Field("txtsohuyentinh", &InfoLevelPhoBan::txtsohuyentinh)
      .Field("SlotVatPham", &InfoLevelPhoBan::SlotVatPham)
      .Field("menuInfo", &InfoLevelPhoBan::menuInfo)
      .Field("SlotItem", &InfoLevelPhoBan::SlotItem)
      .Field("objectTang", &InfoLevelPhoBan::objectTang)
      .Method("XemLevel", &InfoLevelPhoBan::XemLevel)
      .Method("CloseMenu", &InfoLevelPhoBan::CloseMenu)
      .Method("TrangBi", &InfoLevelPhoBan::TrangBi)
      .Method("VaoMap", &InfoLevelPhoBan::VaoMap)
      .Method("VeNha", &InfoLevelPhoBan::VeNha)
      .Method("ZoomIn", &InfoLevelPhoBan::ZoomIn)
      .Method("ZoomOut", &InfoLevelPhoBan::ZoomOut);
}

std::string InfoLevelPhoBan::SoLuongTrongTui(const char* item) {
  const Inventory::ItemThuong* entry = BagEntry(item);
  return entry ? std::to_string(entry->soluong) : "0";
}

void InfoLevelPhoBan::XemLevel(const std::string& namemap) {
  RequestJson data;
  data["name"] = namemap;
  data["cap"] = "0";
  data["idcongtrinh"] = "0";
  net::Send("InfoLevelPhoBan", this, "Main", "xemLevelPhoBan", data, &InfoLevelPhoBan::HienLevel);
}

void InfoLevelPhoBan::HienLevel(const RequestJson& answer) {
  if (answer["status"].AsString() != "0") {
    Notice(answer["message"].AsString(), 2.5f);
    return;
  }
  const RequestJson data = answer["data"];
  // Data that is not an object means there is no level to show: the plain string "khoa" gives the
  // locked notice, anything else is only logged.
  if (!data.IsObject()) {
    if (data.AsString() == "khoa") {
      Notice("Đang khóa", 1);
    } else {
      debug::LogWarning("InfoLevelPhoBan: a level answer without its data; the panel stays");
    }
    return;
  }
  // A second level replaces the drops of the first.
  XoaVatPham();
  // Hidden first because only HienBoss turns it on again; otherwise a level without "tang" would
  // keep the floor display of the level before it.
  engine::SetActive(objectTang.Get(), false);
  const std::string cost = data["somanhvothunguyen"].AsString();
  if (txtNameLevel) txtNameLevel->text = data["namelevel"].AsString();
  if (txtManhVoThuNguyen) {
    txtManhVoThuNguyen->text =
        "Chiến đấu bằng <color=#00ffffff>Mảnh Vỡ Thứ Nguyên:</color><color=#00ff00ff>" + cost +
        "</color>";
  }
  if (TxtGiaManhVoThuNguyen) {
    // A cost that is not a whole number leaves need empty, which turns the entry button off, while
    // the raw text is still shown as the price.
    const std::optional<int> need = engine::text::ParseInt(cost);
    if (!need)
      debug::LogWarning("InfoLevelPhoBan: the entry cost \"" + cost + "\" is not a whole number");
    const Inventory::ItemThuong* shards = BagEntry(kManhVo);
    SceneObject* parent = TxtGiaManhVoThuNguyen->sceneObject()->parent();
    if (auto* entry = parent ? parent->GetComponent<engine::Button>() : nullptr) {
      // With a cost of "5", 4 shards turn the button off and 5 turn it on. A player with no bag
      // entry for shards is kept out even when the cost is 0.
      entry->interactable = need && shards && shards->soluong >= *need;
    }
    TxtGiaManhVoThuNguyen->text = cost;
  }
  const RequestJson drops = data["vatphamcothethuduoc"];
  for (int i = 0; SlotItem && SlotVatPham && drops.IsArray() && i < drops.Count(); ++i) {
    // Each drop is a copy of SlotItem placed under SlotVatPham: child 0 takes the picture, child 1
    // the "hiem" text. The copy is switched on explicitly, so the original may stay hidden.
    SceneObject* slot = engine::Instantiate(SlotItem.Get(), SlotVatPham.Get());
    if (engine::Image* img = ImageOf(ChildAt(slot, 0))) {
      img->sprite = Inventory::LoadSprite(drops[i]["name"].AsString());
      // The size comes from the sprite, so this has to follow the assignment.
      img->SetNativeSize();
    }
    if (SceneObject* label = ChildAt(slot, 1)) {
      if (auto* t = label->GetComponent<engine::Text>()) t->text = drops[i]["hiem"].AsString();
    }
    slot->SetActive(true);
  }
  if (data.Has("tang")) HienBoss(data);
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->SetBGMap(data["BackGround"].AsString());
  engine::SetActive(menuInfo.Get(), true);
}

void InfoLevelPhoBan::HienBoss(const RequestJson& data) {
  SceneObject* panel = objectTang.Get();
  if (!panel) return;
  panel->SetActive(true);
  // Any value other than "1" counts as the second floor.
  const bool first = data["tang"].AsString() == "1";
  // Only the floor of this level is marked.
  engine::SetActive(ChildAt(ChildAt(panel, 0), 1), first);
  engine::SetActive(ChildAt(ChildAt(panel, 1), 1), !first);
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* bosses = stage ? ChildAt(stage->sceneObject(), 1) : nullptr;
  if (!bosses) return;
  // names[k] belongs to the panel's child k: the stage's bosses are matched by object name and
  // lend their picture to that child. If both names are equal, both children get the same picture.
  const std::string names[2] = {data["nameboss1"].AsString(), data["nameboss2"].AsString()};
  for (int i = 0; i < bosses->ChildCount(); ++i) {
    SceneObject* boss = bosses->Child(i);
    for (int k = 0; k < 2; ++k) {
      if (boss->name() != names[k]) continue;
      if (engine::Image* img = ImageOf(ChildAt(ChildAt(panel, k), 0))) {
        img->sprite = PictureOf(boss);
        img->SetNativeSize();
      }
    }
  }
}

void InfoLevelPhoBan::XoaVatPham() {
  SceneObject* slots = SlotVatPham.Get();
  // Starts at 1 so that the container's first child survives; with one child or none, nothing is
  // destroyed.
  for (int i = 1; slots && i < slots->ChildCount(); ++i) engine::Destroy(slots->Child(i));
}

void InfoLevelPhoBan::CloseMenu() {
  XoaVatPham();
  engine::SetActive(menuInfo.Get(), false);
}

void InfoLevelPhoBan::TrangBi() { modes::MoDoiHinh("InfoLevelPhoBan"); }

// Entering is left to the map's own VaoMap; without a map the press is logged and nothing else
// happens.
void InfoLevelPhoBan::VaoMap() {
  if (XemPhoBan* map = Map()) {
    map->VaoMap();
  } else {
    debug::LogWarning("InfoLevelPhoBan: no dungeon map \"menuPhoban\"; the level is not entered");
  }
}

void InfoLevelPhoBan::VeNha() {
  if (XemPhoBan* map = Map()) {
    map->CloseMenu();
  } else {
    debug::LogWarning("InfoLevelPhoBan: no dungeon map \"menuPhoban\" to leave");
  }
}

// Unlike entering and leaving, zooming without a map is ignored without a log entry.
void InfoLevelPhoBan::ZoomIn() {
  if (XemPhoBan* map = Map()) map->ZoomIn();
}

void InfoLevelPhoBan::ZoomOut() {
  if (XemPhoBan* map = Map()) map->ZoomOut();
}

}  // namespace game
