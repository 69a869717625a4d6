#pragma once
// Inventory: the bag component on the main camera object of the game scene,
// reached through Inventory::ins: the bag window with its four tabs (items,
// dragons, gems, armour), the client-side record of what the player owns,
// the server actions that start from the bag (buying a slot, selling a
// dragon, swapping, renaming an island dragon) and the game-wide resource
// loaders.
//
// The bag window's tabs are panels with a content object each, one entry a
// child. Items and dragons live in fixed grids of slots (copies of OSlot):
// an empty slot has no children, an occupied one its entry as child 0; the
// last child of each grid is the buy-slot button (it must have a child of
// its own) and new slots go just before it. A tab shows 12 entries a page.
//
// Item counts are kept in ListItemThuong under "item" + name whatever the
// grid shows: an item that finds no free slot keeps its count and is shown
// as soon as a slot exists (GetItem never forgets what the player owns).
//
// Loaders take names from server data (item names, dragon kinds, building
// names); every path they build goes through the resource store's path
// checks, so a name with "..", a leading "/" or a backslash loads nothing
// (pictures then get the default one). They cache nothing themselves: each
// call asks the store or the dragon package again.
//
//   engine::SpritePtr icon = Inventory::LoadSprite("Vang");     // "GameData/Sprite/Vang"
//   engine::SpritePtr d = Inventory::LoadSpriteRong("RongLua2", sao);
//   auto t = Inventory::GetObjRong("RongLua2");                  // dragon model template
//   if (t) engine::Instantiate(*t, parent);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class Template;
class Text;
}  // namespace engine

namespace game {

class CrGame;
class NetworkManager;

class Inventory : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Inventory>& r);

  // The bag of the current game scene, set when it is created. Long delays
  // that must outlive a screen (a quick notice's removal) run on it.
  static inline engine::Ref<Inventory> ins;

  // ---- the window
  // The bag window; its child 2 is the swap panel (9 cells the island fills
  // with its dragons).
  engine::Ref<engine::SceneObject> menuTuiDo;
  // Tab panels: items, dragons, gems, armour.
  engine::Ref<engine::SceneObject> tuido, tuirong, tuingoc, TuiGiap;
  // Their contents, named "ContentTui", "ContentRong", "ContentNgoc" and
  // "ContentGiap" (the page operations tell the open tab by that name).
  engine::Ref<engine::SceneObject> Otuithuong, TuiRong, contentNgoc, contentGiap;
  // Entry templates, hidden objects of the window: an empty slot, a gem
  // row, an armour row (child 0 the picture, its child 0 the count text)
  // and a dragon entry (child 0 the picture with the rarity text as its
  // child 0; children "allngoc", "hoangkim", "lock"; a disabled ItemDragon).
  engine::Ref<engine::SceneObject> OSlot, SlotNgoc, slotgiap, ItemRong;
  // Page and page count of each tab, from 1.
  int trangtuithuong = 1, MaxTrangtuithuong = 1;
  int trangtuirong = 1, MaxTrangRong = 1;
  int trangtuingoc = 1, MaxTrangNgoc = 1;
  int trangttuigiap = 1, maxtrangtuigiap = 1;
  // Content of the open tab (the item grid when the bag first runs).
  engine::Ref<engine::SceneObject> Tuidangmo;
  // "page/pages" and the tab title.
  engine::Ref<engine::Text> txtTrang, txtTenTui;
  // Previous and first, next and last page.
  engine::Ref<engine::SceneObject> btnsangtrai, btnsangtraicuoi, btnsangphai, btnsangphaicuoi;
  // Where a dragged bag dragon is dropped to cancel.
  engine::Ref<engine::SceneObject> HuyThaoTac;
  // The bag of the pending slot purchase ("tuirong" or the item grid).
  std::string oslotnao;
  // The next star sort is descending.
  bool sapXepGiamDan = false;
  engine::Ref<CrGame> crGame;
  engine::Ref<NetworkManager> net;
  // The food boat (the island library's ThuyenThucAn).
  engine::Ref<engine::Component> thuyen;

  // ---- the record of what the player owns
  struct ItemThuong {
    int soluong = 0;
    // The entry in the item grid; null while no slot was free.
    engine::Ref<engine::SceneObject> entry;
  };
  // Item counts by "item" + item name.
  std::map<std::string, ItemThuong, std::less<>> ListItemThuong;

  // Adds soluong (negative removes) to an item: armour (a name with "Giap")
  // gets an armour row and a count, gems ("ngoc") a gem row; "Vang",
  // "KimCuong", "DanhVong" and "Exp" change nothing; a plain
  // "BinhExpLevel" becomes the bottle of the player's level range
  // ("BinhExpLevel-30-40" at level 37). A count that reaches 0 or less
  // removes the key and the entry. Removing what the bag does not hold
  // changes nothing.
  void AddItem(std::string_view nameitem, int soluong);
  // Positive: one armour row showing soluongadd. Otherwise removes up to
  // -soluongadd rows of that name.
  void AddItemGiap(std::string_view namegiap, int soluongadd);
  // Adds to the gem row of that name (removed at 0 or less) or makes one.
  void AddNgoc(std::string_view namengoc, int soluongadd);
  // Subtracts from an item held in the item grid; at 0 or less it goes.
  void RemoveItem(std::string_view nameitem, int soluongremove);
  // The count of an item, 0 when absent.
  int GetItem(std::string_view nameitem) const;
  // The count of the gem row of that name in contentNgoc (its count text as
  // a whole number); none when the gem list holds no such row.
  std::optional<int> GetNgoc(std::string_view namengoc) const;
  // Shows or hides the food button of that name on the top bar.
  void AddThucAn(std::string_view nameitem, bool a);
  // Shows an owned boat look on the food boat.
  void AddThuyen(std::string_view nameThuyen);

  // A dragon entry in the first empty dragon slot; a full bag: nothing.
  // level, exp, maxexp, sothucan and tenrong are not shown.
  void AddItemRong(std::string_view iditem, std::string_view nameItem, std::uint8_t sao, int level,
                   int exp, int maxexp, std::uint8_t tienhoa, float sothucan,
                   std::string_view tenrong, std::string_view nameObject, bool hoangkim,
                   const RequestJson& allngoc, bool lockk);
  void AddItemRong(std::string_view iditem, std::string_view nameItem, std::uint8_t sao, int level,
                   int exp, int maxexp, std::uint8_t tienhoa, float sothucan,
                   std::string_view tenrong, std::string_view nameObject, bool hoangkim,
                   const EventJson& allngoc, bool lockk);
  // The same in dragon slot indexchild, free or not.
  void AddItemRongByindex(int indexchild, std::string_view iditem, std::string_view nameItem,
                          std::uint8_t sao, int level, int exp, int maxexp, std::uint8_t tienhoa,
                          float sothucan, std::string_view tenrong, std::string_view nameObject,
                          bool hoangkim, const EventJson& allngoc, bool lockk);
  // Gem icons ("icon" + the gem name up to its first "-"; "lock" and empty
  // names skipped) and the golden badge of a dragon entry.
  void SeticonNgoc(engine::SceneObject* entry, const EventJson& allngoc, bool hoangkim);
  void SeticonNgoc(engine::SceneObject* entry, const RequestJson& allngoc, bool hoangkim);
  // "Hiem" -> "Hiếm", "CucHiem" -> "Cực Hiếm", anything else unchanged.
  static std::string DoHiemCuaRong(std::string_view s);
  // Local scale (x, y), z kept.
  static void ScaleObject(engine::SceneObject* obj, float x, float y);

  // ---- slots
  // SlotL slots "ORong0".. in the dragon grid, the first 12 shown.
  void LoadSlotRong(int SlotL);
  // slot slots in the item grid, the first 12 shown.
  void LoadSlotTuiThuong(int slot);
  // One slot more in the dragon grid (s = "tuirong") or the item grid.
  void addMaxSlot(std::string_view s);
  // The confirm dialog's OK: asks the server for a slot of oslotnao.
  void addMaxSlot();

  // ---- tabs and pages
  // "tuido", "tuirong", "tuingoc" or "tuigiap"; anything else: nothing.
  void Sangtui(std::string_view s);
  void TatTui(bool a, bool b, bool c, bool d);
  // Next (true) or previous page of the open tab; nothing past either end.
  void Sangtrang(bool phai);
  // Last (true) or first page of the open tab.
  void SangCuoiTrang(bool phai);
  void loadbuttonsang(int trangtui, int maxtrang);
  // Packs the bag dragons into the first slots, in slot order.
  void SapXepTuiRong();
  // Sorts the bag dragons by stars, ascending and descending in turn.
  void SapXepTuiRongTheoSao();

  // ---- server actions
  // Starts the slot purchase of that bag: asks for the price.
  void OpenMenuAddSlot(std::string_view s);
  void XemGiaMaxSlot();
  // Asks the price of selling a dragon; the answer opens "MenuBanRong".
  void XemRongBan(std::string_view nameRong, std::string_view sao, std::string_view id,
                  engine::Image* img);
  void BanRong(std::string_view id);
  // rongdoi: swap cell index, "-", bag dragon id.
  void DoiRong(std::string_view rongdoi);
  // Renames the island dragon whose ring menu is open (CrGame::TfrongInfo)
  // with the name typed in "PanelDoiTenRong".
  void DoiTenRong();

  // "GameData/Sprite/" + s; else the default picture "GameData/Sprite/Default";
  // null when that is missing too.
  static engine::SpritePtr LoadSprite(std::string_view s);
  // A dragon picture from the dragon package: s (a kind followed by its
  // evolution stage) with the fallbacks of FindDragonTexture; a new sprite
  // over the whole texture, pivot at the centre, 100 pixels per unit, named
  // like the texture. Not found, or no package yet: the default picture
  // (null, with an error logged, when that is missing too).
  static engine::SpritePtr LoadSpriteRong(std::string_view s, short sao = -1);
  // The texture names LoadSpriteRong tries for (s, sao), in order.
  static std::vector<std::string> DragonTextureNames(std::string_view s, short sao = -1);
  // The dragon model template: "Assets/ChuaSuDung/Dragon/" + s from the
  // dragon package when it holds a template there; else the store's
  // "GameData/DragonChuaBuild/" + s; else null.
  static std::shared_ptr<engine::Template> GetObjRong(std::string_view s);
  // The template at the full path s; null when missing or not a template.
  static std::shared_ptr<engine::Template> LoadObjectResource(std::string_view s);
  // "GameData/Animator/" + name.
  static engine::AnimatorControllerPtr LoadAnimator(std::string_view name);

  // "GameData/Object/" + name.
  std::shared_ptr<engine::Template> GetObj(std::string_view name) const;
  // "GameData/Effect/" + name.
  std::shared_ptr<engine::Template> GetEffect(std::string_view name) const;
  // "GameData/Rong/" + name.
  std::shared_ptr<engine::Template> LoadRongCoBan(std::string_view name) const;
  // The base-kind template of a dragon kind (BaseKindOf), or
  // "GameData/Rong/" + s when it has none.
  std::shared_ptr<engine::Template> ObjectRong(std::string_view s) const;
  // "RongDat", "RongCay", "RongSam", "RongLua" (not for "RongLuaMatXanh")
  // or "RongBang" when s contains it, in that order of precedence; "" when
  // none applies.
  static std::string BaseKindOf(std::string_view s);

 protected:
  void Awake() override { ins = this; }
  void Start() override;

 private:
  struct Tab;
  static Tab* Tabs();
  Tab* TabOf(const engine::SceneObject* content);
  Tab* TabByKey(std::string_view key);
  void ShowTabPage(Tab& tab);
  void WritePageText(int page, int pages);
  // Places the entry of a held item that has none, when a slot is free.
  bool PlaceItem(const std::string& key, std::string_view nameitem);
  void PlacePendingItems();
  void BuildDragonEntry(engine::SceneObject* slot, std::string_view iditem,
                        std::string_view nameItem, std::uint8_t sao, std::uint8_t tienhoa,
                        std::string_view nameObject, bool lockk);
  // The dragon's entry in the first free slot of the dragon grid (null when
  // the grid is full or missing).
  engine::SceneObject* PlaceDragon(std::string_view iditem, std::string_view nameItem,
                                   std::uint8_t sao, std::uint8_t tienhoa,
                                   std::string_view nameObject, bool lockk);
  void SetGemIcons(engine::SceneObject* entry, const std::vector<std::string>& names,
                   bool hoangkim);
  void ShowDigestionBottle(std::string_view nameitem);
};

}  // namespace game
