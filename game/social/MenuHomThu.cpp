/*
 * Runs the mailbox menu: it loads the system and player letter lists, shows one at a time, opens a
 * letter, and sends, deletes or claims. A letter has no id here; requests name it by tab and by
 * position among the live rows, so row order must match the server's list. XemThu stores the
 * position that ActOnOpened later uses, and choTraLoi_ keeps those two from overlapping while an
 * answer is pending. Answers pass through Answered, which hands the callback a null menu when the
 * menu is gone.
 */
#include "game/social/MenuHomThu.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "game/net/Send.h"
#include "game/social/MenuRequests.h"

namespace game {

using engine::ChildAt;
using engine::SceneObject;

namespace {

// These keys serve twice: as the "thu" value of requests and as the field names of the two lists
// in the "XemHomThu" answer.
constexpr const char* kHeThong = "hethong";
constexpr const char* kBanBe = "banbe";
constexpr engine::Color kTabChon{1, 1, 1, 1};
constexpr engine::Color kTabKhac{0.49019608f, 0.49019608f, 0.49019608f, 1};

// Passes null through, so a path that ChildAt can't resolve ends in a skipped update instead of a
// crash.
template <class T>
T* On(const SceneObject* o) {
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}
void SetText(const SceneObject* o, const std::string& s) {
  if (auto* t = On<engine::Text>(o)) t->text = s;
}
// Rows being destroyed stay among their siblings until the end of the
// frame; positions count only the others, as the server's list does.
int LiveIndex(const SceneObject* row) {
  // With rows A, B and C where B is being destroyed, C is child 2 but gets position 1. The row
  // must have a parent; XemThu checks that before calling.
  const SceneObject* list = row->parent();
  int n = 0;
  for (int i = 0; i < list->ChildCount() && list->Child(i) != row; ++i) {
    if (!list->Child(i)->isDestroying()) ++n;
  }
  return n;
}
// The inverse of LiveIndex: index counts down on live rows only, so in A, B (being destroyed), C,
// index 1 gives C. A null list or an index past the last live row gives null.
SceneObject* LiveChild(const SceneObject* list, int index) {
  for (int i = 0; list && i < list->ChildCount(); ++i) {
    SceneObject* c = list->Child(i);
    if (c->isDestroying()) continue;
    if (index-- == 0) return c;
  }
  return nullptr;
}

}  // namespace

void MenuHomThu::Reflect(engine::Reflector<MenuHomThu>& r) {
  r.Field("ScrollRectThu", &MenuHomThu::ScrollRectThu)
      .Field("thuchon", &MenuHomThu::thuchon)
      .Field("spriteDaDoc", &MenuHomThu::spriteDaDoc)
      .Field("spriteCoQua", &MenuHomThu::spriteCoQua)
      .Method("XemThuHeThong", &MenuHomThu::XemThuHeThong)
      .Method("XemThuBanBe", &MenuHomThu::XemThuBanBe)
      .Method("XemThu", &MenuHomThu::XemThu)
      .Method("OpenGuiThu", &MenuHomThu::OpenGuiThu)
      .Method("DongGuiThu", &MenuHomThu::DongGuiThu)
      .Method("TraLoiThu", &MenuHomThu::TraLoiThu)
      .Method("GuiThu", &MenuHomThu::GuiThu)
      .Method("HuyThu", &MenuHomThu::HuyThu)
      .Method("NhanQuaThu", &MenuHomThu::NhanQuaThu)
      .Method("HuyTatCaThu", &MenuHomThu::HuyTatCaThu)
      .Method("Exit", &MenuHomThu::Exit);
}

// Spaces at the ends don't count, and the length is in characters rather than bytes, so accented
// Vietnamese letters aren't counted by their byte size.
bool MenuHomThu::checktext(std::string_view s) {
  return engine::text::Utf8Length(engine::text::Trim(s)) >= kChuToiThieu;
}

// ---- layout -----------------------------------------------------------------------

SceneObject* MenuHomThu::List(int i) const {
  engine::ScrollRect* scroll = ScrollRectThu.Get();
  if (!scroll) return nullptr;
  // The lists are children of the viewport when the scroll view has one, otherwise of the scroll
  // view's own object.
  const SceneObject* holder =
      scroll->viewport ? scroll->viewport->sceneObject() : scroll->sceneObject();
  return ChildAt(holder, i);
}

SceneObject* MenuHomThu::ListOf(std::string_view tab) const {
  // Any tab other than "banbe" falls back to the system list.
  return List(tab == kBanBe ? 1 : 0);
}

SceneObject* MenuHomThu::LetterView() const {
  // Child 3 of the same frame whose children 0 and 1 are the tab images coloured in ShowTab.
  return ChildAt(sceneObject(), {0, 0, 3});
}

SceneObject* MenuHomThu::WritingPanel() const {
  return ChildAt(sceneObject(), 1);
}

engine::InputField* MenuHomThu::Field(int i) const {
  // Fields 0, 1 and 2 are recipient, subject and body, the order in which GuiThu reads them.
  return On<engine::InputField>(ChildAt(WritingPanel(), {0, i}));
}

std::string MenuHomThu::CurrentTab() const {
  // Read from which list is active, so no separate tab variable has to be kept in step with
  // ShowTab. A missing player list counts as the system tab.
  const SceneObject* players = List(1);
  return players && players->activeSelf() ? kBanBe : kHeThong;
}

// ---- requests ---------------------------------------------------------------------

net::Answer MenuHomThu::Answered(bool guarded, std::function<void(MenuHomThu*, const RequestJson&)> answer) {
  // The callback runs even when the menu has been destroyed, so notices still reach the player;
  // each callback must therefore test menu before using it.
  return [self = engine::Ref<MenuHomThu>(this), guarded, answer = std::move(answer)](const RequestJson& a) {
    MenuHomThu* menu = self.Get();
    // Released before the callback and whatever the status, so a refused request doesn't leave the
    // menu locked.
    if (menu && guarded) menu->choTraLoi_ = false;
    answer(menu, a);
  };
}

void MenuHomThu::Hold(bool forced) {
  // A request the closed gate drops never answers: it must not hold the
  // other actions off.
  if (forced || NetworkManager::isSend) choTraLoi_ = true;
}

// ---- loading and tabs ---------------------------------------------------------------

void MenuHomThu::OnEnable() {
  // Sent each time the menu is enabled. It is unguarded, so it neither sets nor clears choTraLoi_.
  net::Send("MenuHomThu", net::Request(kLop, "XemHomThu"), Answered(false,
       [](MenuHomThu* menu, const RequestJson& a) {
         // On a refusal the rows already on show are left as they were.
         if (a["status"].AsString() != "0") {
           menureq::Notice(a["message"].AsString());
           return;
         }
         if (!menu) return;
         for (const char* tab : {kHeThong, kBanBe}) {
           SceneObject* list = menu->ListOf(tab);
           if (!list) {
             debug::LogWarning("MenuHomThu: no letter list for \"" + std::string(tab) + "\"");
             continue;
           }
           // Shown again without being closed: the answer replaces the rows.
           for (int i = 0; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
           // Old rows remain siblings until the frame ends and the new ones are added behind them.
           // After three old rows the first new one is child 3, yet LiveIndex gives it 0, matching
           // the server's first letter.
           for (const RequestJson& head : a["data"][tab].Children()) menu->AddRow(list, head);
         }
         // The mark goes out only once the letters have been loaded; a refused request leaves it
         // lit.
         SceneObject* button = SceneObject::FindWithTag("btnhomthu");
         if (SceneObject* mark = ChildAt(button, 1)) {
           mark->SetActive(false);
         } else {
           debug::LogWarning(
               "MenuHomThu: no new-mail mark (child 1 of the object tagged \"btnhomthu\")");
         }
       }), net::Gate::Force);
}

void MenuHomThu::AddRow(SceneObject* list, const RequestJson& head) {
  // The template sits outside both lists, so clearing a list never destroys it and it takes no
  // position.
  SceneObject* templ = ChildAt(sceneObject(), 2);
  if (!templ) {
    debug::LogWarning("MenuHomThu: no letter row template");
    return;
  }
  SceneObject* row = engine::Instantiate(templ, list);
  SetText(ChildAt(row, 0), head["namethu"].AsString());
  SetText(ChildAt(row, 1), head["timehethan"].AsString());
  if (auto* image = row->GetComponent<engine::Image>()) {
    // Gifts win over the read state: a letter that was read but still holds gifts gets the gift
    // sprite. An unset sprite leaves the template's picture.
    if (head["qua"].Count() > 0) {
      if (spriteCoQua) image->sprite = spriteCoQua;
    } else if (head["dadoc"].AsString() == "DaDoc") {
      if (spriteDaDoc) image->sprite = spriteDaDoc;
    }
  }
  row->SetActive(true);
}

void MenuHomThu::ShowTab(int i) {
  const SceneObject* khung = ChildAt(sceneObject(), {0, 0});
  for (int t = 0; t < 2; ++t) {
    if (auto* image = On<engine::Image>(ChildAt(khung, t)))
      image->color = t == i ? kTabChon : kTabKhac;
    engine::SetActive(List(t), t == i);
  }
  if (ScrollRectThu) {
    // The scroll view must be pointed at the list now on show, or dragging would move the hidden
    // one.
    if (SceneObject* list = List(i))
      ScrollRectThu->content = list->GetComponent<engine::RectTransform>();
  }
}

void MenuHomThu::XemThuHeThong() {
  ShowTab(0);
}
void MenuHomThu::XemThuBanBe() {
  ShowTab(1);
}

// ---- reading ------------------------------------------------------------------------

void MenuHomThu::XemThu() {
  // A pending delete or claim may remove a row and shift the positions below it, so no letter is
  // opened until its answer is in.
  if (choTraLoi_) return;
  SceneObject* row = menureq::Pressed();
  // The pressed object must itself be the row, a direct child of one of the lists; unlike a climb
  // through parents, a press on something inside the row is refused.
  if (!row || !row->parent() || (row->parent() != List(0) && row->parent() != List(1))) {
    debug::LogWarning("MenuHomThu: XemThu without a pressed letter row");
    return;
  }
  const std::string tab = row->parent() == List(1) ? kBanBe : kHeThong;
  const int position = LiveIndex(row);
  // The byte field wraps, so position 300 is stored as 44; the full value is kept in vitriChon_,
  // which is the one ActOnOpened sends.
  thuchon = static_cast<std::uint8_t>(position);
  vitriChon_ = position;
  RequestJson j = net::Request(kLop, "XemThu");
  j["data"]["thu"] = tab;
  j["data"]["vitri"] = std::to_string(position);
  // Hold is called only when Send reports success; otherwise choTraLoi_ would wait for an answer
  // that isn't coming.
  if (net::Send("MenuHomThu", j, Answered(true,
       [row = engine::Ref<SceneObject>(row)](MenuHomThu* menu, const RequestJson& a) {
         if (a["status"].AsString() != "0") {
           menureq::Notice(a["message"].AsString());
           return;
         }
         if (!menu) return;
         menu->ShowLetter(a["data"]);
         // The row takes the read sprite even if it showed the gift one; the next load picks the
         // sprite again from the letter's gifts and read state.
         if (auto* image = On<engine::Image>(row.Get()); image && menu->spriteDaDoc) {
           image->sprite = menu->spriteDaDoc;
         }
         // Shown after ShowLetter has filled it, so the previous letter's text doesn't appear.
         engine::SetActive(menu->LetterView(), true);
       }))) Hold(false);
}

void MenuHomThu::ShowLetter(const RequestJson& letter) {
  SceneObject* view = LetterView();
  if (!view) {
    debug::LogWarning("MenuHomThu: no letter view");
    return;
  }
  // Kept beyond the display because TraLoiThu fills the recipient from it.
  nguoigui_ = letter["nguoigui"].AsString();
  SetText(ChildAt(view, {0, 0}), nguoigui_);
  SetText(ChildAt(view, {0, 1}), letter["timegui"].AsString());
  engine::SetActive(ChildAt(view, {0, 2}), nguoigui_ != "Admin");
  SetText(ChildAt(view, {1, 0}), letter["namethu"].AsString());
  SetText(ChildAt(view, {2, 0}), letter["noidung"].AsString());
  SceneObject* strip = ChildAt(view, 3);
  const RequestJson gifts = letter["qua"];
  const bool hasGifts = gifts.Count() > 0 && strip != nullptr;
  if (hasGifts) {
    // Child 0 is the template and must stay, so clearing starts at 1. A letter without gifts skips
    // this step: the old entries stay in the hidden strip until the next letter with gifts
    // replaces them.
    for (int i = 1; i < strip->ChildCount(); ++i) engine::Destroy(strip->Child(i));
    for (const RequestJson& gift : gifts.Children()) AddGift(strip, gift);
  }
  engine::SetActive(strip, hasGifts);
  // Child 4 is shown and hidden together with the gift strip.
  engine::SetActive(ChildAt(view, 4), hasGifts);
}

void MenuHomThu::AddGift(SceneObject* strip, const RequestJson& gift) {
  SceneObject* templ = ChildAt(strip, 0);
  if (!templ) return;
  SceneObject* entry = engine::Instantiate(templ, strip);
  const std::string name = gift["name"].AsString();
  auto* image = On<engine::Image>(ChildAt(entry, 0));
  // A gift with a name is an item and shows its amount. Without one it is a dragon: the sprite
  // name joins namerong and tienhoa, so "Rong" and "2" load "Rong2", and the text joins the stars,
  // "3" becoming "3sao".
  if (!name.empty()) {
    if (image) image->sprite = Inventory::LoadSprite(name);
    SetText(ChildAt(entry, 1), gift["soluong"].AsString());
  } else {
    if (image)
      image->sprite =
          Inventory::LoadSpriteRong(gift["namerong"].AsString() + gift["tienhoa"].AsString());
    SetText(ChildAt(entry, 1), gift["sao"].AsString() + "sao");
  }
  entry->SetActive(true);
}

// ---- writing ------------------------------------------------------------------------

void MenuHomThu::OpenGuiThu() {
  engine::SetActive(WritingPanel(), true);
  // Emptied at each opening, so a draft left by DongGuiThu doesn't come back.
  for (int i = 0; i < 3; ++i) {
    if (engine::InputField* f = Field(i)) f->SetText("");
  }
}

void MenuHomThu::DongGuiThu() {
  engine::SetActive(WritingPanel(), false);
}

void MenuHomThu::TraLoiThu() {
  // Has to come first: opening blanks all three fields and would wipe the recipient.
  OpenGuiThu();
  if (engine::InputField* to = Field(0)) to->SetText(nguoigui_);
}

void MenuHomThu::GuiThu() {
  engine::Ref<engine::Button> button;
  if (SceneObject* pressed = menureq::Pressed()) button = pressed->GetComponent<engine::Button>();
  // Disabled until the answer so that a second press can't send the letter twice; the paths below
  // must each enable it again.
  if (button) button->interactable = false;
  std::string text[3];
  for (int i = 0; i < 3; ++i) {
    // The trimmed text is both checked and sent. A missing field leaves its entry empty.
    if (engine::InputField* f = Field(i)) text[i] = std::string(engine::text::Trim(f->text()));
  }
  if (!checktext(text[0]) || !checktext(text[1]) || !checktext(text[2])) {
    menureq::Notice("Cần điền đủ thông tin!");
    if (button) button->interactable = true;
    menureq::HideWaitOverlay();
    return;
  }
  RequestJson j = net::Request(kLop, "GuiThu");
  j["data"]["guitoi"] = text[0];
  j["data"]["chude"] = text[1];
  j["data"]["noidung"] = text[2];
  // Captures the button separately from the menu, and tests it again at the end since it may be
  // gone by then.
  net::Send("MenuHomThu", j, Answered(false, [button](MenuHomThu* menu, const RequestJson& a) {
    if (a["status"].AsString() == "0") {
      if (menu) engine::SetActive(menu->WritingPanel(), false);
      menureq::Notice("Đã gửi!");
    } else {
      // On a refusal the panel stays open with its text, so the player can correct it and send
      // again.
      menureq::Notice(a["message"].AsString());
    }
    if (button) button->interactable = true;
  }), net::Gate::Force);
}

// ---- deleting and claiming ------------------------------------------------------------

void MenuHomThu::ActOnOpened(std::string_view method, bool forced, std::string_view done) {
  // Shares the lock with XemThu, so a second delete or claim can't go out with a position the
  // first is about to shift.
  if (choTraLoi_) return;
  // The server addresses a letter by the tab on show and the position last opened.
  const std::string tab = CurrentTab();
  RequestJson j = net::Request(kLop, method);
  j["data"]["thu"] = tab;
  j["data"]["vitri"] = std::to_string(vitriChon_);
  if (net::Send("MenuHomThu", j, Answered(true,
       [tab, position = vitriChon_, done = std::string(done)](MenuHomThu* menu, const RequestJson& a) {
         if (a["status"].AsString() != "0") {
           menureq::Notice(a["message"].AsString());
           return;
         }
         if (menu) {
           // Removing the row locally keeps positions equal to the server's: once position 2 is
           // deleted, the letter that was at 3 answers to 2.
           if (SceneObject* row = LiveChild(menu->ListOf(tab), position)) engine::Destroy(row);
           engine::SetActive(menu->LetterView(), false);
         }
         // Shown even if the menu has closed meanwhile; an empty text means success stays silent.
         if (!done.empty()) menureq::Notice(done);
       }), forced ? net::Gate::Force : net::Gate::Wait)) Hold(forced);
}

void MenuHomThu::HuyThu() {
  // Goes out even when the gate is closed, and the vanishing row is the only sign of success.
  ActOnOpened("HuyThu", true, "");
}
void MenuHomThu::NhanQuaThu() {
  // Waits on the gate, unlike deleting. A successful claim also removes the letter's row and
  // closes its view.
  ActOnOpened("NhanQuaThu", false, "Đã nhận!");
}

void MenuHomThu::HuyTatCaThu() {
  // Taken at the press and captured, so the answer clears this tab's list even if the other one is
  // on show by then.
  const std::string tab = CurrentTab();
  SceneObject* view = LetterView();
  if (view == nullptr || !view->activeSelf()) {
    menureq::Notice("Không còn thư để xóa");
    return;
  }
  RequestJson j = net::Request(kLop, "HuyTatCaThu");
  j["data"]["thu"] = tab;
  net::Send("MenuHomThu", j, Answered(false, [tab](MenuHomThu* menu, const RequestJson& a) {
    if (a["status"].AsString() == "0" && menu) {
      SceneObject* list = menu->ListOf(tab);
      // Counting upwards works because destroyed rows remain children until the end of the frame,
      // so the indexes don't shift during the loop.
      for (int i = 0; list && i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
      engine::SetActive(menu->LetterView(), false);
    }
    // The server's message is shown on success and refusal alike, with or without the menu.
    menureq::Notice(a["message"].AsString());
  }), net::Gate::Force);
}

void MenuHomThu::Exit() {
  // Destroys the menu rather than hiding it; answers still on their way then reach their callbacks
  // with a null menu.
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuHomThu");
}

}  // namespace game
