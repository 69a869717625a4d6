#pragma once
// The Christmas tree of the Christmas 2023 screen (sub-menu "MenuCayThong"
// of MenuEventNoel2023): decorations one or ten at a time, paid with
// baubles ("TraiChau") or, after a warning asked once on this object, with
// diamonds; each one's rewards revealed in the host's "PanelNhanQua" under
// the tree after the baubles flicker; the milestone track of decorations;
// the tree's shard exchange and the star-up rewards of the TuanLong dragon.
// The tree keeps no game state of its own: everything comes from answers.
//
// Directly under the tree: "itemTraiChau" and "itemHopQua" (the counts on
// their child 1), "btnquayX1" and "btnquayX11" (child 1 the cost, "TraiChau"
// the bauble icon, child 3 the diamond icon) and "ScrollViewallMocQua".
// An ornament of `objtreotat` shows its bauble on child 0 of its child 0.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/ShardExchange.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuEventNoel2023;

class MenuCayThong : public engine::Component {
 public:
  MenuCayThong();
  static void Reflect(engine::Reflector<MenuCayThong>& r);

  static constexpr const char* kMenu = "MenuCayThong";
  static constexpr const char* kPanel = "PanelNhanQua";
  static constexpr const char* kStarUp = "MenuNhanQuaThangSao";
  // The flicker before the reveal panel opens, and its steps.
  static constexpr float kFlickerWait = 1.5f;
  static constexpr int kFlickerSteps = 20;
  static constexpr float kFlickerStep = 0.1f;

  // ---- set on the template ------------------------------------------------------
  engine::Ref<engine::SceneObject> objtreotat;
  engine::Ref<engine::SceneObject> manden;
  std::vector<engine::SpritePtr> allTraiChau;
  std::vector<engine::SpritePtr> alltuchat;
  engine::SpritePtr sprite1, sprite2;
  engine::SpritePtr chuaduocnhan, duocnhan, danhan;

  // ---- state -----------------------------------------------------------------------
  // The host, taken at ParseData.
  engine::Ref<MenuEventNoel2023> ev;
  // The good last looked at in the tree's exchange.
  std::string namemanhchon;

  DrawCost cost;
  DrawReveal reveal;
  MilestoneTrack track;
  ShardExchange doimanh;

  // The whole opening answer ("GetDataGiaoDienCayThong"); the host is the
  // current event screen, which must be the Christmas screen.
  void ParseData(const RequestJson& json);
  // The X1 / X10 buttons: solanquay decorations, through the warning.
  void QuayMayMan(const std::string& solanquay) { cost.QuayMayMan(solanquay); }
  void BoQuaXacNhan(const std::string& solanquay) { cost.BoQuaXacNhan(solanquay); }
  // The warning was accepted on this tree object.
  bool boquaxacnhan() const { return cost.boquaxacnhan; }
  void XacNhanQua() { reveal.XacNhanQua(); }
  void NhanQuaTichLuyGd1() { track.NhanQuaTichLuyGd1(); }
  void OpenMenuDoiManh();
  void XemManhDoi() { doimanh.Xem(*this, namemanhchon); }
  void DoiManh() { doimanh.Doi(*this, namemanhchon); }
  void ExitDoiManh() { doimanh.Exit(*this); }
  void OpenMenuQuaThangSaoTuanLong();
  void NhanQuaThangSaoTuanLong();
  void ExitMenuQuaNangSao();
  // Back to the host: the panel forgotten, the tree destroyed.
  void QuayVe();

  // Every ornament a random bauble picture; the flicker of all but the last
  // ornament with the dimming layer shown for its length.
  void SetMauRandom();
  void SetMauNhapNhay();
  void SetTraiChauVaHopQua(const std::string& traichau, const std::string& hopqua);
  void SetYeuCau(const RequestJson& yeucau) { cost.SetYeuCau(yeucau); }
  void LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua, int points) {
    track.LoadMocQuaGD1(allmocqua, diemmocqua, points);
  }
  // The flicker, then the reveal of allqua.
  void DelayHienQua(const RequestJson& allqua);

 protected:
  void Start() override { SetMauRandom(); }

 private:
  void SetHopQua(const std::string& hopqua);
  void Refresh(const RequestJson& answer);
  void Decorated(const RequestJson& answer);
  void StarUpMenu(const RequestJson& answer);
  void RandomBauble(engine::SceneObject* ornament);
  engine::Routine Flicker(engine::Ref<engine::SceneObject> ornament);
  // The host's cache of the tree's menus; null without a host.
  MenuEventNoel2023* Host() const;
  engine::Ref<engine::SceneObject> claimed_;
};

}  // namespace game
