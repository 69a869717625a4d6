#pragma once
// The battle statistics screen (menu "MenuThongKeTranDau"), in its least
// form: it shows itself when asked to fill in the statistics; the tables
// of ThongKeDame::Data come with the full screen.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class MenuThongKeTranDau : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuThongKeTranDau>& r);

  // Fills the screen from the battle statistics and shows it.
  void ParseData();
  // Hides the screen.
  void Close();
};

}  // namespace game
