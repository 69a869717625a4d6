#pragma once
// Rebirth and the fixed transformations (menu "menuNangSaoRong", server
// class "TrungSinh"): one adult bag dragon is reborn as a baby of its kind,
// or changed into the next kind of one of four fixed lines. The screen lists
// the bag dragons the chosen mode accepts, asks the server for the required
// items and the preview, and sends the change; the server decides it.
//
// The mode is the panel's title (child 0 of the panel, child 0 of the
// screen). Panel objects: "allitemcan" (required-item cells: child 0 icon,
// child 1 text), "txtsaotruoc", "txtsaosau", "RongChon", "RongNangCap",
// "btnTrungSinh". The list content is child 0 of child 0 of child 1 of
// child 1 of the screen; its child 0 is the row template (child 0 picture,
// child 1 rarity, child 2 stars, the choose control directly under the row).
//
// After a confirmed change the bag entry shows the stars the preview showed
// ("after" stars) and, after a transformation, the server's new kind.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuTrungSinhRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuTrungSinhRong>& r);

  enum class CheDo { TrungSinh, LuaMatXanh, Xuong, NguyetLong, MaThach };

  static constexpr std::string_view kTieuDeTrungSinh = "Trùng sinh Rồng Event";
  static constexpr std::string_view kTieuDeLuaMatXanh = "Chuyển hóa Rồng Lửa Mắt Xanh";
  static constexpr std::string_view kTieuDeXuong = "Chuyển hóa Rồng Ma Trơi";
  static constexpr std::string_view kTieuDeNguyetLong = "Chuyển hóa Rồng Huyết Nguyệt Long";
  static constexpr std::string_view kTieuDeMaThach = "Chuyển hóa Rồng Ma Thạch";

  // The id of the dragon last chosen in the list.
  std::string idrong;

  // The mode a title names; none for another text.
  static std::optional<CheDo> CheDoCuaTieuDe(std::string_view title);
  static std::string_view TieuDe(CheDo mode);
  // Whether a bag dragon of this kind, showing this picture, with these
  // stars is listed in the mode.
  static bool DuocChon(CheDo mode, std::string_view kind, std::string_view picture, int sao);
  // The stars after the change that the preview shows and the bag takes.
  static int SaoSau(CheDo mode, std::string_view kind, int sao);

  // ---- handlers bound to the template
  void OpenNangSaoRong();
  void OpenChuyenHoaRong();
  void OpenChuyenHoaRongXuong();
  void OpenChuyenHoaRongNguyetLong();
  void OpenChuyenHoaRongMaThach();
  // A row's choose control: the preview and required items of its dragon.
  // A dragon no longer in the bag sends nothing and the list is rebuilt.
  void ChonRongNangSao();
  // The confirm button: the change of `idrong`.
  void TrungSinh();
  void CloseMenuNangSao();

  void ClearRongGd();
  void SetRongGd(std::string_view namerongchon, std::string_view namerongnangcap);

  // The mode the title shows (rebirth for an unknown title).
  CheDo CheDoHienTai() const;

 protected:
  void OnEnable() override { OpenNangSaoRong(); }

 private:
  engine::SceneObject* Panel() const;
  engine::SceneObject* PanelChild(std::string_view name) const;
  engine::SceneObject* Content() const;
  void MoCheDo(CheDo mode);
  void DungDanhSach(CheDo mode);
  void SetNut(bool on);
  void KetQuaXem(CheDo mode, const std::string& namerong, const std::string& saorong,
                 const RequestJson& ans);
  void KetQuaDoi(CheDo mode, const std::string& id, const RequestJson& ans);
};

}  // namespace game
