#pragma once
// The gem inlay screen (menu "MenuKhamNgoc"): one island dragon (the one
// named by CrGame::TfrongInfo) with its three gem sockets, its bars and the
// player's gem list. Inlaying and removing go to "Palvenor" ("KhamNgoc",
// "ThaoNgoc"), the unlock of the third socket to "Main" ("unlockNgoc"); each
// success answer rewrites the sockets it reports and the whole bonus view.
//
// A gem row (a copy of SlotNgoc under contentNgoc) is named by the gem;
// its child 0 is the gem picture and that picture's child 0 the count text.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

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
        .Field("txthuthp", &KhamNgoc::txthuthp)
        .Method("ChonNgocKham", &KhamNgoc::ChonNgocKham)
        .Method("ThaoNgoc", &KhamNgoc::ThaoNgoc)
        .Method("MoKhoa", &KhamNgoc::MoKhoa)
        .Method("Unlock", &KhamNgoc::Unlock)
        .Method("Exit", &KhamNgoc::Exit);
  }

  engine::Ref<engine::SceneObject> animRong;     // where the dragon model is shown
  engine::Ref<engine::SceneObject> SlotNgoc;     // template of a gem row
  engine::Ref<engine::SceneObject> contentNgoc;  // the gem list
  // The three gem sockets "ngoc1" to "ngoc3": child 0 the remove button and
  // child 1 the gem's picture (named by the gem), both shown when a gem is
  // set; child 2 the lock cover (the third one carries the unlock button).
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

  // The colour word of a gem kind ("ngocdo" -> red "Đỏ"); "" for another.
  static std::string GetName(std::string_view s);
  // The confirm question for inlaying the gem namengoc (kind "-" level).
  static std::string CauHoiKham(std::string_view namengoc);
  static constexpr const char* kHoiMoKhoa = "Bạn muốn mở ô ngọc này với 500 hoa tuyết ?";

  // A gem row's picture was pressed: asks in "MenuXacNhan" whether to inlay
  // that gem, whose OK runs Kham.
  void ChonNgocKham();
  // "Palvenor" / "KhamNgoc" for the gem and the dragon. Success redraws the
  // sockets with gems and the bonus, and takes one gem from the list and
  // the bag; the confirm dialog is hidden either way.
  void Kham(const std::string& namengoc, const std::string& idrong);
  // A socket's remove button was pressed: "Palvenor" / "ThaoNgoc" with the
  // socket number; the button stays disabled until the answer. Success
  // empties the sockets the answer reports empty, redraws the bonus and
  // gives the gem back to the list and the bag.
  void ThaoNgoc();
  // The unlock button: asks kHoiMoKhoa, whose OK runs Unlock.
  void MoKhoa();
  // "Main" / "unlockNgoc"; status "0" uncovers socket "ngoc3".
  void Unlock();
  void Exit();

 private:
  // The bonus bars and texts from "chisongoc" of either kind of tree.
  template <class Json>
  void HienChiSoNgoc(const Json& bonus);
};

}  // namespace game
