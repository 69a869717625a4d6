#pragma once
// The buy pop-up of a counted event item: a quantity stepper and field, the
// price the server quotes for the quantity, and the purchase. One component
// serves every event screen; a screen owns one as a member, sets its
// configuration in its constructor and forwards its reflected methods to it.
//
// The pop-up template (by default "MenuMuaItem" of the event's folder):
// child 0 the panel. In the panel: child 1 the title text, child 2's child 0
// the item picture, "txttanggia" the note, "txtGia" the price, "btn" with
// the minus (child 0) and plus (child 1) buttons, "btnExit", "btnXacNhan"
// (buy) and "InputField" (the quantity).
//
//   MenuX() { muaitem.config.afterBuy = [this](const RequestJson& a) { ... }; }
//   void OpenMenuMuaXeng() { muaitem.Open(*this); }

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class Component;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class EventManager;

class BuyPopup {
 public:
  // The quantity field is a signed 16-bit number on the server's side.
  static constexpr int kMaxQuantity = 32767;

  struct Config {
    // The requests' class and the event folder's name; empty: the screen's
    // own nameEvent (an EventManager).
    std::string nameEvent;
    // The item: this fixed name, or (empty) the name of the pressed buy
    // button's parent, the item's counter on the screen.
    std::string item;
    // The pressed buy button itself is the item (its name), and its first
    // child's text the item's counter, instead of the button's parent.
    bool itemIsPressed = false;
    // The pop-up: a free copy of the event folder's template `menu` under the
    // top layer, or (cached) the sub-menu `menu` of owner's cache (the screen,
    // an EventManager, when unset) under parent (the top layer when unset) at sibling index.
    std::string menu = "MenuMuaItem";
    bool cached = false;
    std::function<EventManager*()> owner;
    std::function<engine::SceneObject*()> parent;
    int index = 1;
    // The note, the title of an item (none: the title stays as on the
    // template) and whether the item's picture of the event folder is shown.
    std::string note = "Giá tăng khi mua nhiều trong ngày, sẽ được reset khi qua ngày mới.";
    // Off: the template's own note stays.
    bool writeNote = true;
    // When set, the note of an item instead of note.
    std::function<std::string(std::string_view item)> noteOf;
    std::function<std::string(std::string_view item)> title;
    bool picture = true;
    // The item's picture through the cache owner's GetSprite, the event's
    // default picture when missing (off: nothing set when missing).
    bool eventPicture = false;
    // Without the item's picture: whether the template's own picture is set
    // to its native size.
    bool nativeSize = false;
    // Requests of class nameEvent: the price (empty: "XemGiaMua") and the
    // purchase (empty: "MuaXeng"), with {"soluong"} and, when sendItem,
    // "nameitem"; forced past a closed gate.
    std::string priceMethod;
    std::string buyMethod;
    bool sendItem = true;
    bool forced = true;
    std::string priceKey = "gia";
    // The largest quantity the field takes; the steppers go on to kMaxQuantity.
    int cap = 500;
    bool clickSounds = true;
    // After a purchase while the pop-up is open: "Mua thành công!" for 2 s
    // (when successNotice) and afterBuy with the answer.
    bool successNotice = true;
    std::function<void(const RequestJson& answer)> afterBuy;
  };

  Config config;

  // The open pop-up, or null.
  engine::Ref<engine::SceneObject> menumuaitem;
  // The item being bought, and the first text under the pressed button's
  // parent (the item's counter), remembered at opening.
  std::string nameitemmua;
  engine::Ref<engine::Text> txtupdate;
  // The quantity; 1 whenever the pop-up opens.
  std::int16_t soluongMuaQueThu = 1;

  // Opens the pop-up for the pressed button's item and asks the price.
  void Open(engine::Component& screen);
  // Asks the price of the current quantity.
  void XemGia(engine::Component& screen);
  // The stepper: i = -1 or +1; a quantity below 1 or above kMaxQuantity is
  // not taken.
  void Step(engine::Component& screen, int i);
  // The quantity field's end of edit.
  void EndEdit(engine::Component& screen, std::string_view s);
  // Buys the current quantity.
  void Buy(engine::Component& screen);
  // Closes the pop-up; the quantity goes back to 1.
  void Exit(engine::Component& screen);

  // Whether the pop-up still exists (alive, or still in its cache).
  bool Alive(engine::Component& screen) const;

 private:
  // The cache's owner, or null (logged) when the screen keeps no cache.
  EventManager* Owner(engine::Component& screen) const;
  // Answers and controls left behind do nothing once this pop-up's holder
  // is gone (a sub-screen that owns it may go before the event screen).
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::string Class(engine::Component& screen) const;
  RequestJson Data() const;
  void ShowQuantity(engine::Component& screen);
};

// The pop-up's controls are bound by name on the screen class that holds it
// (templates name the screen's methods): the screen declares them with
// VELMORA_BUY_POPUP_METHODS(member) and registers them with ReflectBuyPopup.
#define VELMORA_BUY_POPUP_METHODS(member)                                  \
  void OpenMenuMuaXeng() { member.Open(*this); }                           \
  void XemGiaMuaQueThu() { member.XemGia(*this); }                         \
  void CongThemSoLuongMua(int i) { member.Step(*this, i); }                \
  void onEndEdit(const std::string& s) { member.EndEdit(*this, s); }       \
  void MuaQueThu() { member.Buy(*this); }                                  \
  void ExitMenuQueThu() { member.Exit(*this); }

template <class T>
void ReflectBuyPopup(engine::Reflector<T>& r) {
  r.Method("OpenMenuMuaXeng", &T::OpenMenuMuaXeng)
      .Method("XemGiaMuaQueThu", &T::XemGiaMuaQueThu)
      .Method("CongThemSoLuongMua", &T::CongThemSoLuongMua)
      .Method("onEndEdit", &T::onEndEdit)
      .Method("MuaQueThu", &T::MuaQueThu)
      .Method("ExitMenuQueThu", &T::ExitMenuQueThu);
}

}  // namespace game
