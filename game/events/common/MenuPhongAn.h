#pragma once
// The treasure seal (sub-menu "GiaoDienPhongAn" of its host event screen):
// one treasure from the list is locked as the target, gold pearls are
// contributed into up to three slots, then the seal is tried; success gives
// the treasure, failure empties the slots and moves the rate tiers on.
//
// The screen's first child holds "btnCongHien", "btnGiaiPhongAn", "btnExit",
// "allitemCongHien" (three slots; a slot's second child its amount),
// "allTiaSet" (a ray per slot), "txtYeuCau", "imgphantram" (rate text as
// first child), "itemNgocTraiVang" and "itemManhNgocTrai" (counts as second
// child), "imgTangTiLe" (the rate tiers "0", "1", ... and the overlay
// "imgden") and "MargicCircle" (animator states "Success" and "Failure");
// the screen itself "DanhSachItem" and "PanelNhanQua" (prize panel: picture
// second child, count third).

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

class EventManager;

class MenuPhongAn : public engine::Component {
 public:
  MenuPhongAn();
  static void Reflect(engine::Reflector<MenuPhongAn>& r);

  // Seconds from an unseal answer to the circle's animation, and the
  // animation's length on success and on failure.
  static constexpr float kCircleDelay = 0.3f;
  static constexpr float kSuccessTime = 8;
  static constexpr float kFailureTime = 7;

  engine::Ref<engine::SceneObject> ObjKhoBau;
  engine::Ref<engine::SceneObject> ContentDanhSachKhoBau;
  engine::Ref<engine::SceneObject> oItem;
  // The host event screen, taken at ParseData.
  engine::Ref<EventManager> ev;

  // The whole "GetGiaoDienPhongAn" answer.
  void ParseData(const RequestJson& json);

  void ClickDauCong() { list_.ClickDauCong(); }
  void ChonKhoBau() { list_.ChonKhoBau(); }
  void ExitDanhSachItem() { list_.ExitDanhSachItem(); }
  void KhoaKhoBau() { list_.KhoaKhoBau(); }
  // Asks to contribute the locked treasure's requirement of gold pearls.
  void CongHien();
  void XacNhanCongHien();
  void GiaiPhongAn();
  void ExitMenu();
  // Tier k-1 (k clamped to 1 .. the number of tiers) drawn above the
  // overlay, the others behind it in reverse name order.
  void LoadHienTiLePhongAn(int lanGiaiPhongAn);

 private:
  engine::SceneObject* Part(const char* name) const;
  void SetRate(const std::string& rate);
  void SetOwned(const RequestJson& answer);
  void HideSlots();
  void AfterUnseal(bool success, const RequestJson& answer);

  TreasureList list_;
  // The locked treasure's requirement; empty with no target.
  std::string yeucau_;
};

}  // namespace game
