#pragma once
// ItemExp: the component of a usable bag item (experience bottles, mystery
// gift boxes). `Event` is set on the item's template; the bag writes
// `Value`, the item's full name, for experience bottles
// ("BinhExpLevel-30-40").
//
// Use(): an experience bottle asks first in "MenuXacNhan" (under trencung,
// just below the wait overlay), with the 5% text when the player's level
// (CrGame::txtLevel) lies within the bottle's range and the 1% text
// otherwise; OK emits `Event` with `Value`. The server pushes the results.
// UseHopQuaBiAn(): a mystery box sends "Main" / "UseItem"; while the answer
// is on its way the pressed button is disabled. On success a copy of the
// box flies to "btnQuaOnline" (when the item carries QuaBay) and the bag
// loses one.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class RequestJson;

class ItemExp : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemExp>& r) {
    r.Field("Event", &ItemExp::Event)
        .Field("Value", &ItemExp::Value)
        .Method("Use", &ItemExp::Use)
        .Method("UseHopQuaBiAn", &ItemExp::UseHopQuaBiAn);
  }

  // The confirm text for a bottle named value ("<name>-<low>-<high>") at
  // the player's level; none when value carries no whole-number range.
  static std::optional<std::string> ThongBaoBinhExp(std::string_view value, int level);

  void Use();
  void UseHopQuaBiAn();

  std::string Event;  // push event sent when the item is used
  std::string Value;  // the item name

 private:
  void HopQuaOk(const RequestJson& answer);
};

// Item: a bag item's button. While visiting a friend, xemItem() offers the
// item as a gift: the gift menu shows the item's picture and allows up to
// the count in the text of the object's child 0.
class Item : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Item>& r) {
    r.Field("NameItem", &Item::NameItem).Method("xemItem", &Item::xemItem);
  }

  void xemItem();

  std::string NameItem;  // the item name
};

}  // namespace game
