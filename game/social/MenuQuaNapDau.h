#pragma once
// The first-top-up gift menu "MenuQuaNapDau": leads to the card top-up
// menu, or after a confirmation to the fan page.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class MenuQuaNapDau : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuQuaNapDau>& r) {
    r.Method("OpenMenuNap", &MenuQuaNapDau::OpenMenuNap)
        .Method("DonateBank", &MenuQuaNapDau::DonateBank)
        .Method("Exit", &MenuQuaNapDau::Exit);
  }

  // Opens "MenuNapThe" just above this menu (its sibling index + 1).
  void OpenMenuNap();
  // Asks in "MenuXacNhan" whether to go to the fan page (CrGame.LinkFanpage).
  void DonateBank();
  // Destroys this menu.
  void Exit();
};

}  // namespace game
