#pragma once
// InfoDao: the island information panel, the menu "MenulInfoDao", shown
// while the island information button is held; the island push writes the
// figures of the current island into its texts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace game {

class InfoDao : public engine::Component {
 public:
  static void Reflect(engine::Reflector<InfoDao>& r) {
    r.Field("txtNameDao", &InfoDao::txtNameDao)
        .Field("txtRong", &InfoDao::txtRong)
        .Field("TxtCongtrinh", &InfoDao::TxtCongtrinh)
        .Field("txtTrangtri", &InfoDao::txtTrangtri);
  }
  engine::Ref<engine::Text> txtNameDao;
  engine::Ref<engine::Text> txtRong;
  engine::Ref<engine::Text> TxtCongtrinh;
  engine::Ref<engine::Text> txtTrangtri;
};

}  // namespace game
