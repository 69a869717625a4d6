/*
 * Runs the exchange of shards for goods as a chain of requests, each answered by a callback that
 * draws into one cached menu. Open asks for the goods and BuildList makes their rows; a row's
 * press leads through the caller's bindings to Xem, which records the good's key, and ShowDetail
 * draws its requirements; Doi sends that key and ExchangeDone clears the detail. Owner and menu
 * are looked up again when an answer arrives, since either may have gone meanwhile. The callbacks
 * hold this object, so it must be alive when they run.
 */
#include "game/events/common/ShardExchange.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

namespace {

// The key of the menu in the owner's menuevent. Creation, look-up and destruction share it, so
// they must keep agreeing on it.
constexpr const char* kMenu = "MenuDoiManh";
// A successful exchange's message stays a little longer than a failure.
constexpr float kExchangeNoticeSeconds = 2.5f;

// The menu's parts, by the layout of "MenuDoiManh".
struct Parts {
  SceneObject* frame = nullptr;
  SceneObject* goods = nullptr;        // the list of goods; child 0 the row template
  SceneObject* requirements = nullptr;  // child 0 the requirement template
  SceneObject* exchange = nullptr;
  SceneObject* description = nullptr;
  SceneObject* close = nullptr;
};

// Parts are found by position, not by name, so reordering the children in the layout silently
// changes what these fields point to.
Parts PartsOf(SceneObject* menu) {
  Parts p;
  p.frame = ChildAt(menu, 0);
  p.goods = ChildAt(ChildAt(ChildAt(p.frame, 2), 0), 0);
  p.requirements = ChildAt(menu, 1);
  p.exchange = ChildAt(menu, 2);
  p.description = ChildAt(p.frame, 3);
  p.close = ChildAt(p.frame, 1);
  return p;
}

// Clears the run-time listeners before adding one, so a menu that is built twice does not run its
// action twice per press. An empty action leaves the button with no run-time listener.
void Bind(SceneObject* o, std::function<void()> action) {
  auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

engine::Image* ImageOf(SceneObject* o) {
  return o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
}

// The event screen that asks: its pictures and its second-phase menu.
const EventManager* AsScreen(const engine::Component& caller) {
  // Null when the caller is a component of another kind, such as a hosted sub-screen that is no
  // EventManager. SecondPhase then answers false and ShowDetail turns to the owner for pictures.
  return dynamic_cast<const EventManager*>(&caller);
}

}  // namespace

// The key alone is not enough: an entry whose reference is empty counts as no second phase.
bool ShardExchange::SecondPhase(const engine::Component& caller) {
  const EventManager* screen = AsScreen(caller);
  if (screen == nullptr) return false;
  auto it = screen->menuevent.find("GiaoDien2");
  return it != screen->menuevent.end() && it->second;
}

// Evaluated on each use instead of being stored, so no pointer to a screen is carried from a
// request to its answer.
EventManager* ShardExchange::Owner() const {
  return config.owner ? config.owner() : EventManager::ins.Get();
}

SceneObject* ShardExchange::Menu() const {
  EventManager* owner = Owner();
  if (owner == nullptr) return nullptr;
  auto it = owner->menuevent.find(kMenu);
  return it != owner->menuevent.end() ? it->second.Get() : nullptr;
}

// The parent function captures the screen by reference, so the screen must still exist whenever
// the menu is built. Fields not named here keep their values; requirementSide has no effect once
// rebuildRequirements is off.
void ShardExchange::ForSubScreen(engine::Component& screen) {
  config.parent = [&screen] { return screen.sceneObject(); };
  config.index = [](engine::Component&) { return 1; };
  config.createActive = false;
  config.avatarGoods = false;
  config.goodsNativeSize = false;
  config.eventGoodsNativeSize = true;
  config.eventGoodsFromList = true;
  config.goodsSide = 0;
  config.rebuildRequirements = false;
  config.doiQua2 = false;
}

// The bindings travel inside the callback because the buttons they belong to do not exist until
// the answer has been built into the menu.
void ShardExchange::Open(engine::Component& caller, Bindings bindings) {
  AudioManager::SoundClick();
  EventManager* owner = Owner();
  if (owner == nullptr) {
    debug::LogWarning("ShardExchange: no open event screen for \"MenuDoiManh\"");
    return;
  }
  // Takes both the switch and a cached second-phase panel; with either one lacking, the plain
  // request name is sent.
  const bool second = config.secondPhaseLists && SecondPhase(caller);
  net::Send("ShardExchange", &caller, owner->nameEvent, second ? "MenuDoiManh2" : "MenuDoiManh",
            [this, bindings = std::move(bindings)](engine::Component& host, const RequestJson& answer) {
              if (EventStatusOk(answer)) BuildList(host, bindings, answer);
            });
}

// GetCreateMenu may hand back a menu from an earlier opening, so this clears the old rows and
// rebinds the buttons instead of assuming a fresh menu.
void ShardExchange::BuildList(engine::Component& caller, const Bindings& bindings,
                              const RequestJson& answer) {
  EventManager* owner = Owner();
  if (owner == nullptr) return;
  SceneObject* parent = config.parent ? config.parent()
                        : CrGame::ins ? CrGame::ins->trencung.Get()
                                      : nullptr;
  const int index =
      config.index ? config.index(caller) : caller.sceneObject()->GetSiblingIndex() + 1;
  SceneObject* menu = owner->GetCreateMenu(kMenu, parent, config.createActive, index);
  const Parts parts = PartsOf(menu);
  // Child 0 is the pattern for the rows and must survive: the clearing loop below stops at index 1
  // for that reason.
  SceneObject* rowTemplate = ChildAt(parts.goods, 0);
  if (rowTemplate == nullptr) {
    debug::LogWarning("ShardExchange: \"MenuDoiManh\" lacks its list of goods");
    return;
  }
  // A list built earlier in the same menu goes first, so goods are not doubled.
  for (int i = parts.goods->ChildCount() - 1; i >= 1; --i) engine::Destroy(parts.goods->Child(i));

  const RequestJson goods = answer["ManhDoi"];
  for (int i = 0; i < goods.Count(); ++i) {
    const RequestJson good = goods[i];
    SceneObject* row = engine::Instantiate(rowTemplate, parts.goods->position());
    if (row == nullptr) continue;
    row->SetParent(parts.goods, false);
    Bind(row, bindings.xem);
    const std::string kind = good["itemgi"].AsString();
    const std::string name = good["nameitem"].AsString();
    if (engine::Image* picture = ImageOf(ChildAt(row, 0))) {
      // The kind decides where the picture comes from. The last branch takes whatever is left,
      // including "avatar" when avatarGoods is off, and loads the name with "2" appended: "abc"
      // becomes "abc2".
      if (kind == "item" || kind == "thuyenthucan") {
        picture->sprite = Inventory::LoadSprite(name);
      } else if (kind == "itemevent") {
        picture->sprite = config.eventGoodsFromList ? events::SpriteNamed(owner->allitemEvent, name) : owner->GetSprite(name);
      } else if (kind == "avatar" && config.avatarGoods) {
        if (Friend* pictures = Friend::ins.Get()) pictures->LoadImage("avt", name, picture);
      } else {
        picture->sprite = Inventory::LoadSpriteRong(name + "2", -1);
      }
      // Native size comes first because it would undo the scaling if it ran afterwards. With the
      // sub-screen settings just the "itemevent" goods get their native size and, goodsSide being
      // 0, nothing is scaled.
      if (config.goodsNativeSize || (kind == "itemevent" && config.eventGoodsNativeSize)) picture->SetNativeSize();
      if (config.goodsSide > 0) GamIns::ResizeItem(picture, config.goodsSide);
    }
    // The object's name carries the good's key: Xem reads it back from the pressed row and sends
    // it as "namemanh". Renaming rows for any other purpose would break the look-up.
    row->SetName(good["namekey"].AsString());
    row->SetActive(true);
  }
  Bind(parts.exchange, bindings.doi);
  Bind(parts.close, bindings.exit);
  menu->SetActive(true);
}

// Learns which good is meant from the event system's current selection, not from a parameter, so
// it has to run from the press of a row itself.
void ShardExchange::Xem(engine::Component& caller, std::string& namemanhchon) {
  AudioManager::SoundClick();
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  EventManager* owner = Owner();
  if (pressed == nullptr || owner == nullptr) {
    debug::LogWarning("ShardExchange: a good was asked for with no pressed row or no event screen");
    return;
  }
  // Stored in the caller's string before the answer comes, so the choice has already changed even
  // if the look-up is then refused. A later Doi is given this same string.
  namemanhchon = pressed->name();
  RequestJson data;
  data["namemanh"] = namemanhchon;
  const bool second = config.secondPhaseLists && SecondPhase(caller);
  net::Send("ShardExchange", &caller, owner->nameEvent, second ? "XemManhDoi2" : "XemManhDoi", data,
            [this](engine::Component& host, const RequestJson& answer) { ShowDetail(host, answer); });
}

// Draws in one of two ways. With rebuildRequirements the template is copied for each requirement;
// without it the layout's own rows are hidden and those needed are shown again by name. The
// exchange button follows either the answer's verdict or the client's own counts.
void ShardExchange::ShowDetail(engine::Component& caller, const RequestJson& answer) {
  SceneObject* menu = Menu();
  if (menu == nullptr) return;  // closed in the meantime
  if (config.logDetail) debug::Log("ShardExchange: XemManhDoi " + answer.ToString());
  if (config.keepOnRefusedDetail && answer.Has("status") && !EventStatusOk(answer)) return;
  const Parts parts = PartsOf(menu);
  SceneObject* list = parts.requirements;
  SceneObject* rowTemplate = ChildAt(list, 0);
  if (rowTemplate == nullptr) {
    debug::LogWarning("ShardExchange: \"MenuDoiManh\" lacks its requirement list");
    return;
  }
  // Rebuilding spares child 0, the template. In the other mode child 0 is an ordinary row and is
  // hidden with its siblings. Counting down keeps the remaining indexes valid while children are
  // removed.
  if (config.rebuildRequirements) {
    for (int i = list->ChildCount() - 1; i >= 1; --i) engine::Destroy(list->Child(i));
  } else {
    for (int i = 0; i < list->ChildCount(); ++i) list->Child(i)->SetActive(false);
  }
  const RequestJson detail = answer["manhdoi"];
  if (!detail.IsObject()) {  // nothing to show: the rows stay hidden
    if (config.emptyTextWithoutDetail) SetText(parts.description, "");
    return;
  }

  // The calling screen's pictures take precedence; the owner stands in when the caller is not an
  // event screen.
  const EventManager* screen = AsScreen(caller);
  if (screen == nullptr) screen = Owner();
  const RequestJson needed = detail["itemcan"];
  const RequestJson owned = answer["hienthisoitemco"];
  const bool duocdoi = answer["duocdoi"].AsBool();
  // Starts true and can just be turned false, so with countsFromBag a good that lists no
  // requirements shows the exchange button.
  bool allMet = true;
  for (int i = 0; i < needed.Count(); ++i) {
    const RequestJson need = needed[i];
    const std::string name = need["nameitem"].AsString();
    if (config.countsFromBag && !BagCount(answer, need).second) allMet = false;  // also without a row
    SceneObject* row = nullptr;
    if (config.rebuildRequirements) {
      row = engine::Instantiate(rowTemplate, caller.sceneObject()->position());
      if (row == nullptr) continue;
      row->SetParent(list, false);
      row->SetName(name);
    } else {
      // The row must bear the item's exact name in the layout. A missing one is logged and
      // skipped, and the other requirements are still drawn.
      row = list->FindChild(name);
      if (row == nullptr) {
        debug::LogWarning("ShardExchange: no requirement row \"" + name + "\"");
        continue;
      }
    }
    engine::Image* picture = ImageOf(ChildAt(row, 0));
    if (picture != nullptr && config.rebuildRequirements) {
      const std::string kind = need["loaiitem"].AsString();
      if (kind == "ItemEvent" && screen != nullptr) picture->sprite = screen->GetSprite(name);
      else if (kind == "Item") picture->sprite = Inventory::LoadSprite(name);
      picture->SetNativeSize();
    }
    row->SetActive(true);
    // Skips the button handling below, which relies on the answer's verdict; here the button has
    // to wait until the whole list has been counted.
    if (config.countsFromBag) {
      SetText(ChildAt(row, 1), BagCount(answer, need).first);
      continue;
    }
    SetText(ChildAt(row, 1), owned[name].AsString());
    if (parts.exchange != nullptr) {
      // The verdict covers the whole good, so each row sets the same value. A refusal hides the
      // button and leaves its interactable flag alone.
      parts.exchange->SetActive(duocdoi);
      auto* button = parts.exchange->GetComponent<engine::Button>();
      if (duocdoi && button != nullptr) button->interactable = true;
    }
    if (picture != nullptr && config.rebuildRequirements && config.requirementSide > 0)
      GamIns::ResizeItem(picture, config.requirementSide);
  }
  // Decided after the loop because one unmet requirement is enough to hide the button, wherever it
  // stands in the list.
  if (config.countsFromBag && parts.exchange != nullptr) {
    parts.exchange->SetActive(allMet);
    if (allMet) events::SetInteractable(parts.exchange, true);
  }
  SetText(parts.description, detail["thongtin"].AsString());
}

// Compares what the player has with what is needed. Having 3 of 5 gives a red "3/5" and false;
// having 5 of 5 gives a green "5/5" and true, as reaching the amount is enough.
std::pair<std::string, bool> ShardExchange::BagCount(const RequestJson& answer, const RequestJson& need) {
  const std::string name = need["nameitem"].AsString();
  const std::string kind = need["loaiitem"].AsString();
  long long needed = 0;
  // An amount that is no whole number counts as 0 in the comparison, while the text still shows it
  // as received.
  if (!events::WholeNumber(need["soluong"].AsString(), needed)) needed = 0;
  // Empty means the item is missing or there is no bag, which differs from a count of 0: a missing
  // item fails even when the needed amount is 0.
  std::optional<long long> have;
  if (kind == "ItemEvent") {
    long long n = 0;
    // Event items are counted from the answer and not from the bag. An absent or unreadable count
    // becomes 0, so this kind does not end up as missing.
    have = events::WholeNumber(answer[name].AsString(), n) ? n : 0;
  } else if (Inventory* bag = shell::Bag()) {
    if (kind == "ItemNgoc") {
      if (std::optional<int> gems = bag->GetNgoc(name)) have = *gems;
    } else if (bag->ListItemThuong.contains("item" + name)) {
      // The list's keys have the prefix "item", but GetItem is given the bare name.
      have = bag->GetItem(name);
    }
  }
  const std::string needText = need["soluong"].AsString();
  if (!have) return {"<color=#ff0000ff>0/" + needText + "</color>", false};
  const bool met = *have >= needed;
  return {std::string(met ? "<color=#00ff00ff>" : "<color=#ff0000ff>") + std::to_string(*have) + "/" + needText +
              "</color>",
          met};
}

void ShardExchange::Doi(engine::Component& caller, const std::string& namemanhchon) {
  AudioManager::SoundClick();
  EventManager* owner = Owner();
  if (owner == nullptr) {
    debug::LogWarning("ShardExchange: an exchange with no event screen");
    return;
  }
  // Governed by doiQua2, separately from secondPhaseLists, so a screen may use the second-phase
  // name for the exchange and the plain names for the lists, or the reverse.
  const bool secondPhase = config.doiQua2 && SecondPhase(caller);
  RequestJson data;
  data["namemanh"] = namemanhchon;
  net::Send("ShardExchange", &caller, owner->nameEvent, secondPhase ? "DoiQua2" : "DoiQua", data,
            [this](engine::Component&, const RequestJson& answer) { ExchangeDone(answer); });
}

// A refused exchange leaves the menu as it is, so the good stays chosen. After a success the
// notice and afterExchange run even if the menu was closed while waiting.
void ShardExchange::ExchangeDone(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  if (SceneObject* menu = Menu()) {
    const Parts parts = PartsOf(menu);
    SetText(parts.description, "");
    if (parts.exchange != nullptr) parts.exchange->SetActive(false);
    if (parts.requirements != nullptr) {
      // Child 0 is hidden too. That does not hinder the next look-up, because ShowDetail activates
      // each row it fills, copied or not.
      for (int i = 0; i < parts.requirements->ChildCount(); ++i)
        parts.requirements->Child(i)->SetActive(false);
    }
  }
  if (config.doneNotice.empty()) EventNotice(answer["message"].AsString(), kExchangeNoticeSeconds);
  else EventNotice(config.doneNotice);
  if (config.afterExchange) config.afterExchange(answer);
}

// The close sound depends on the setting alone and plays even when no owner is left to destroy the
// menu.
void ShardExchange::Exit(engine::Component& /*caller*/) {
  if (config.closeSound == CloseSound::BeforeClosing) AudioManager::SoundClick();
  if (EventManager* owner = Owner()) owner->DestroyMenu(kMenu);
  if (config.closeSound == CloseSound::AfterClosing) AudioManager::SoundClick();
}

}  // namespace game
