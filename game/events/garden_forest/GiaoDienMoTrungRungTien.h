#pragma once
// The enchanted forest's egg-opening panel (sub-menu "GiaoDienMoTrung" of the
// forest screen): eggs opened once or ten times for prizes, a track of the
// openings made, the fusion of the five element eggs into a five-colour egg,
// the conversion of element eggs at a gold price each, the five-colour egg
// shop and the shard exchange. Its own requests go to `nameEvent`; the
// exchange and its sub-menus use the forest screen (EventManager::ins).
//
// Objects by name under the panel:
//   allTrung             the five egg slots, named by egg, in kEggs order; a
//                        slot: child 0 the egg picture, child 1 the count text
//                        ("<color=...>n/1</color>"), child 2 its name text and
//                        the convert button
//   TrungVoSac, TrungNguSac, DaNguSac   counters in their child 1
//   imgTrungNguSac       the five-colour egg (Animator, float "speed"); its
//                        picture is child 0
//   btnquayX1, btnquayX10  the open buttons (child 1 the cost, child 2 the
//                        egg icon, child 3 the diamond mark)
//   ScrollViewallMocQua  the openings track: child 0's child 0 the rows; row k
//                        the bar "load" up to milestone k, row k + 1 the marker
//                        "imgqua" of milestone k, the last row also "imgqua2"
//                        of the last; a marker's child 0 its number
//   PanelNhanQua         the prize reveal (prize area child 1: grid child 0,
//                        confirm button child 1, bound on the template)
//   PanelChuyenDoiTrungRong  the conversion: "imgtrung", "txtnametrung",
//                        "Vang" (child 2 the price), "txtsoluong" and the
//                        progress "menudangchuyendoi" (its bar "fill")

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/ShardExchange.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class GiaoDienMoTrungRungTien : public engine::Component {
 public:
  GiaoDienMoTrungRungTien();
  static void Reflect(engine::Reflector<GiaoDienMoTrungRungTien>& r);

  static constexpr const char* kMenu = "GiaoDienMoTrung";
  static constexpr std::array<const char*, 5> kEggs{"TrungRongLua", "TrungRongBang", "TrungRongSam", "TrungRongDat",
                                                    "TrungRongCay"};
  static constexpr int kMaxPrizes = 15;
  static constexpr float kFlash = 0.5f;        // the lightning of an opening or a fusion
  static constexpr float kPulse = 0.3f;        // each half of the fusion's egg pulse
  static constexpr float kSpeedBack = 1;       // the egg's fast animation after the fusion's flight
  static constexpr float kBarDone = 0.02f;     // the conversion's pause after its bar

  // ---- set on the template ------------------------------------------------
  engine::Ref<engine::SceneObject> ObjTiaSet;
  std::vector<engine::SpritePtr> alltuchat;
  // The server class of the egg panel and the egg shop.
  static inline std::string nameEvent = "EvenLacVaoRungTien";
  float giaChuyenDoiTrung = 0;
  // The diamond warning is still to be shown (cleared once accepted).
  bool HienXacnhanmotrung() const { return !cost_.boquaxacnhan; }
  bool duocquay = true;
  engine::Ref<engine::SceneObject> panelnhanqua;
  bool duocdunghop = true;
  int soluong = 1;
  int maxsoluong = 0;
  std::string trungChuyenDoi;
  engine::SpritePtr danhansprite;
  RequestJson allmoc = RequestJson::Array();
  std::string namemanhchon;

  void ParseData(const RequestJson& json);

  // ---- opening ----------------------------------------------------------------
  void MoTrung(const std::string& x);
  void SetYeuCau(const RequestJson& yeucau) { cost_.SetYeuCau(yeucau); }
  void DelayHienQua(const RequestJson& allqua, bool updatetrung);
  void XacNhanQua() { reveal_.XacNhanQua(); }
  void UpdateTrung(const std::string& nametrung, int soluong);

  // ---- openings track -----------------------------------------------------------
  void LoadMocQua(int vong);
  void SetAllMoc();

  // ---- fusion and conversion ---------------------------------------------------
  void DungHopTrung();
  void OpenChuyenDoiTrungRong();
  void TangSoLuong(int i);
  void ChuyenDoiTrung();

  // ---- sub-menus ----------------------------------------------------------------
  void OpenShopTrung();
  void OpenMenuDoiManh();
  void XemManhDoi() { doimanh_.Xem(*this, namemanhchon); }
  void DoiManh() { doimanh_.Doi(*this, namemanhchon); }
  void ExitDoiManh() { doimanh_.Exit(*this); }
  void OpenMenuDoiManhRong(const std::string& namerong);
  void VeNha();

  // Look-ups (null when the template lacks them).
  engine::SceneObject* Part(const char* name) const;
  engine::SceneObject* Slot(const std::string& egg) const;

 private:
  void SendMoTrung(const std::string& x);
  void OnMoTrung(const RequestJson& answer);
  void OnDungHop(const RequestJson& answer);
  void OnChuyenDoi(const RequestJson& answer);
  engine::Routine AfterOpening(RequestJson answer);
  engine::Routine AfterFusion(RequestJson answer);
  engine::Routine AfterConversion(RequestJson answer);
  // The five slot counters from the egg counts of `counts`.
  void SetSlots(const RequestJson& counts);
  void SetCount(const char* part, const std::string& text);
  void SetPrice();
  // The thresholds of allmoc (a member that is no whole number reads 0).
  std::vector<int> Thresholds() const;

  DrawCost cost_;
  DrawReveal reveal_;
  ShardExchange doimanh_;
};

}  // namespace game
