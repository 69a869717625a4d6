#pragma once
// The mid-autumn 2024 event screen (menu "MenuEventTrungThu2024"): a lantern
// tree whose lanterns hang in fixed slots, a panda that knocks one down when
// fed a mooncake, butterflies wandering in the tree, the trees of friends
// and the "emitevent" news of the "Event" push. It fills itself from the
// whole "GetData" answer; every count comes from the server.
//
// Template layout (names the code looks for):
//   allvitri / allvitriFriend   lantern slots, in order; a slot's child 0 is
//                               its lantern ("GameData/" + nameEvent + "/" +
//                               kind + "G"), whose child 0 is the friend badge
//                               (child 0 avatar, 1 frame, 2 name text)
//   Khung                       counters, one child per item named after it,
//                               its child 0 the count text; "txtgiupbanbe"
//   ObjFriend                   friend view: child 0 avatar, 1 frame, 2 name,
//                               "allBuom" its butterfly area
//   "Panda" (bool "pandasleep"), "txtTime"
//
// Its pop-ups live in its sub-menu cache: the quest list, the shard exchange
// (second-phase names while "GiaoDien2" is cached), the buy pop-up of an
// ingredient counter's buy button, and the lantern-lighting panel
// "GiaoDien2" with its draw costs, prize reveal "PanelNhanQua", milestone
// track, ranking "MenuTop" (with its own track) and cake gifting.
// "GiaoDien2": "itemLongDen" and "itemDaMatTrang" (child 1 the count),
// "btnquayX1" / "btnquayX10" (child 1 the cost, child 2 "LongDenGiay" the
// paper-lantern mark, child 3 the diamond mark), "btnVeNha",
// "btnRongAnBanh", "btnBXH", "btnDoiQua" and the track "ScrollViewallMocQua".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/CakeGift.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/TaskList.h"
#include "game/events/common/GoHome.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class Material;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Butterfly colours, in the order a tree's butterflies take them.
enum class _mauBuom { Blue = 0, Pink = 1, Red = 2, Yellow = 3, Purple = 4 };

// A butterfly of a tree: it flies to random points between the screen's four
// tree markers and now and then rests a second or two.
class Butterfly : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Butterfly>& r);

  // The child whose material carries the hue "_Hue".
  engine::Ref<engine::SceneObject> butterfly;
  float speed = 2;
  engine::Vec3 targetPosition;
  bool sleep = false;
  float timesleep = 0;
  float maxtimesleep = 0;

  // The colour's hue on the butterfly's own material; a value outside the
  // five colours changes nothing.
  void setMauBuom(_mauBuom mau);
  // "_Hue" of the butterfly's material (0 without one).
  float Hue() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void PickTarget();
  std::shared_ptr<engine::Material> OwnMaterial();
  std::shared_ptr<engine::Material> material_;
};

class MenuEventTrungThu2024 : public EventManager {
 public:
  MenuEventTrungThu2024();
  static void Reflect(engine::Reflector<MenuEventTrungThu2024>& r);

  // The open screen; reads null once it is freed.
  static inline engine::Ref<MenuEventTrungThu2024> inss;

  engine::Ref<engine::SceneObject> allvitri, allvitriFriend, Khung;
  RequestJson NguyenLieuYeuCau;
  engine::Ref<engine::Text> txtLongDenThuThap;
  engine::Ref<engine::SceneObject> BuomXanh, allVitriBuom, ObjFriend, allObjThis, animLamBanh;
  engine::Ref<engine::SceneObject> trencay, duoicay, traicay, phaicay;
  std::vector<std::string> MaubuomArray;
  // The panda may be fed: every lantern placed and no feeding under way.
  bool choan = false;
  GoHome venha;

  // Milestone backgrounds (ahead / passed), milestone state pictures and
  // the prize quality frames; set on the template.
  engine::SpritePtr sprite1, sprite2, chuaduocnhan, duocnhan, danhan;
  std::vector<engine::SpritePtr> alltuchat;

  TaskList nhiemvu;
  BuyPopup muaitem;
  CakeGift banh;
  // The lighting costs; its boquaxacnhan is true once the diamond warning
  // was accepted on this screen object.
  DrawCost cost;
  DrawReveal reveal;
  MilestoneTrack trackGD2, trackBXH;
  EventRanking bxh;

  void ParseData(const RequestJson& json);
  void ABSAwake() override;
  void DiemDanhOk(const RequestJson& data) override;

  // Places the lanterns of the own tree (frien false) or the friend tree;
  // with delay they drop one after another.
  void KhoiTaoLongDen(const RequestJson& alllongden, bool delay, bool frien);

  void SetTxtNguyenLieu(const std::string& name, int soluong);
  void SetTxtLongDen(const std::string& name, const std::string& soluong);
  void SetLongDenThuThap(const std::string& longden, const std::string& longdenfriend);
  void SetGiupBanBe(int solangiup);

  void TaoBuomBuom();
  void TaoBuomBuomFriend(int sobuom);

  // Buttons.
  void LamBanh();
  void ChoPanDaAn();
  void VeNha();
  void OpenMenuFriend();
  // The tree of Friend's nameFriend / idFriend.
  void QuaNhaFriend();
  // Claims the pressed lantern that a friend knocked down for the player.
  void NhanLongDenFriend();

  // The "emitevent" news of an "Event" push.
  void EmitEvent(const EventJson& data);

  // ---- pop-ups ------------------------------------------------------------
  void OpenMenuNhiemvu() { nhiemvu.Open(*this); }
  void OpenMenuDoiManh2() { OpenMenuDoiManh(); }
  void XemManhDoi2() { XemManhDoi(); }
  void DoiManh2() { DoiManh(); }
  void ExitDoiManh2() { ExitDoiManh(); }
  VELMORA_BUY_POPUP_METHODS(muaitem)
  // The shown name of an ingredient ("TrungMuoi" -> "Trứng Muối"); empty
  // for any other.
  static std::string txtTv(std::string_view s);

  // ---- the lantern-lighting panel "GiaoDien2" -----------------------------
  void OpenGD2();
  // Lights 1 or 10 lanterns; a diamond-priced lighting asks once first.
  void ThapLongDen(std::uint8_t solanquay);
  // Closes the panel and every sub-menu of the screen.
  void CloseGD2();
  // The diamond warning is still due.
  bool hienxacnhan() const { return !cost.boquaxacnhan; }

  void XemBXH();
  void LoadMocQuaGD2(const RequestJson& allmocqua, const RequestJson& diemmocqua, int diemmoc) {
    trackGD2.LoadMocQuaGD1(allmocqua, diemmocqua, diemmoc);
  }
  void NhanQuaTichLuyGd2() { trackGD2.NhanQuaTichLuyGd1(); }
  void LoadMocQuaBXH(const RequestJson& allmocqua, const RequestJson& diemmocqua, int banhtrungthu) {
    trackBXH.LoadMocQuaGD1(allmocqua, diemmocqua, banhtrungthu);
  }
  void DelayHienQua(const RequestJson& allqua) { reveal.DelayHienQua(allqua); }
  void XacNhanQua() { reveal.XacNhanQua(); }
  void SetYeuCau(const RequestJson& yeucau) { cost.SetYeuCau(yeucau); }
  void OpenMenuChonBanh() { banh.Open(*this); }

  // The cached panel "GiaoDien2", or null.
  engine::SceneObject* GiaoDien2() const;

 private:
  engine::Routine PlaceLanterns(RequestJson alllongden, bool delay, bool frien);
  void FeedAnswer(const RequestJson& answer, bool friendTree);
  void Knocked(const RequestJson& answer, bool friendTree);
  // Slot i of the own or the friend tree, or null (logged) when there is none.
  engine::SceneObject* Slot(bool frien, long long i, const char* what) const;
  // The slot's copy flies to the counter nameLongDen; then done runs.
  void FlyToCounter(engine::SceneObject* slot, const std::string& nameLongDen,
                    std::function<void()> done);
  // The lantern becomes a button that claims it.
  void MakeClaimable(engine::SceneObject* lantern);
  // A badge's avatar, frame and name.
  static void FillBadge(engine::SceneObject* badge, const std::string& id, const std::string& name);
  void MakeButterfly(engine::SceneObject* area, int index);
  EventRankingConfig RankingConfig();
  // A track's configuration with the screen's milestone pictures.
  MilestoneTrackConfig Pictured(MilestoneTrackConfig config);
  void PanelAnswer(const RequestJson& answer);
  void LightAnswer(const RequestJson& answer);
  // The butterflies of both trees shown or hidden.
  void ShowButterflies(bool on);
  // Sibling index just above the panel's children (plus more).
  int AbovePanel(int more) const;

  // Lantern placements under way, per tree (own 0, friend 1).
  engine::RoutineHandle placing_[2];
  bool placingRuns_[2] = {false, false};
};

}  // namespace game
