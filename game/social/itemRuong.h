#pragma once
// itemRuong: on a chest item of the bag. Its button asks the server for the
// chest's board ("Main" / "UseItem") and opens the chest screen
// "MenuGiaoDienRuong" (MenuQuayRuong) with it; while visiting a friend the
// chest is offered as a gift instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class itemRuong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<itemRuong>& r) {
    r.Field("nameruong", &itemRuong::nameruong).Method("XemRuong", &itemRuong::XemRuong);
  }

  // The chest's item name; its bag count is keyed "item" + nameruong.
  std::string nameruong;

  // With autoquay the spin starts as soon as the board has arrived.
  void XemRuong(bool autoquay);
};

}  // namespace game
