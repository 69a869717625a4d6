#pragma once
// BanRong: the sell dialog "MenuBanRong". The bag's price answer fills it
// (Inventory::XemRongBan); its sell button comes with the bag dragon
// widgets and sells through Inventory::BanRong(idrongban).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Inventory;

class BanRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BanRong>& r) {
    r.Field("imgRongBan", &BanRong::imgRongBan)
        .Field("txtGiaBan", &BanRong::txtGiaBan)
        .Field("TxtTenRong", &BanRong::TxtTenRong)
        .Field("idrongban", &BanRong::idrongban)
        .Method("Ban", &BanRong::Ban);
  }

  engine::Ref<engine::Image> imgRongBan;  // the dragon offered
  engine::Ref<engine::Text> txtGiaBan;    // its price
  engine::Ref<engine::Text> TxtTenRong;   // its name
  std::string idrongban;                  // its id

  // The sell button: sells the dragon offered.
  void Ban();
};

}  // namespace game
