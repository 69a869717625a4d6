// The bag window: tabs, pages, sorting, and the server actions that start
// from the bag.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/Confirm.h"
#include "game/net/Send.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BanRong.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ThongBaoChon.h"

namespace game {
namespace {

using engine::SceneObject;

// Page numbers in this window start at 1, so page p covers the child indexes (p - 1) * kPerPage to
// p * kPerPage - 1. Page 2, for instance, covers 12 to 23.
constexpr int kPerPage = 12;
// Must equal the number of rows in Tabs(), because TabOf and TabByKey use it as the bound of their
// search.
constexpr int kTabCount = 4;

// An unset or vanished reference is skipped, so the callers can pass optional widgets without
// checking them first.
void Show(const engine::Ref<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Shows children from..to of content that exist.
void ShowRange(SceneObject* content, int from, int to) {
  // Both ends are cut to the children that exist, so a half-filled last page or a negative start
  // is fine. Nothing is hidden here, which is why the paging methods call HideAll first.
  for (int i = std::max(0, from); i <= to && i < content->ChildCount(); ++i) {
    content->Child(i)->SetActive(true);
  }
}

void HideAll(SceneObject* content) {
  for (int i = 0; i < content->ChildCount(); ++i) {
    if (content->Child(i)->activeSelf()) content->Child(i)->SetActive(false);
  }
}

// Parent layer for the dialogs opened from server answers: the slot price question and the sell
// dialog.
SceneObject* PopupLayer() {
  return SceneObject::FindActive("CanvasTrenCung");
}

// With no CrGame instance the notice is dropped silently.
void Notice(std::string_view text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, 2, true);
}

}  // namespace

// Describes one tab through pointers to members, so the same paging code serves the four tabs
// while the page counters stay ordinary fields of Inventory. The key is what Sangtui receives. The
// contentName must match the name of the scene object, since TabOf finds the row by it.
struct Inventory::Tab {
  const char* key;
  const char* contentName;
  const char* title;
  engine::Ref<SceneObject> Inventory::*panel;
  engine::Ref<SceneObject> Inventory::*content;
  int Inventory::*page;
  int Inventory::*pages;
};

void Inventory::Reflect(engine::Reflector<Inventory>& r) {
  r.Field("menuTuiDo", &Inventory::menuTuiDo)
      .Field("tuido", &Inventory::tuido)
      .Field("tuirong", &Inventory::tuirong)
      .Field("tuingoc", &Inventory::tuingoc)
      .Field("TuiGiap", &Inventory::TuiGiap)
      .Field("Otuithuong", &Inventory::Otuithuong)
      .Field("TuiRong", &Inventory::TuiRong)
      .Field("contentNgoc", &Inventory::contentNgoc)
      .Field("contentGiap", &Inventory::contentGiap)
      .Field("OSlot", &Inventory::OSlot)
      .Field("SlotNgoc", &Inventory::SlotNgoc)
      .Field("slotgiap", &Inventory::slotgiap)
      .Field("ItemRong", &Inventory::ItemRong)
      .Field("Tuidangmo", &Inventory::Tuidangmo)
      .Field("txtTrang", &Inventory::txtTrang)
      .Field("txtTenTui", &Inventory::txtTenTui)
      .Field("btnsangtrai", &Inventory::btnsangtrai)
      .Field("btnsangtraicuoi", &Inventory::btnsangtraicuoi)
      .Field("btnsangphai", &Inventory::btnsangphai)
      .Field("btnsangphaicuoi", &Inventory::btnsangphaicuoi)
      .Field("HuyThaoTac", &Inventory::HuyThaoTac)
      .Method("Sangtui", &Inventory::Sangtui)
      .Method("Sangtrang", &Inventory::Sangtrang)
      .Method("SangCuoiTrang", &Inventory::SangCuoiTrang)
      .Method("SapXepTuiRong", &Inventory::SapXepTuiRong)
      .Method("SapXepTuiRongTheoSao", &Inventory::SapXepTuiRongTheoSao)
      .Method("OpenMenuAddSlot", &Inventory::OpenMenuAddSlot)
      .Method("XemGiaMaxSlot", &Inventory::XemGiaMaxSlot)
      .Method("BanRong", &Inventory::BanRong)
      .Method("DoiRong", &Inventory::DoiRong)
      .Method("DoiTenRong", &Inventory::DoiTenRong);
}

// The four tabs, in the order of TatTui's flags.
Inventory::Tab* Inventory::Tabs() {
  // The table is static, so the row pointers handed out by TabOf and TabByKey stay valid, and
  // Sangtui can compare them by address.
  static Tab tabs[] = {
      {"tuido", "ContentTui", "Túi chứa vật phẩm", &Inventory::tuido, &Inventory::Otuithuong,
       &Inventory::trangtuithuong, &Inventory::MaxTrangtuithuong},
      {"tuirong", "ContentRong", "Túi chứa rồng", &Inventory::tuirong, &Inventory::TuiRong,
       &Inventory::trangtuirong, &Inventory::MaxTrangRong},
      {"tuingoc", "ContentNgoc", "Túi chứa ngọc", &Inventory::tuingoc, &Inventory::contentNgoc,
       &Inventory::trangtuingoc, &Inventory::MaxTrangNgoc},
      {"tuigiap", "ContentGiap", "Túi chứa giáp", &Inventory::TuiGiap, &Inventory::contentGiap,
       &Inventory::trangttuigiap, &Inventory::maxtrangtuigiap},
  };
  return tabs;
}

void Inventory::Start() {
  crGame = GetComponent<CrGame>();
  net = GetComponent<NetworkManager>();
  // The item tab counts as the open one from the start, so the page arrows have a content to work
  // on before Sangtui has been called.
  Tuidangmo = Otuithuong;
  if (crGame) thuyen = crGame->thuyen;
}

// Finds the row by the name of the content object, not by comparing references. Renaming a content
// object in the scene without changing the table makes Sangtrang and SangCuoiTrang stop with a
// warning.
Inventory::Tab* Inventory::TabOf(const SceneObject* content) {
  if (!content) return nullptr;
  for (int i = 0; i < kTabCount; ++i) {
    if (content->name() == Tabs()[i].contentName) return &Tabs()[i];
  }
  return nullptr;
}

Inventory::Tab* Inventory::TabByKey(std::string_view key) {
  for (int i = 0; i < kTabCount; ++i) {
    if (key == Tabs()[i].key) return &Tabs()[i];
  }
  return nullptr;
}

void Inventory::WritePageText(int page, int pages) {
  if (txtTrang) txtTrang->text = std::to_string(page) + "/" + std::to_string(pages);
}

// Refreshes the page text and the arrows from the tab's stored counters. It does not change which
// slots are visible; Sangtrang does that before calling it.
void Inventory::ShowTabPage(Tab& tab) {
  const int page = this->*tab.page;
  const int pages = this->*tab.pages;
  WritePageText(page, pages);
  loadbuttonsang(page, pages);
}

// ---- tabs and pages ------------------------------------------------------

void Inventory::Sangtui(std::string_view s) {
  Tab* tab = TabByKey(s);
  // An unknown key leaves the open tab, the title and the page text as they were.
  if (!tab) return;
  TatTui(tab == &Tabs()[0], tab == &Tabs()[1], tab == &Tabs()[2], tab == &Tabs()[3]);
  // From here on the arrows act on this content. The page counter belongs to the tab, so returning
  // to a tab left on page 3 shows page 3 again, with the slots that were visible then.
  Tuidangmo = this->*tab->content;
  ShowTabPage(*tab);
  if (txtTenTui) txtTenTui->text = tab->title;
}

void Inventory::TatTui(bool a, bool b, bool c, bool d) {
  Show(tuido, a);
  Show(tuirong, b);
  Show(tuingoc, c);
  Show(TuiGiap, d);
}

// The right pair is hidden on the last page and the left pair on the first, so a bag at 1/1 shows
// none of the four arrows.
void Inventory::loadbuttonsang(int trangtui, int maxtrang) {
  Show(btnsangphai, trangtui != maxtrang);
  Show(btnsangphaicuoi, trangtui != maxtrang);
  Show(btnsangtrai, trangtui != 1);
  Show(btnsangtraicuoi, trangtui != 1);
}

void Inventory::Sangtrang(bool phai) {
  SceneObject* content = Tuidangmo.Get();
  Tab* tab = TabOf(content);
  if (!tab) {
    debug::LogWarning("Inventory.Sangtrang: no open tab");
    return;
  }
  // A reference to the tab's own counter, so the changes below are stored in the Inventory field.
  int& page = this->*tab->page;
  // The arrows are hidden at either end; a stray call stays on the page.
  if (phai ? page >= this->*tab->pages : page <= 1) return;
  HideAll(content);
  if (phai) {
    // Runs before the counter changes: page counts from 1, so page * kPerPage is already the first
    // index of the next page. Going right from page 2 shows 24 to 35.
    ShowRange(content, page * kPerPage, page * kPerPage + kPerPage - 1);
    page += 1;
  } else {
    // Here the counter drops first and the range is worked out from the new page. Going left from
    // page 3 gives page 2 and the indexes 12 to 23.
    page -= 1;
    ShowRange(content, (page - 1) * kPerPage, page * kPerPage - 1);
  }
  ShowTabPage(*tab);
}

void Inventory::SangCuoiTrang(bool phai) {
  SceneObject* content = Tuidangmo.Get();
  Tab* tab = TabOf(content);
  if (!tab) {
    debug::LogWarning("Inventory.SangCuoiTrang: no open tab");
    return;
  }
  HideAll(content);
  int& page = this->*tab->page;
  const int count = content->ChildCount();
  if (phai) {
    page = this->*tab->pages;
    // Counts back from the last child: 36 children give 24 to 35. With fewer than twelve children
    // the start is negative, and ShowRange raises it to 0.
    ShowRange(content, count - kPerPage, count - 1);
  } else {
    page = 1;
    ShowRange(content, 0, kPerPage - 1);
  }
  WritePageText(page, this->*tab->pages);
  Show(btnsangphai, !phai);
  Show(btnsangphaicuoi, !phai);
  Show(btnsangtrai, phai);
  Show(btnsangtraicuoi, phai);
}

// ---- sorting the dragon tab ----------------------------------------------

namespace {

// The entries of the occupied dragon slots, in slot order (the buy-slot
// button excluded).
std::vector<SceneObject*> DragonEntries(SceneObject* grid) {
  std::vector<SceneObject*> entries;
  // The bound stops one short of the last child, which is the buy-slot button. That button must
  // therefore stay last in the grid. An empty grid gives an empty list.
  for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
    SceneObject* slot = grid->Child(i);
    for (int j = 0; j < slot->ChildCount(); ++j) {
      // An entry already being destroyed can still hang under its slot, so it is passed over. The
      // break takes at most one entry from a slot, which PackInto relies on.
      if (!slot->Child(j)->isDestroying()) {
        entries.push_back(slot->Child(j));
        break;
      }
    }
  }
  return entries;
}

// Moves the entries into the first slots without gaps: dragons in slots 0, 3 and 5 end up in 0, 1
// and 2. The list must come from DragonEntries on the same grid; then it is no longer than the
// number of slots, and the index cannot reach the buy-slot button.
void PackInto(SceneObject* grid, const std::vector<SceneObject*>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    SceneObject* slot = grid->Child(static_cast<int>(i));
    entries[i]->SetParent(slot);
    entries[i]->SetPosition(slot->position());
  }
}

// An entry without the component, without the star label or with text that is not a number counts
// as 0 stars, so it still takes part in the sort.
int Stars(SceneObject* entry) {
  auto* widget = entry->GetComponent<ItemDragon>();
  if (!widget || !widget->txtSao) return 0;
  return engine::text::ParseInt(widget->txtSao->text).value_or(0);
}

}  // namespace

void Inventory::SapXepTuiRong() {
  if (SceneObject* grid = TuiRong.Get()) PackInto(grid, DragonEntries(grid));
}

// Sorts by stars and flips the direction for the next call, so repeated presses alternate between
// descending and ascending. When the grid is missing it returns before the flip.
void Inventory::SapXepTuiRongTheoSao() {
  SceneObject* grid = TuiRong.Get();
  if (!grid) return;
  std::vector<SceneObject*> entries = DragonEntries(grid);
  std::vector<std::pair<int, SceneObject*>> byStars;
  for (SceneObject* e : entries) byStars.emplace_back(Stars(e), e);
  const bool down = sapXepGiamDan;
  // The comparison looks at the stars alone, and the stable sort keeps dragons with equal stars in
  // their slot order. Descending, A3 B5 C3 becomes B5 A3 C3.
  std::stable_sort(byStars.begin(), byStars.end(), [down](const auto& a, const auto& b) {
    return down ? a.first > b.first : a.first < b.first;
  });
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = byStars[i].second;
  PackInto(grid, entries);
  sapXepGiamDan = !sapXepGiamDan;
}

// ---- server actions ------------------------------------------------------

void Inventory::OpenMenuAddSlot(std::string_view s) {
  // Kept in a member because the bag's name is needed twice: for the price request now and in
  // addMaxSlot once the player has confirmed.
  oslotnao = std::string(s);
  XemGiaMaxSlot();
}

void Inventory::XemGiaMaxSlot() {
  // Any name other than "tuirong" falls back to the item grid.
  SceneObject* grid = oslotnao == "tuirong" ? TuiRong.Get() : Otuithuong.Get();
  if (!grid) return;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "xemGiaAddSlot";
  j["data"]["cap"] = grid->ChildCount();
  j["data"]["tui"] = oslotnao;
  net::Send("Inventory", j, net::For(this, [](Inventory& bag, const RequestJson& ans) {
    // Status "0" means success in these answers; with another status the message holds the text to
    // show.
    if (ans["status"].AsString() != "0") {
      Notice(ans["message"].AsString());
      return;
    }
    // The answer's message is the question itself. The dialog may outlive the bag, so the callback
    // holds a Ref and does nothing when the bag is gone.
    shell::Confirm(
        "Inventory", ans["message"].AsString(),
        [self = engine::Ref<Inventory>(&bag)] {
          if (Inventory* b = self.Get()) b->addMaxSlot();
        },
        {.layer = PopupLayer()});
  }));
}

void Inventory::addMaxSlot() {
  net::Emit("Inventory", "AddSlot", oslotnao);
}

void Inventory::XemRongBan(std::string_view nameRong, std::string_view sao, std::string_view id,
                           engine::Image* img) {
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "xemGiaBanRong";
  j["data"]["sao"] = sao;
  j["data"]["name"] = nameRong;
  // The answer comes later, so the id is copied out of its string_view and the image is held by a
  // Ref that may have become empty by then.
  net::Send("Inventory", j, net::For(this, [id = std::string(id), picture = engine::Ref<engine::Image>(img)](
              Inventory&, const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      Notice(ans["message"].AsString());
      return;
    }
    // The data has the form name-price: "RongLua-500" gives the name "RongLua" and the price
    // "500". The check below guards the access to parts[1].
    const auto parts = engine::text::Split(ans["data"].AsString(), '-');
    if (parts.size() < 2) {
      debug::LogWarning("Inventory: a dragon price without \"-\" is refused");
      return;
    }
    AllMenu* menus = AllMenu::ins.Get();
    SceneObject* dialog =
        menus ? menus->GetCreateMenu("MenuBanRong", PopupLayer(), true, 1) : nullptr;
    auto* sale = dialog ? dialog->GetComponent<game::BanRong>() : nullptr;
    if (!sale) {
      debug::LogWarning("Inventory: no sell dialog \"MenuBanRong\"");
      return;
    }
    if (sale->txtGiaBan) sale->txtGiaBan->text = parts[1];
    if (sale->TxtTenRong) sale->TxtTenRong->text = parts[0];
    // The price request carried the kind and the stars; the id of the dragon to be sold is handed
    // to the dialog here.
    sale->idrongban = id;
    if (sale->imgRongBan) {
      sale->imgRongBan->sprite = picture ? picture->sprite.value() : nullptr;
      sale->imgRongBan->SetNativeSize();
    }
  }));
}

void Inventory::BanRong(std::string_view id) {
  net::Emit("Inventory", "BanRong", id);
}

// The text is a swap panel cell and a dragon id joined by "-", as built in ItemDragon::HoiDoiRong.
void Inventory::DoiRong(std::string_view rongdoi) {
  net::Emit("Inventory", "DoiRong", rongdoi);
}

void Inventory::DoiTenRong() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* menu = menus ? menus->Cached("PanelDoiTenRong") : nullptr;
  // The name field is found by its place in the menu, child 0/0/3, so reordering the menu's
  // children breaks the lookup and ends in the warning below.
  SceneObject* box = menu && menu->Child(0) && menu->Child(0)->Child(0)
                         ? menu->Child(0)->Child(0)->Child(3)
                         : nullptr;
  auto* field = box ? box->GetComponent<engine::InputField>() : nullptr;
  if (!field) {
    debug::LogWarning("Inventory.DoiTenRong: no name field in \"PanelDoiTenRong\"");
    return;
  }
  const std::string name = field->text();
  if (name.empty()) return;
  CrGame* g = CrGame::ins.Get();
  SceneObject* dragon = g ? g->TfrongInfo.Get() : nullptr;
  if (!dragon) {
    debug::LogWarning("Inventory.DoiTenRong: no island dragon chosen");
    return;
  }
  AudioManager::PlaySound("soundClick");
  RequestJson j;
  j["class"] = "Palvenor";
  j["method"] = "DoiTenRong";
  // The scene object of the island dragon is named by its id, so its name is what the server
  // receives.
  j["data"]["idrong"] = dragon->name();
  j["data"]["dao"] = static_cast<int>(g->DangODao);
  j["data"]["namenew"] = name;
  net::Send("Inventory", j, net::For(this, [](Inventory&, const RequestJson& ans) {
    CrGame* game = CrGame::ins.Get();
    if (ans["status"].AsString() == "0") {
      if (AllMenu* m = AllMenu::ins.Get()) m->DestroyMenu("PanelDoiTenRong");
      // The island library writes the label of the dragon on
      // CrGame::TfrongInfo from these fields.
      PushEvent renamed{"DoiTenRong", EventJson()};
      renamed.data["namenew"] = ans["namenew"].AsString();
      renamed.data["hoangkim"] = ans["hoangkim"].AsBool();
      renamed.data["sao"] = ans["sao"].AsString();
      CrGame::Ops().Run("DoiTenRong", renamed);
    } else {
      // Unlike the price requests, the status itself is the text shown on failure.
      Notice(ans["status"].AsString());
    }
    // Runs after success and failure alike, so the loading panel does not stay up when the server
    // refuses the name.
    if (game && game->panelLoadDao) game->panelLoadDao->SetActive(false);
  }));
}

}  // namespace game
