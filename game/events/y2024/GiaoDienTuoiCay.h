#pragma once
// The tree-watering panel of the Lunar New Year 2024 event, the sub-menu
// "GiaoDienTuoiCay" of that screen: the X1 and X10 waterings paid with
// holy-water bottles (or diamonds after a warning asked once), their
// rewards, the milestone track of waterings, the tree growing in three
// sizes, the envelope count and the golden/silver dragon summon shortcut.
//
// Child 0 (menuTuoiCay): the tree holder (child 0; its child 1 the tree,
// child 2 the decoration of a large tree), the watering can "BinhNuoc", the
// counters "imgnuocthanh" and "imgLiXi" (text on child 1), "btnTop" (score
// on child 0), "btnquayX1" / "btnquayX11" and "ScrollViewallMocQua". The
// grade and state pictures come from the Lunar New Year screen. Child 1 is
// the ranking window "MenuTop" (in its frame, child 6 the fireworks blocks
// and "MenuPhanThuong" the reward table); "MenuChonPhao" and "MenuTangPhao"
// are the fireworks windows.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/ShardExchange.h"
#include "game/net/PlainRequest.h"
#include "game/net/RequestJson.h"

namespace game {

class GiaoDienTuoiCay : public engine::Component {
 public:
  GiaoDienTuoiCay();
  static void Reflect(engine::Reflector<GiaoDienTuoiCay>& r);

  static constexpr const char* kMenu = "GiaoDienTuoiCay";
  // The watering can's show, and the wait after the reveal starts.
  static constexpr float kCanSeconds = 2.3f;
  static constexpr float kAfterReveal = 0.2f;
  // Waterings for the medium and the large tree.
  static constexpr double kVua = 100;
  static constexpr double kLon = 300;

  bool duocquay = true;
  // Fireworks gifting: the chosen row ("Phao1Diem" or "Phao10Diem") and
  // count, and whether the friend rows were built for this panel object.
  std::string PhaoChon = "Phao1Diem";
  int soluongchon = 0;
  bool loadfriend = false;
  // The good last looked at in the panel's shard exchange.
  std::string namemanhchon;
  engine::Ref<engine::SceneObject> menuTuoiCay;
  engine::SpritePtr sprite1, sprite2;
  engine::SpritePtr CayMaiNho, CayMaiVua, CayMaiLon;
  // Rank icons of ranks 1 to 3 and of every later rank.
  engine::SpritePtr Top1, Top2, Top3, Top;

  DrawCost cost;
  DrawReveal reveal;
  MilestoneTrack track;
  // The fireworks ranking in the panel's window "MenuTop".
  EventRanking ranking;
  // The panel's own shard exchange: "MenuDoiManh" under the panel, goods
  // pictured from the event's pictures or as dragons, the template's
  // requirement rows shown by name, and the envelopes refreshed after it.
  ShardExchange doimanh;

  void ParseData(const RequestJson& json);
  // The water buttons: solanquay waterings, through the cost's gate and warning.
  void QuayMayMan(const std::string& solanquay) { cost.QuayMayMan(solanquay); }
  void SetBinhNuoc(const std::string& s);
  void SetLiXi(const std::string& s);
  // The tree by waterings: small below 100, medium from 100, large with its
  // one decoration from 300; text that is no number keeps the tree.
  void SetCayMaiLon(const std::string& s);
  void NhanQuaTichLuyGd1() { track.NhanQuaTichLuyGd1(); }
  void XacNhanQua() { reveal.XacNhanQua(); }
  void OpenMenuTop() { ranking.OpenMenuTop(); }
  void sangtrangtop(int i) { ranking.sangtrangtop(i); }
  // Hides the panel; it stays in the host's cache.
  void CloseMenu();
  // The golden or silver dragon's summon menu on the host's top layer.
  void OpenMenuDoiManhRong(const std::string& namerong);
  void OpenMenuDoiManh();
  void XemManhDoi() { doimanh.Xem(*this, namemanhchon); }
  void DoiManh() { doimanh.Doi(*this, namemanhchon); }
  void ExitDoiManh() { doimanh.Exit(*this); }

  // Fireworks: the choose window with the owned counts; the pressed row's
  // count stepper (0 = the owned count, below 0 one less, above 0 one more);
  // the pressed row's choice (the friend list on the first); the gift to
  // the pressed friend row; a gift milestone's claim in the ranking.
  void GetSoPhao();
  void ThemSoLuongDotPhao(int i);
  void ChonPhao();
  void TangPhao();
  void NhanQuaPhao();
  // A friend's name as the gift window shows it: 8 UTF-16 units, then
  // "..." when longer; a character outside the BMP is never split.
  static std::string CutName(std::string_view name);

 private:
  engine::SceneObject* Part(const char* name) const;
  void Counters(const RequestJson& json);
  void Watered(const RequestJson& answer);
  engine::Routine Watering(RequestJson answer);
  engine::SceneObject* FireworksRow(const char* name) const;
  engine::SceneObject* FriendHolder() const;
  void Chosen(engine::SceneObject* row);
  void FriendsArrived(const PlainAnswer& a, engine::SceneObject* row);
  // The diary, the gift bar and its milestones on page 1, the reward table
  // on every page.
  void RankingBlocks(const RequestJson& answer, bool firstPage);
  void RewardTable(engine::SceneObject* frame) const;
};

}  // namespace game
