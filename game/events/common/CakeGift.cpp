/*
 * Leads a gift of cakes through two cached menus: Open asks the stock and fills the choice, Choose
 * stores the row's item and quantity and brings up the friend list, and Gift sends them to the
 * pressed friend. ThiepChon and soluongchon carry the choice from one menu to the other. Quantity,
 * Choose and Gift find their row from the pressed button, so they must run from a click and depend
 * on how deep the button sits in its row.
 */
#include "game/events/common/CakeGift.h"

#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using events::BindClick;
using events::ChildAt;
using events::FindBelow;
using events::Pressed;
using events::SetInteractable;
using events::SetText;
using events::WholeNumber;

namespace {

// These two names are both the menus to create and their keys in the screen's cache.
constexpr const char* kChoice = "MenuChonBanh";
constexpr const char* kFriends = "MenuTangBanh";
constexpr const char* kSource = "CakeGift";

void Click() { AudioManager::PlaySound("soundClick"); }

engine::InputField* FieldOf(SceneObject* row) {
  SceneObject* o = ChildAt(row, 3);
  return o != nullptr ? o->GetComponent<engine::InputField>() : nullptr;
}

// Text that is not a whole number counts as 0, so an unreadable stock lets the plus button add
// nothing.
long long NumberIn(const std::string& s) {
  long long value = 0;
  return WholeNumber(s, value) ? value : 0;
}

std::string TextIn(SceneObject* o) {
  auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

// Looks a menu up without creating it, unlike Place. A missing entry and one whose object has gone
// both give null.
SceneObject* Cached(EventManager& screen, const char* name) {
  auto it = screen.menuevent.find(name);
  return it != screen.menuevent.end() ? it->second.Get() : nullptr;
}

// Choose turns this on before asking for friends, and both answer handlers turn it off first,
// whatever the outcome.
void SetWaiting(bool on) {
  if (CrGame* game = shell::Game()) engine::SetActive(game->panelLoadDao.Get(), on);
}

// The shell's friend menu goes when the list could not be shown.
void DestroyFriendMenu() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("menuFriend");
}

}  // namespace

// Counts UTF-8 characters by their first bytes and cuts only where a new one begins, so no
// character is split. "abcdefgh" comes back whole; "abcdefghi" becomes "abcdefgh...", because the
// ninth character is met with eight already counted.
std::string CakeGift::ShortName(const std::string& name) {
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters == 8) return name.substr(0, i) + "...";
    ++characters;
  }
  return name;
}

// The callbacks are read at each call, so parent and index may change between openings.
SceneObject* CakeGift::Place(EventManager& screen, const char* menu) {
  SceneObject* parent = config.parent ? config.parent() : nullptr;
  return screen.GetCreateMenu(menu, parent, true, config.index ? config.index() : 1);
}

void CakeGift::Open(EventManager& screen) {
  Click();
  RequestJson data;
  for (const std::string& item : config.items) data["item"].Add(item);
  net::Send(kSource, &screen, screen.nameEvent, "Getitem", data, [this](EventManager& s, const RequestJson& answer) {
    if (EventStatusOk(answer)) FillChoice(s, answer);
  });
}

// Fills each configured item's row from the answer's "allitem" and binds its buttons. An item
// without a row is logged and skipped, and the others still work.
void CakeGift::FillChoice(EventManager& screen, const RequestJson& answer) {
  SceneObject* menu = Place(screen, kChoice);
  if (menu == nullptr) return;
  engine::Ref<EventManager> host(&screen);
  BindClick(FindBelow(menu, "btnExit"), [host] {
    if (EventManager* s = host.Get()) s->DestroyMenu(kChoice);
  });
  const RequestJson stock = answer["allitem"];
  SceneObject* frame = ChildAt(menu, 0);
  for (const std::string& item : config.items) {
    SceneObject* row = frame != nullptr ? frame->FindChild(item) : nullptr;
    if (row == nullptr) {
      debug::LogWarning("CakeGift: \"MenuChonBanh\" has no row " + item);
      continue;
    }
    const std::string count = stock[item].AsString();
    SetText(row->FindChild("txtsoluong"), count);
    SceneObject* choose = row->FindChild("btnChon");
    // Only the exact text "0" disables the button here; after a quantity press the chosen number
    // decides instead.
    SetInteractable(choose, count != "0");
    BindClick(choose, [this, host] {
      if (EventManager* s = host.Get()) Choose(*s);
    });
    SceneObject* field = row->FindChild("InputField");
    // The menu may outlive the screen that owns this component.
    BindClick(FindBelow(field, "ImageTang"), [this, host] {
      if (host) Quantity(1);
    });
    BindClick(FindBelow(field, "ImageGiam"), [this, host] {
      if (host) Quantity(-1);
    });
  }
}

void CakeGift::Quantity(int step) {
  Click();
  SceneObject* pressed = Pressed();
  // The buttons must be direct children of the input field and the field a direct child of the
  // row, since the row is reached by going up two parents.
  SceneObject* row = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->parent() : nullptr;
  engine::InputField* field = FieldOf(row);
  if (field == nullptr) return;
  long long quantity = NumberIn(field->text());
  const long long stock = NumberIn(TextIn(ChildAt(row, 2)));
  // Both limits are tested before the change: with a stock of 3, plus at 3 stays at 3, and minus
  // at 0 stays at 0.
  if (step < 0 && quantity > 0) quantity -= 1;
  if (step > 0 && quantity < stock) quantity += 1;
  field->SetTextWithoutNotify(std::to_string(quantity));
  soluongchon = static_cast<int>(quantity);
  // Child 5 is the choose button, so stepping down to 0 disables it and stepping up to 1 enables
  // it again.
  SetInteractable(ChildAt(row, 5), quantity > 0);
}

// The field is read again because a typed number does not pass through Quantity, and soluongchon
// may still hold another row's count. The row must not be null.
void CakeGift::TakeChoice(SceneObject* row) {
  ThiepChon = row->name();
  engine::InputField* field = FieldOf(row);
  soluongchon = field != nullptr ? static_cast<int>(NumberIn(field->text())) : 0;
}

void CakeGift::Choose(EventManager& screen) {
  Click();
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  // While the friend list is cached, only the choice changes: the new row is taken, the choice
  // menu is hidden and the existing list is brought up without a request.
  if (Cached(screen, kFriends) != nullptr) {
    TakeChoice(row);
    engine::SetActive(Cached(screen, kChoice), false);
    Place(screen, kFriends);
    return;
  }
  SetWaiting(true);
  // The row may be destroyed while the list is on its way, so it is held by a reference that can
  // turn null.
  engine::Ref<SceneObject> chosen(row);
  if (config.plainFriendList) {
    engine::Ref<EventManager> host(&screen);
    PlainRequest::GameGet("GetListFriend", {}, [this, host, chosen](const PlainAnswer& a) {
      // Comes before the screen check, so the waiting panel goes away even if the screen closed in
      // the meantime.
      SetWaiting(false);
      EventManager* s = host.Get();
      if (s == nullptr) return;  // the screen went while the list was asked for
      // Stays empty both for a failed transfer and for text that does not parse, so one notice
      // covers the two cases.
      std::optional<RequestJson> answer;
      if (a.ok) {
        if (auto parsed = RequestJson::Parse(a.text)) answer = std::move(parsed).value();
      }
      if (!answer) {
        EventNotice("Lỗi khi tải dữ liệu.");
        DestroyFriendMenu();
        return;
      }
      const std::string status = (*answer)["status"].AsString();
      if (status != "ok") {
        EventNotice(status);
        DestroyFriendMenu();
        return;
      }
      Listed(*s, chosen.Get(), *answer);
    }, kSource, "id");
    return;
  }
  Session* session = Session::Current();
  RequestJson data;
  // Without a session the request goes out with an empty id.
  data["id"] = session != nullptr ? session->AccountId() : std::string();
  net::Send(kSource, &screen, "Main", "GetListFriend", data,
            [this, chosen](EventManager& s, const RequestJson& answer) {
              SetWaiting(false);
              if (!EventStatusOk(answer)) {
                DestroyFriendMenu();
                return;
              }
              Listed(s, chosen.Get(), answer);
            });
}

void CakeGift::Listed(EventManager& screen, SceneObject* chosen, const RequestJson& answer) {
  // If the row has gone, the earlier ThiepChon and soluongchon stay in force.
  if (chosen != nullptr) TakeChoice(chosen);
  engine::SetActive(Cached(screen, kChoice), false);
  FillFriends(screen, answer);
}

// Copies the template row once per listed friend and binds its give button. The box and its two
// children are found by position, so the menu's nesting must match this path.
void CakeGift::FillFriends(EventManager& screen, const RequestJson& answer) {
  SceneObject* menu = Place(screen, kFriends);
  SceneObject* box = ChildAt(ChildAt(ChildAt(ChildAt(menu, 0), 0), 2), 0);
  SceneObject* rowTemplate = ChildAt(box, 0);
  SceneObject* list = ChildAt(box, 1);
  if (rowTemplate == nullptr || list == nullptr) {
    debug::LogWarning("CakeGift: \"MenuTangBanh\" lacks its friend list");
    return;
  }
  engine::Ref<EventManager> host(&screen);
  BindClick(FindBelow(menu, "btnExit"), [host] {
    if (EventManager* s = host.Get()) s->DestroyMenu(kFriends);
  });
  const RequestJson all = answer["data"]["allfriend"];
  // Starts at 1, so the first entry gets no row: three entries give rows for entries 1 and 2.
  for (int i = 1; i < all.Count(); ++i) {
    const RequestJson f = all[i];
    const std::string id = f["idfb"].AsString();
    const std::string name = f["name"].AsString();
    SceneObject* row = engine::Instantiate(rowTemplate, list);
    if (row == nullptr) continue;
    // The row's name carries the account id; Gift reads it back as the recipient, so it must not
    // be renamed.
    row->SetName(id);
    // The label below may be shortened, so the full name is kept here for the request.
    names_[id] = name;
    SetText(ChildAt(row, 3), ShortName(name));
    BindClick(row->FindChild("btnMoi"), [this, host] {
      if (EventManager* s = host.Get()) Gift(*s);
    });
    // Without a Friend instance the row is still listed and usable, just with no avatar loaded.
    if (Friend* friends = Friend::ins.Get()) {
      friends->LoadAvtFriend(f["objectId"].AsString(), engine::ChildComponent<engine::Image>(row, 1),
                             engine::ChildComponent<engine::Image>(row, 2));
    }
    row->SetActive(true);
  }
}

// Sends the stored item and quantity to the friend whose row holds the pressed button, which must
// be the row's direct child.
void CakeGift::Gift(EventManager& screen) {
  Click();
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  auto known = names_.find(row->name());
  RequestJson data;
  data["taikhoanban"] = row->name();
  // If the account is not in names_, the row's label is sent, which may be the shortened form.
  data["tenban"] = known != names_.end() ? known->second : TextIn(ChildAt(row, 3));
  data["soluong"] = soluongchon;
  data["namephao"] = ThiepChon;
  // The flag is copied into the handler, so the answer is judged by the setting at sending time
  // and needs nothing from this object.
  net::Send(kSource, &screen, screen.nameEvent, "TangBanh", data,
            [okText = config.giftOkText](EventManager& s, const RequestJson& answer) {
              // Success removes the friend list from the cache, so the next Choose asks for it
              // again. Any other status leaves it open for another try.
              if (okText ? EventStatusOkText(answer) : EventStatusOk(answer)) s.DestroyMenu(kFriends);
            });
}

}  // namespace game
