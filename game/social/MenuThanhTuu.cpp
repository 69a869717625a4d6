/*
 * Runs a menu of four tabs, each a button and a scroll view under one panel, whose rows are asked
 * from the server page by page. Selecting a tab loads its first page if needed and then shows only
 * that view; scrolling low in it asks for the next page. Objects' names carry the data: a view's
 * name is the tab sent to the server, and row names serve as paging cursors and claim ids, so
 * renaming objects breaks requests. A claim goes out by row name, and a good answer sends the
 * reward pictures flying and removes the row. The completed tab differs throughout: it has its own
 * item, its own content object and a loaded flag.
 */
#include "game/social/MenuThanhTuu.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/RewardCells.h"
#include "game/social/SuKienGioiHan.h"

namespace game {

namespace {

using engine::ChildAt;
using engine::SceneObject;
using social::ImageOf;
using social::SetText;

constexpr int kTabs = 4;
constexpr int kFirstView = 4;  // panel child of the first tab's scroll view

void Notice(std::string_view s) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(s, MenuThanhTuu::kNotice, true);
}

// The handlers take no argument, so OpenTab_2 and NhanQuaThanhTuu learn from the event system
// which control was pressed. Null when nothing is selected.
SceneObject* Tapped() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

void SetSprite(SceneObject* o, const engine::SpritePtr& sprite) {
  if (engine::Image* img = ImageOf(o)) img->sprite = sprite;
}

// The sprite must be set first, because the native size is taken from it.
void SetNative(engine::Image* img, const engine::SpritePtr& sprite) {
  if (img == nullptr) return;
  img->sprite = sprite;
  img->SetNativeSize();
}

}  // namespace

void MenuThanhTuu::Reflect(engine::Reflector<MenuThanhTuu>& r) {
  r.Field("scrollRectChon", &MenuThanhTuu::scrollRectChon)
      .Field("imgchon", &MenuThanhTuu::imgchon)
      .Field("imgkhongchon", &MenuThanhTuu::imgkhongchon)
      .Field("ngoisaoSang", &MenuThanhTuu::ngoisaoSang)
      .Field("itemThanhTuu", &MenuThanhTuu::itemThanhTuu)
      .Field("itemHoanThanh", &MenuThanhTuu::itemHoanThanh)
      .Field("contentHoanThanh", &MenuThanhTuu::contentHoanThanh)
      .Field("getHoanthanh", &MenuThanhTuu::getHoanthanh)
      .Field("allIcon", &MenuThanhTuu::allIcon)
      .Field("nameThanhTuuGet", &MenuThanhTuu::nameThanhTuuGet)
      .Method("OpenTab_2", &MenuThanhTuu::OpenTab_2)
      .Method("NhanQuaThanhTuu", &MenuThanhTuu::NhanQuaThanhTuu)
      .Method("Exit", &MenuThanhTuu::Exit);
}

SceneObject* MenuThanhTuu::Panel() const {
  return ChildAt(sceneObject(), 0);
}

// Matches by object name among the four view children. Null for an unknown name or a child without
// a ScrollRect.
engine::ScrollRect* MenuThanhTuu::View(const std::string& tab) const {
  SceneObject* panel = Panel();
  for (int i = 0; i < kTabs; ++i) {
    SceneObject* v = ChildAt(panel, kFirstView + i);
    if (v && v->name() == tab) return v->GetComponent<engine::ScrollRect>();
  }
  return nullptr;
}

// The rows' parent is the view's child 0 / child 0, so rows can be counted and the last one read
// from there.
SceneObject* MenuThanhTuu::ListOf(engine::ScrollRect* view) {
  return view ? ChildAt(view->sceneObject(), {0, 0}) : nullptr;
}

// Listening here and not in OnEnable keeps a repeated show from adding the callbacks again. The
// Ref lets a late event find the menu gone.
void MenuThanhTuu::Awake() {
  SceneObject* panel = Panel();
  for (int i = 0; i < kTabs; ++i) {
    SceneObject* v = ChildAt(panel, kFirstView + i);
    auto* view = v ? v->GetComponent<engine::ScrollRect>() : nullptr;
    if (view == nullptr) continue;
    view->onValueChanged.AddListener([self = engine::Ref<MenuThanhTuu>(this)](engine::Vec2 p) {
      if (MenuThanhTuu* m = self.Get()) m->OnScroll(p);
    });
  }
}

// nameThanhTuuGet has to be set before the menu is enabled; an unknown name falls back to the
// kEvent tab.
void MenuThanhTuu::OnEnable() {
  OpenTab(nameThanhTuuGet);
}

void MenuThanhTuu::OpenTab(const std::string& s) {
  engine::ScrollRect* view = View(s);
  if (view == nullptr) {
    debug::LogWarning("MenuThanhTuu: no tab \"" + s + "\"; the default tab opens");
    view = View(kEvent);
  }
  Select(view);
}

void MenuThanhTuu::OpenTab_2() {
  SceneObject* control = Tapped();
  SceneObject* button = control ? control->parent() : nullptr;
  // The pressed control must sit inside a tab button that is a direct child of the panel, since
  // the sibling index below has meaning only there.
  if (button == nullptr || button->parent() != Panel()) return;
  // Buttons and views run in the same order: the button at index 2 opens the panel's child 6.
  SceneObject* v = ChildAt(Panel(), button->GetSiblingIndex() + kFirstView);
  Select(v ? v->GetComponent<engine::ScrollRect>() : nullptr);
}

// Loads the view's first page when its list is empty (the completed tab:
// unless it has it), then shows it alone with its button selected.
void MenuThanhTuu::Select(engine::ScrollRect* view) {
  if (view == nullptr) return;
  const std::string& name = view->sceneObject()->name();
  SceneObject* list = ListOf(view);
  // The completed tab is asked for even if its list has rows, because a claim can add one locally;
  // GetList itself stops the call once the server's first page has come.
  if (name == kHoanThanh || (list && list->ChildCount() == 0)) GetList(name, "");
  SceneObject* panel = Panel();
  for (int i = 0; i < kTabs; ++i) {
    SetSprite(ChildAt(panel, i), imgkhongchon);
    if (SceneObject* v = ChildAt(panel, kFirstView + i)) v->SetActive(false);
  }
  scrollRectChon = view;
  // Comes after the loop, which has just reset every button to the unselected picture.
  SetSprite(ChildAt(panel, view->sceneObject()->GetSiblingIndex() - kFirstView), imgchon);
  view->sceneObject()->SetActive(true);
}

void MenuThanhTuu::GetList(const std::string& tab, const std::string& next) {
  // Only the first page is blocked by the flag; a call with a cursor still goes through.
  if (tab == kHoanThanh && getHoanthanh && next.empty()) return;
  // One request per tab at a time. Scroll events come in bursts, and without this the same cursor
  // would be sent repeatedly and its page appended more than once.
  if (Asking(tab)) return;
  // A closed gate drops the request without an answer: nothing is marked.
  if (!NetworkManager::isSend) return;
  RequestJson j;
  j["class"] = "ThanhTuu";
  j["method"] = "GetDataThanhTuu";
  j["data"]["tab"] = tab;
  j["data"]["next"] = next;
  // Marked before sending, so that an answer arriving inside Send would still clear it; marking
  // afterwards could leave the tab blocked.
  asking_.insert(tab);
  const bool sent = net::Send("MenuThanhTuu", j,
      [self = engine::Ref<MenuThanhTuu>(this), tab](const RequestJson& ans) {
        MenuThanhTuu* m = self.Get();
        if (m == nullptr) return;
        // Cleared before the status is checked, so a refused request can be tried again.
        m->asking_.erase(tab);
        if (ans["status"].AsString() != "0") return Notice(ans["message"].AsString());
        m->AddRows(tab, ans["listThanhTuu"]);
      });
  if (!sent) asking_.erase(tab);
}

void MenuThanhTuu::AddRows(const std::string& tab, const RequestJson& rows) {
  if (tab == kHoanThanh) {
    // Set even when the answer holds no rows: an empty completed list counts as loaded.
    getHoanthanh = true;
    for (int i = 0; i < rows.Count(); ++i) AddCompleted(rows[i]);
    return;
  }
  SceneObject* list = ListOf(View(tab));
  if (list == nullptr) return debug::LogWarning("MenuThanhTuu: rows for a tab it does not have");
  for (int i = 0; i < rows.Count(); ++i) AddRow(list, rows[i]);
}

void MenuThanhTuu::SetIcon(SceneObject* icon, const std::string& name) const {
  engine::Image* img = ImageOf(icon);
  if (img == nullptr) return;
  SetNative(img, GetIcon(name));
  ResizeItem(img);
}

// The names of the row and its first two children store the three parts of the paging cursor that
// LoadMoreContent joins. The icon is looked up after those renames, so it must be neither of these
// two children.
void MenuThanhTuu::AddCompleted(const RequestJson& row) {
  if (!itemHoanThanh || !contentHoanThanh) return;
  SceneObject* r = engine::Instantiate(itemHoanThanh.Get(), contentHoanThanh.Get());
  SetText(r->FindChild("txtnamenhiemvu"), row["name"].AsString());
  r->SetName(row["key"].AsString());
  if (SceneObject* c = ChildAt(r, 0)) c->SetName(row["keychinh"].AsString());
  if (SceneObject* c = ChildAt(r, 1)) c->SetName(row["namett"].AsString());
  SetIcon(r->FindChild("iconnhiemvu"), row["icon"].AsString());
  r->SetActive(true);
}

void MenuThanhTuu::AddRow(SceneObject* list, const RequestJson& row) {
  if (!itemThanhTuu) return;
  SceneObject* r = engine::Instantiate(itemThanhTuu.Get(), list);
  SetText(r->FindChild("txtnamenhiemvu"), row["name"].AsString());
  // This name is both the paging cursor and the id sent with a claim: key "a" with muc "2" gives
  // "a*2".
  r->SetName(row["key"].AsString() + "*" + row["muc"].AsString());
  const std::string dalam = row["dalam"].AsString();
  const std::string goal = row["maxnhiemvu"].AsString();
  if (engine::Image* bar = ImageOf(r->FindChild("thanhthanhtuu"))) {
    const float max = row["maxnhiemvu"].AsFloat();
    // 30 of 40 fills 0.75 and 50 of 40 is held at 1, while the text still shows "50/40". A goal of
    // zero gives an empty bar instead of a division by zero.
    bar->fillAmount = max > 0 ? std::clamp(row["dalam"].AsFloat() / max, 0.f, 1.f) : 0.f;
  }
  SetText(r->FindChild("txttiendo"), dalam + "/" + goal);

  const RequestJson rewards = row["qua"];
  SceneObject* slots = r->FindChild("allQua");
  for (int k = 0; k < rewards.Count(); ++k) {
    SceneObject* slot = ChildAt(slots, k);
    // Rewards beyond the slots of the item are not shown.
    if (slot == nullptr) break;
    // delay walks the slots until the first inactive one, so being active marks a slot as holding
    // a reward.
    slot->SetActive(true);
    const RequestJson q = rewards[k];
    const std::string kind = q["loaiitem"].AsString();
    const std::string name = q["name"].AsString();
    SceneObject* picture = ChildAt(slot, 0);
    engine::Image* img = ImageOf(picture);
    if (kind == "item") {
      if (img) img->sprite = Inventory::LoadSprite(name);
      SetText(ChildAt(slot, 1), q["soluong"].AsString());
    } else if (kind == "itemrong") {
      if (img) img->sprite = Inventory::LoadSpriteRong(name + "1", -1);
      if (picture) {
        // Shrinks the scale of this copy only. ResizeItem works on the size, so both reductions
        // apply.
        engine::Vec3 s = picture->localScale();
        picture->SetLocalScale({s.x / kDragonShrink, s.y / kDragonShrink, s.z});
      }
      SetText(ChildAt(slot, 1), social::Stars(q["sao"].AsString()));
    } else {
      SuKienGioiHan::LoadImage("item", name, img);
      SetText(ChildAt(slot, 1), q["soluong"].AsString());
    }
    if (picture) picture->SetName(name);
    if (img) {
      img->SetNativeSize();
      ResizeItem(img);
    }
  }

  if (row["duocnhan"].AsBool()) {
    if (SceneObject* b = r->FindChild("btnNhanQua")) {
      b->SetActive(true);
      if (auto* button = b->GetComponent<engine::Button>()) {
        button->onClick.AddListener([self = engine::Ref<MenuThanhTuu>(this)] {
          if (MenuThanhTuu* m = self.Get()) m->NhanQuaThanhTuu();
        });
      }
    }
    SetNative(ImageOf(r->FindChild("imgNgoiSao")), ngoisaoSang);
  }
  if (SceneObject* icon = r->FindChild("iconnhiemvu")) {
    // The name keeps the picture's name for delay, which passes it on to the completed row.
    icon->SetName(row["icon"].AsString());
    SetIcon(icon, row["icon"].AsString());
  }
  r->SetActive(true);
}

// The fewer the rows, the earlier the next page is asked for: 9 rows give 0.5, 10 give 0.1, and
// from 20 on the position must reach 0.
float MenuThanhTuu::PagingThreshold(int rows) {
  if (rows < 10) return 0.5f;
  if (rows < 20) return 0.1f;
  return 0;
}

void MenuThanhTuu::OnScroll(engine::Vec2 pos) {
  SceneObject* list = ListOf(scrollRectChon.Get());
  if (list == nullptr) return;
  if (pos.y <= PagingThreshold(list->ChildCount())) LoadMoreContent();
}

void MenuThanhTuu::LoadMoreContent() {
  engine::ScrollRect* view = scrollRectChon.Get();
  SceneObject* list = ListOf(view);
  if (list == nullptr || list->ChildCount() == 0) return;
  SceneObject* last = list->Child(list->ChildCount() - 1);
  const std::string& tab = view->sceneObject()->name();
  if (tab != kHoanThanh) return GetList(tab, last->name());
  SceneObject* keychinh = ChildAt(last, 0);
  SceneObject* namett = ChildAt(last, 1);
  // A row added by AddHoanThanh has an empty name here and so offers no cursor; while it is last,
  // no page is requested.
  if (keychinh == nullptr || namett == nullptr || keychinh->name().empty()) return;
  // The order is keychinh, key, namett, for example "k*a*t".
  GetList(tab, keychinh->name() + "*" + last->name() + "*" + namett->name());
}

void MenuThanhTuu::NhanQuaThanhTuu() {
  SceneObject* button = Tapped();
  SceneObject* row = button ? button->parent() : nullptr;
  engine::ScrollRect* view = scrollRectChon.Get();
  if (row == nullptr || view == nullptr) return;
  // Tab and row name are copied because the player may switch tabs before the answer; the row is
  // then searched for again in the tab it came from.
  const std::string tab = view->sceneObject()->name();
  const std::string name = row->name();
  RequestJson j;
  j["class"] = "ThanhTuu";
  j["method"] = "NhanQuaThanhTuu";
  j["data"]["tab"] = tab;
  j["data"]["namethanhtuu"] = name;
  net::Send("MenuThanhTuu", j,
      [self = engine::Ref<MenuThanhTuu>(this), tab, name](const RequestJson& ans) {
        MenuThanhTuu* m = self.Get();
        if (m == nullptr) return;
        if (ans["status"].AsString() != "0") return Notice(ans["message"].AsString());
        SceneObject* list = ListOf(m->View(tab));
        SceneObject* claimed = list ? list->FindChild(name) : nullptr;
        if (claimed == nullptr) return debug::LogWarning("MenuThanhTuu: the claimed row is gone");
        m->StartRoutine(m->delay(claimed));
      });
}

engine::Routine MenuThanhTuu::delay(engine::Ref<SceneObject> row) {
  for (int i = 0;; ++i) {
    // The row is fetched anew on every pass, as it may be destroyed during the wait. The loop then
    // ends and nothing more is done.
    SceneObject* r = row.Get();
    SceneObject* slot = r ? ChildAt(r->FindChild("allQua"), i) : nullptr;
    if (slot == nullptr || !slot->activeSelf()) break;
    if (SceneObject* picture = ChildAt(slot, 0)) {
      auto* fly = picture->AddComponent<QuaBay>();
      fly->vitribay = SceneObject::FindWithTag("hopqua");
      // Moved out of the row, the picture outlives the row's destruction below.
      picture->SetParent(SceneObject::FindWithTag("trencung"), true);
    }
    co_await engine::Wait(kFlyStep);
  }
  SceneObject* r = row.Get();
  if (r == nullptr) co_return;
  // If the completed list was never loaded, no row is added: the server's first page is still to
  // be fetched and would be appended after it.
  if (getHoanthanh) {
    // Reached by index because AddRow replaced the icon object's name with the picture's; the item
    // must therefore keep its icon as child 2.
    SceneObject* icon = ChildAt(r, 2);
    AddHoanThanh(icon ? icon->name() : std::string(), social::TextOf(r->FindChild("txtnamenhiemvu")));
  }
  engine::Destroy(r);
}

void MenuThanhTuu::AddHoanThanh(const std::string& nameIcon, const std::string& name) {
  if (!itemHoanThanh || !contentHoanThanh) return;
  SceneObject* r = engine::Instantiate(itemHoanThanh.Get(), contentHoanThanh.Get());
  SetText(r->FindChild("txtnamenhiemvu"), name);
  SetNative(ImageOf(r->FindChild("iconnhiemvu")), GetIcon(nameIcon));
  // Marks the row as having no server cursor; see LoadMoreContent.
  if (SceneObject* c = ChildAt(r, 0)) c->SetName("");
  r->SetActive(true);
}

// An unknown name gets the first icon, and null comes back only if there are no icons or that
// first entry is null.
engine::SpritePtr MenuThanhTuu::GetIcon(const std::string& nameicon) const {
  for (const engine::SpritePtr& s : allIcon) {
    if (s && s->name() == nameicon) return s;
  }
  return allIcon.empty() ? nullptr : allIcon.front();
}

// Needs the native size set beforehand. One factor scales both sides, so proportions hold: for a
// 200 by 100 picture over the limit the width decides, giving kIconFit by half of kIconFit.
void MenuThanhTuu::ResizeItem(engine::Image* image) {
  engine::RectTransform* rt = image ? image->rectTransform() : nullptr;
  if (rt == nullptr) return;
  const engine::Vec2 size = rt->sizeDelta();
  if (size.x <= kIconLimit && size.y <= kIconLimit) return;
  // A zero side would divide by zero below.
  if (size.x <= 0 || size.y <= 0) return;
  const float f = std::min(kIconFit / size.x, kIconFit / size.y);
  rt->SetSizeDelta({size.x * f, size.y * f});
}

void MenuThanhTuu::Exit() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

}  // namespace game
