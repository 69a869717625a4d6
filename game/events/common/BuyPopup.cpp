/*
 * Carries one item purchase from the pressed button to the server's answer. Open fixes the item
 * and resets the quantity, builds the menu, asks the price and binds the controls; the steppers
 * and the field then change soluongMuaQueThu and ask again, and Buy sends that same item and
 * quantity. Answers arrive later, so they check that this component still lives and that the menu
 * is still the remembered one before they touch it. Open must run from a button press, because it
 * reads the event system's selected object.
 */
#include "game/events/common/BuyPopup.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using events::BindClick;
using events::ChildAt;
using events::SetText;
using events::WholeNumber;

namespace {

constexpr const char* kSource = "BuyPopup";

SceneObject* Panel(SceneObject* menu) { return ChildAt(menu, 0); }

SceneObject* PanelChild(SceneObject* menu, const char* name) {
  SceneObject* panel = Panel(menu);
  return panel != nullptr ? panel->FindChild(name) : nullptr;
}

}  // namespace

// The configured owner comes first. The screen itself is the fallback both when no callback is set
// and when the callback returns null, so null comes back only if the screen is not an EventManager
// either.
EventManager* BuyPopup::Owner(engine::Component& screen) const {
  EventManager* owner = config.owner ? config.owner() : nullptr;
  if (owner == nullptr) owner = dynamic_cast<EventManager*>(&screen);
  if (owner == nullptr) debug::LogWarning("BuyPopup: the screen keeps no sub-menu cache for " + config.menu);
  return owner;
}

// The result serves as the request class and as the folder in "GameData/<class>/<menu>". It is
// empty when nothing is configured and the screen is not an EventManager.
std::string BuyPopup::Class(engine::Component& screen) const {
  if (!config.nameEvent.empty()) return config.nameEvent;
  auto* event = dynamic_cast<EventManager*>(&screen);
  return event != nullptr ? event->nameEvent : std::string();
}

// A free copy counts as gone once its destruction has begun. A cached menu must still be the very
// object stored under config.menu: if the cache holds another object under that name, this pop-up
// is no longer alive.
bool BuyPopup::Alive(engine::Component& screen) const {
  if (!menumuaitem) return false;
  if (!config.cached) return !menumuaitem->isDestroying();
  EventManager* owner = Owner(screen);
  if (owner == nullptr) return false;
  auto it = owner->menuevent.find(config.menu);
  return it != owner->menuevent.end() && it->second.Get() == menumuaitem.Get();
}

// Price and purchase requests share this body, so both describe the same item and quantity. The
// quantity travels as text, such as "3".
RequestJson BuyPopup::Data() const {
  RequestJson data;
  data["soluong"] = std::to_string(soluongMuaQueThu);
  if (config.sendItem) data["nameitem"] = nameitemmua;
  return data;
}

void BuyPopup::Open(engine::Component& screen) {
  const std::string nameEvent = Class(screen);
  if (config.clickSounds) AudioManager::SoundClick();
  auto* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  // By default the button's parent is the counter, so a button under an object named "A" buys item
  // "A". With itemIsPressed the button is the counter itself.
  SceneObject* counter = pressed == nullptr ? nullptr : config.itemIsPressed ? pressed : pressed->parent();
  SceneObject* counterText = config.itemIsPressed ? ChildAt(counter, 0) : counter;
  txtupdate = counterText != nullptr ? counterText->GetComponentInChildren<engine::Text>(true) : nullptr;
  nameitemmua = !config.item.empty() ? config.item : counter != nullptr ? counter->name() : "";
  if (nameitemmua.empty()) {
    debug::LogWarning("BuyPopup: no item for the pressed buy button");
    return;
  }

  // A pop-up left open by an earlier press goes first, so only one is on show.
  if (Alive(screen)) Exit(screen);
  // Exit resets the quantity too, but it is skipped when the old menu has already gone, so the
  // reset is repeated here. It must come before XemGia, which sends the quantity.
  soluongMuaQueThu = 1;
  SceneObject* layer = config.parent ? config.parent() : CrGame::ins ? CrGame::ins->trencung.Get() : nullptr;
  SceneObject* menu = nullptr;
  if (config.cached) {
    if (EventManager* owner = Owner(screen)) menu = owner->GetCreateMenu(config.menu, layer, true, config.index);
  } else if (auto prototype = Inventory::LoadObjectResource("GameData/" + nameEvent + "/" + config.menu)) {
    menu = engine::Instantiate(*prototype, screen.sceneObject()->position());
    if (menu != nullptr && layer != nullptr) {
      menu->SetParent(layer, false);
      menu->SetPosition(layer->position());
    }
    if (menu != nullptr) menu->SetActive(true);
  }
  if (menu == nullptr) {
    debug::LogWarning("BuyPopup: no template GameData/" + nameEvent + "/" + config.menu);
    return;
  }
  // Remembered before the price is asked, because the answer is shown only if Alive finds this
  // menu.
  menumuaitem = menu;
  XemGia(screen);

  if (config.writeNote) {
    SetText(PanelChild(menu, "txttanggia"), config.noteOf ? config.noteOf(nameitemmua) : config.note);
  }
  if (config.title) SetText(ChildAt(Panel(menu), 1), config.title(nameitemmua));
  SceneObject* picture = ChildAt(ChildAt(Panel(menu), 2), 0);
  auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
  if (config.picture) {
    // Without a cache owner, eventPicture falls back to loading the sprite by path. If that finds
    // nothing, the image keeps what the template gave it.
    EventManager* owner = config.eventPicture ? Owner(screen) : nullptr;
    auto sprite = owner != nullptr ? owner->GetSprite(nameitemmua)
                                   : engine::Sprites::TryLoad("GameData/" + nameEvent + "/" + nameitemmua);
    if (image != nullptr && sprite) {
      image->sprite = sprite;
      image->SetNativeSize();
    }
  } else if (config.nativeSize && image != nullptr) {
    image->SetNativeSize();
  }

  // The pop-up may outlive the screen (it sits on the top layer): its
  // controls act only while the screen, which owns this component, lives.
  // A pop-up whose owner is a sub-screen of the screen acts only while that
  // owner (this component's holder) lives too.
  engine::Ref<engine::Component> host(&screen);
  std::weak_ptr<int> alive = life_;
  // Wraps the steps that need only the screen. The steppers and the field pass an extra argument,
  // so they repeat the same two checks in their own lambdas. The weak pointer expires with this
  // object and is tested before the captured this is used.
  auto on = [host, alive, this](void (BuyPopup::*step)(engine::Component&)) {
    return [host, alive, this, step] {
      if (engine::Component* s = host.Get(); s != nullptr && !alive.expired()) (this->*step)(*s);
    };
  };
  SceneObject* steppers = PanelChild(menu, "btn");
  BindClick(ChildAt(steppers, 0), [host, alive, this] {
    if (engine::Component* s = host.Get(); s != nullptr && !alive.expired()) Step(*s, -1);
  });
  BindClick(ChildAt(steppers, 1), [host, alive, this] {
    if (engine::Component* s = host.Get(); s != nullptr && !alive.expired()) Step(*s, 1);
  });
  BindClick(PanelChild(menu, "btnExit"), on(&BuyPopup::Exit));
  BindClick(PanelChild(menu, "btnXacNhan"), on(&BuyPopup::Buy));
  SceneObject* fieldObject = PanelChild(menu, "InputField");
  if (auto* field = fieldObject != nullptr ? fieldObject->GetComponent<engine::InputField>() : nullptr) {
    // Earlier listeners are cleared so that one end of edit leads to one EndEdit call, and so one
    // price request.
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener([host, alive, this](const std::string& s) {
      if (engine::Component* owner = host.Get(); owner != nullptr && !alive.expired()) EndEdit(*owner, s);
    });
    field->SetTextWithoutNotify("1");
  }
}

// Asks the price for the current item and quantity and writes the answer's priceKey value into
// "txtGia". A failed status leaves the shown price alone.
void BuyPopup::XemGia(engine::Component& screen) {
  auto done = [this, alive = std::weak_ptr<int>(life_)](engine::Component& s, const RequestJson& answer) {
    // The life check has to stay first: Alive reads members of this object, which may be gone when
    // the answer arrives.
    if (alive.expired() || !EventStatusOk(answer) || !Alive(s)) return;
    SetText(PanelChild(menumuaitem.Get(), "txtGia"), answer[config.priceKey].AsString());
  };
  const net::Gate gate = config.forced ? net::Gate::Force : net::Gate::Wait;
  if (config.priceMethod.empty()) net::Send(kSource, &screen, Class(screen), "XemGiaMua", Data(), done, gate);
  else net::Send(kSource, &screen, Class(screen), config.priceMethod, Data(), done, gate);
}

// Brings price and field in line with soluongMuaQueThu. The text is set without notifying, so this
// write does not come back as an edit.
void BuyPopup::ShowQuantity(engine::Component& screen) {
  XemGia(screen);
  SceneObject* fieldObject = Alive(screen) ? PanelChild(menumuaitem.Get(), "InputField") : nullptr;
  if (auto* field = fieldObject != nullptr ? fieldObject->GetComponent<engine::InputField>() : nullptr)
    field->SetTextWithoutNotify(std::to_string(soluongMuaQueThu));
}

void BuyPopup::Step(engine::Component& screen, int i) {
  if (config.clickSounds) AudioManager::SoundClick();
  // The sum is made in int and checked before narrowing: at 32767 a plus gives 32768, which is
  // refused instead of wrapping in 16 bits.
  const int next = soluongMuaQueThu + i;
  if (next < 1 || next > kMaxQuantity) return;
  soluongMuaQueThu = static_cast<std::int16_t>(next);
  ShowQuantity(screen);
}

// Turns typed text into a quantity from 1 to config.cap. With the default cap of 500, "" and "0"
// become 1, "20" stays 20 and "750" becomes 500. The cap itself must fit in 16 bits, because the
// result is narrowed after clamping.
void BuyPopup::EndEdit(engine::Component& screen, std::string_view s) {
  if (s.empty() || s == "0") s = "1";
  const std::string capText = std::to_string(config.cap);
  // Five or more characters become the cap without being parsed, whatever they are. The view
  // points into capText, so that string must live until WholeNumber has read it.
  if (s.size() >= 5) s = capText;
  long long value = 0;
  // Text that is not a whole number leaves the quantity and the price as they were.
  if (!WholeNumber(s, value)) return;
  if (value >= config.cap) value = config.cap;
  if (value < 1) value = 1;
  soluongMuaQueThu = static_cast<std::int16_t>(value);
  ShowQuantity(screen);
}

// Sends the purchase and leaves the pop-up open until a good answer arrives; on a failed status it
// stays open with its quantity unchanged.
void BuyPopup::Buy(engine::Component& screen) {
  if (config.clickSounds) AudioManager::SoundClick();
  auto done = [this, alive = std::weak_ptr<int>(life_)](engine::Component& s, const RequestJson& answer) {
    if (alive.expired() || !EventStatusOk(answer) || !Alive(s)) return;
    // Exit runs before afterBuy, so the callback already sees a quantity of 1 and a null
    // menumuaitem; nameitemmua still names the bought item.
    Exit(s);
    if (config.successNotice) EventNotice("Mua thành công!");
    if (config.afterBuy) config.afterBuy(answer);
  };
  const net::Gate gate = config.forced ? net::Gate::Force : net::Gate::Wait;
  if (config.buyMethod.empty()) net::Send(kSource, &screen, Class(screen), "MuaXeng", Data(), done, gate);
  else net::Send(kSource, &screen, Class(screen), config.buyMethod, Data(), done, gate);
}

// A cached menu has to go through its owner, which keeps the entry; a free copy is destroyed
// directly. Calling this with no free copy left just resets the state.
void BuyPopup::Exit(engine::Component& screen) {
  if (config.cached) {
    if (EventManager* owner = Owner(screen)) owner->DestroyMenu(config.menu);
  } else if (SceneObject* menu = menumuaitem.Get()) {
    engine::Destroy(menu);
  }
  menumuaitem = nullptr;
  soluongMuaQueThu = 1;
}

}  // namespace game
