#pragma once
// The gem-absorption screen of the mystic mountain (menu "MenuHapThuNgoc").
// The player chooses a gem of the list and a quantity; "HapThuNgoc" /
// "HapThu" feeds them to the mountain, which then gives the gem kind's
// bonus for a time and glows in the gem's colour. One absorption runs at a
// time; its remaining seconds live in CrGame::timeNuiThanBi, so it goes on
// while the screen is closed and shows again when it is opened.
//
// A gem row (a copy of SlotNgoc under contentNgoc) is named by the gem;
// its child 0 is the gem picture (pressable: ChonNgocKham) and that
// picture's child 0 the count text. "objhapthu" under the screen's child 0
// is the absorb panel: shown once a gem is chosen, hidden while an
// absorption runs.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuHapThuNgoc : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuHapThuNgoc>& r) {
    r.Field("contentNgoc", &MenuHapThuNgoc::contentNgoc)
        .Field("SlotNgoc", &MenuHapThuNgoc::SlotNgoc)
        .Field("imgNgoc", &MenuHapThuNgoc::imgNgoc)
        .Field("txtTime", &MenuHapThuNgoc::txtTime)
        .Field("txtSoLuong", &MenuHapThuNgoc::txtSoLuong)
        .Field("txtchiso", &MenuHapThuNgoc::txtchiso)
        .Field("txthientai", &MenuHapThuNgoc::txthientai)
        .Field("animChonNgoc", &MenuHapThuNgoc::animChonNgoc)
        .Field("settime", &MenuHapThuNgoc::settime)
        .Field("soluong", &MenuHapThuNgoc::soluong)
        .Field("maxsoluong", &MenuHapThuNgoc::maxsoluong)
        .Field("namengoc", &MenuHapThuNgoc::namengoc)
        .Method("ChonNgocKham", &MenuHapThuNgoc::ChonNgocKham)
        .Method("TangSoLuong", &MenuHapThuNgoc::TangSoLuong)
        .Method("HapThu", &MenuHapThuNgoc::HapThu)
        .Method("Exit", &MenuHapThuNgoc::Exit);
  }

  static constexpr const char* kChuaChonNgoc = "Hãy chọn ngọc để Hấp Thụ!";

  engine::Ref<engine::SceneObject> contentNgoc;  // the gem list
  engine::Ref<engine::SceneObject> SlotNgoc;     // template of a gem row
  engine::Ref<engine::Image> imgNgoc;            // the chosen or absorbing gem
  engine::Ref<engine::Text> txtTime;             // time left of the running absorption
  engine::Ref<engine::Text> txtSoLuong;          // chosen quantity
  engine::Ref<engine::Text> txtchiso;            // preview for the chosen gem and quantity
  engine::Ref<engine::Text> txthientai;          // the running absorption; empty when none
  engine::Ref<engine::Animator> animChonNgoc;    // glow; "effhapthu1" when an absorption starts
  // Bonus per gem name (an object of numbers) and absorption seconds per
  // gem, indexed by gem level (an array), from "GetData".
  RequestJson chisohapthu;
  RequestJson thoigianhapthu;
  bool settime = false;  // the countdown is on show
  int soluong = 0;       // chosen quantity
  int maxsoluong = 0;    // owned count of the chosen gem
  std::string namengoc;  // chosen gem; empty when none

  // The "GetData" answer: the gem list (names with "+" are not listed), the
  // tables and a running absorption ("HapThuNgoc"."ngoc", "time",
  // "timehientai"); then the screen is shown.
  void ParseData(const RequestJson& json);
  // Adds soluongadd to the row of namengoc (the count text written first,
  // the row destroyed at 0 or less); a new name gets a new row.
  void AddTuiNgoc(const std::string& namengoc, int soluongadd);
  // A gem row's picture was pressed: that gem is chosen with quantity 1;
  // nothing while an absorption runs.
  void ChonNgocKham();
  // Changes the quantity by soluongg, kept within 1 and the owned count;
  // nothing with no gem chosen.
  void TangSoLuong(int soluongg);
  // The preview for the chosen quantity; "" (logged) when the gem name has
  // no "-" level or its level has no time in thoigianhapthu.
  std::string LoadTxtChiSo(const std::string& namengoc) const;
  // The running absorption's text with timee seconds.
  std::string LoadTxtHienTai(const std::string& namengoc, float timee) const;
  // The stat word of gem kind s; "" for another kind.
  static std::string GetName(std::string_view s);
  // Sends "HapThuNgoc" / "HapThu" for the chosen gem and quantity.
  void HapThu();
  void Exit();

 protected:
  void Update() override;

 private:
  engine::SceneObject* objhapthu() const;
  void ShowPanel(bool shown) const;
  // The bonus of a gem as shown: shortest decimal, "%" for the kinds whose
  // bonus is a percentage.
  std::string ChiSo(const std::string& namengoc) const;
};

}  // namespace game
