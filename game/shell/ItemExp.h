#pragma once
// ItemExp: the component of a usable bag item (experience bottles, mystery
// gift boxes). `Event` is set on the item's template; the bag writes
// `Value`, the item's full name, for experience bottles
// ("BinhExpLevel-30-40"). Using the item comes with the item pop-ups.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ItemExp : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemExp>& r) {
    r.Field("Event", &ItemExp::Event).Field("Value", &ItemExp::Value);
  }

  std::string Event;  // push event sent when the item is used
  std::string Value;  // the item name
};

}  // namespace game
