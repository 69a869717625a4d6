#pragma once
// The gem inlay screen (menu "MenuKhamNgoc"): the fields that the island
// dragon answers write and the player's gem list. Inlaying and removing
// gems come with dragon care.
//
// A gem row (a copy of SlotNgoc under contentNgoc) is named by the gem;
// its child 0 is the gem picture and that picture's child 0 the count text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class KhamNgoc : public engine::Component {
 public:
  static void Reflect(engine::Reflector<KhamNgoc>& r) {
    r.Field("animRong", &KhamNgoc::animRong)
        .Field("SlotNgoc", &KhamNgoc::SlotNgoc)
        .Field("contentNgoc", &KhamNgoc::contentNgoc)
        .Field("oNgoc", &KhamNgoc::oNgoc)
        .Field("maskHp", &KhamNgoc::maskHp)
        .Field("maskSatthuong", &KhamNgoc::maskSatthuong)
        .Field("maskChiMang", &KhamNgoc::maskChiMang)
        .Field("maskNeTranh", &KhamNgoc::maskNeTranh)
        .Field("MaskHutHp", &KhamNgoc::MaskHutHp)
        .Field("txtHp", &KhamNgoc::txtHp)
        .Field("txtSatThuong", &KhamNgoc::txtSatThuong)
        .Field("txtchimang", &KhamNgoc::txtchimang)
        .Field("txtnetranh", &KhamNgoc::txtnetranh)
        .Field("txthuthp", &KhamNgoc::txthuthp);
  }

  engine::Ref<engine::SceneObject> animRong;     // where the dragon model is shown
  engine::Ref<engine::SceneObject> SlotNgoc;     // template of a gem row
  engine::Ref<engine::SceneObject> contentNgoc;  // the gem list
  // The three gem sockets: child 0 shown when a gem is set, child 1 the
  // gem's picture, child 2 the lock.
  engine::Ref<engine::SceneObject> oNgoc;
  // Bars of hit points and attack, and of the gem bonus to critical chance,
  // dodge and life steal (fill amounts).
  engine::Ref<engine::Image> maskHp, maskSatthuong, maskChiMang, maskNeTranh, MaskHutHp;
  // Gem bonus texts: hit points and attack ("+" value), critical chance,
  // dodge and life steal ("+" value "%").
  engine::Ref<engine::Text> txtHp, txtSatThuong, txtchimang, txtnetranh, txthuthp;

  // Adds soluongadd gems named namengoc to the list: an existing row's count
  // is raised (the text written first) and the row destroyed when the total
  // is 0 or less; otherwise a new row is made with the count soluongadd and
  // the gem's picture at its native size. A count text that is not a whole
  // number counts as 0.
  void AddTuiNgoc(const std::string& namengoc, int soluongadd);

  // The gem answer of an island dragon (its "data"): the gem list, the three
  // sockets (socket 1 never locked; "lock" keeps 2 and 3 locked), the bars,
  // the bonus texts and the dragon model. A missing value ends the filling
  // there (logged).
  void HienThi(const EventJson& data);
  // Opens "MenuKhamNgoc" and fills it: the CrGame operation "HienKhamNgoc".
  static void Mo(const PushEvent& e);
};

}  // namespace game
