#pragma once
// The blessing sub-screen (sub-menu "GiaoDienChucPhuc" of the event screen):
// a treasure is locked as on the seal screen, then blessed once or five
// times a go with crystal hearts; each blessing adds points to a bar, and a
// full bar wins the treasure.
//
// The screen's first child holds "TienDoChucPhuc" (its second child's image
// material has the float "_TienDo", 0 to 100), "btnquayX1", "btnquayX5" and
// "txtYeuCau"; the screen itself "itemTraitimphale" (count as second
// child), "animChucPhuc" (the blessing effect), "DanhSachItem" and
// "PanelNhanQua" (prize panel: picture second child, count third).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/common/TreasureList.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class GiaoDienChucPhuc : public engine::Component {
 public:
  GiaoDienChucPhuc();
  static void Reflect(engine::Reflector<GiaoDienChucPhuc>& r);

  // Seconds the blessing effect shows, and the prize panel refuses closing
  // after a win.
  static constexpr float kEffectTime = 1.2f;
  static constexpr float kPanelHold = 1;

  engine::Ref<engine::SceneObject> ObjKhoBau;
  engine::Ref<engine::SceneObject> ContentDanhSachKhoBau;
  engine::Ref<engine::SceneObject> oItem;
  // The prize panel may be closed.
  bool duoctat = true;

  // The whole "GetGiaoDienChucPhuc" answer.
  void ParseData(const RequestJson& json);

  void ClickDauCong() { list_.ClickDauCong(); }
  void ChonKhoBau() { list_.ChonKhoBau(); }
  void ExitDanhSachItem() { list_.ExitDanhSachItem(); }
  void KhoaKhoBau() { list_.KhoaKhoBau(); }
  // Blesses x times (the button's argument, sent as it is).
  void Quay(const std::string& x);
  void ClosePanelNhanQua();
  void ExitMenu();
  // The bar at dalam of max: "_TienDo" = dalam / max x 100 within 0 to 100;
  // 0 when max is 0 or less.
  void SetThanhProcessChucPhuc(float dalam, float max);
  void SetTraiTimPhale(const std::string& s);

 private:
  engine::SceneObject* Part(const char* name) const;
  void SetBlessing(bool on);

  TreasureList list_;
};

}  // namespace game
