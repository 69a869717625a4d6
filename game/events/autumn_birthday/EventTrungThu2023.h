#pragma once
// The mid-autumn 2023 event screen (menu "MenuEventTrungThu2023"): the
// server class and the folder "GameData/EventTrungThu2023/" are fixed. Its
// first child "GiaoDien1" is phase one: the catch game "ObjChoi" (record
// text "txtKyLuc"), the countdown "TextBatDau" and the waiting view
// "objchuachoi" (quick play, the mooncake milestone track
// "ScrollViewallMocQua" and "NguyetLong9S"); the daily check-in, the
// limited-event menu and the gold and silver dragon summon.
//
// Sub-menus of its cache: "BangKetQua" (result board: child 0's child 1 the
// "info" text, "btnQuayLai", "btnChoiNhanh"), "KhungVeChoiNhanh" (quick
// play: child 0 -> child 0 holds pay-with-ticket 0, pay-with-diamonds 1 and
// close 3) and "MenuDiemDanh" (check-in, under the screen).
//
// Phase two is the lantern-lighting panel "GiaoDien2" of the same cache,
// under the screen: "itemLongDen" and "itemDaMatTrang" (child 1 the count),
// "btnquayX1" / "btnquayX10" (child 1 the cost, child 2 "LongDenGiay" the
// paper-lantern mark, child 3 the diamond mark), "btnVeNha", "btnDoiQua"
// and the track "ScrollViewallMocQua"; the prize reveal "PanelNhanQua", the
// quest list "MenuNhiemVu" (its own rows, one per quest), the gift ranking
// "MenuTop" with its diary and track ("btnBXH"), the cake gifting
// "MenuChonBanh" / "MenuTangBanh" ("btnRongAnBanh", the friend list on the
// plain road) and the exchange "MenuDoiManh" ("btnDoiQua"; its requirement
// panel holds one row per possible requirement, named after the item).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/CakeGift.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class EventTrungThu2023 : public EventManager {
 public:
  static constexpr const char* kClass = "EventTrungThu2023";
  static constexpr const char* kMenu = "MenuEventTrungThu2023";

  EventTrungThu2023();
  static void Reflect(engine::Reflector<EventTrungThu2023>& r);

  // The open screen; reads null once it is freed.
  static inline engine::Ref<EventTrungThu2023> ins;

  // Milestone backgrounds (ahead / passed) and state pictures; set on the
  // template.
  engine::SpritePtr sprite1, sprite2, chuaduocnhan, danhan, duocnhan;
  std::vector<engine::SpritePtr> alltuchat;

  MilestoneTrack trackGD1, trackGD2, trackBXH;
  GoHome venha;
  DrawCost cost;
  DrawReveal reveal;
  TaskList nhiemvu;
  // The cakes given, with the chosen cake and quantity.
  CakeGift banh;
  // The gift ranking with its paging cursor.
  EventRanking bxh;

  void ParseData(const RequestJson& json);
  void ABSAwake() override { ins = this; }
  // Check-in claims update nothing else on this screen.
  void DiemDanhOk(const RequestJson&) override {}

  // The phase-one track from the states, thresholds and mooncakes.
  void LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua, int banhtrungthu) {
    trackGD1.LoadMocQuaGD1(allmocqua, diemmocqua, banhtrungthu);
  }
  void NhanQuaTichLuyGd1() { trackGD1.NhanQuaTichLuyGd1(); }

  // Starts a catch game: the countdown, then the game runs.
  void BatDauSolo();
  // The end of a catch game: the field reset, the score and haul sent.
  void SendKQ();

  // Quick play: the result board closed, the payment choice opened.
  void ChoiNhanh();
  // Plays quickly paying with "Ve" (a ticket) or "Kc" (diamonds).
  void XnChoiNhanh(const std::string& itemdung);
  // Closes the result board.
  void QuayLai();
  // The result board of a finished game from its answer ("info" and the
  // phase-one track's top-level keys).
  void ShowKetQua(const RequestJson& answer);

  void OpenSkGioiHan();
  // The summon menu under this screen at sibling index 1.
  void OpenMenuDoiManhRong(const std::string& namerong) override;
  void VeNha();

  // "GiaoDien1", or null.
  engine::SceneObject* GiaoDien1() const;

  // ---- phase two ----------------------------------------------------------
  void OpenGD2();
  // Lights 1 or 10 lanterns at once.
  void ThapLongDen(std::uint8_t solanquay);
  // Closes the panel and every sub-menu of the screen.
  void CloseGD2();
  void LoadMocQuaGD2(const RequestJson& allmocqua, const RequestJson& diemmocqua, int diemmoc) {
    trackGD2.LoadMocQuaGD1(allmocqua, diemmocqua, diemmoc);
  }
  void NhanQuaTichLuyGd2() { trackGD2.NhanQuaTichLuyGd1(); }
  void DelayHienQua(const RequestJson& allqua) { reveal.DelayHienQua(allqua); }
  void XacNhanQua() { reveal.XacNhanQua(); }
  void SetYeuCau(const RequestJson& yeucau) { cost.SetYeuCau(yeucau); }
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void XemBXH();
  void LoadMocQuaBXH(const RequestJson& allmocqua, const RequestJson& diemmocqua, int banhtrungthu) {
    trackBXH.LoadMocQuaGD1(allmocqua, diemmocqua, banhtrungthu);
  }
  void OpenMenuChonBanh() { banh.Open(*this); }
  // The cached panel "GiaoDien2", or null.
  engine::SceneObject* GiaoDien2() const;

 private:
  // A track's configuration with the screen's milestone pictures.
  MilestoneTrackConfig Pictured(MilestoneTrackConfig config);
  // The cached sub-menu namemenu under the screen, shown (made when not cached).
  engine::SceneObject* OwnMenu(const std::string& namemenu);
  void QuickAnswer(const RequestJson& answer);
  void ResultAnswer(const RequestJson& answer);
  engine::Routine Countdown();
  void PanelAnswer(const RequestJson& answer);
  void LightAnswer(const RequestJson& answer);
  // The load hid "AllDao"'s first child while it was shown.
  bool hidFirstIsland_ = false;
};

}  // namespace game
