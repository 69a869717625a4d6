#pragma once
// The achievement menu (menu "MenuThanhTuu"): its notice queue and the tab
// it opens. The menu itself comes with the social subsystem.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class MenuThanhTuu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuThanhTuu>& r) {
    r.Field("nameThanhTuuGet", &MenuThanhTuu::nameThanhTuuGet);
  }

  // Achievement notices waiting to be shown; empty at start.
  static inline std::vector<std::string> thanhtuuEmitHoanThanh;
  // The tab opened each time the menu is shown.
  std::string nameThanhTuuGet = "thanhtuuEvent";
};

}  // namespace game
