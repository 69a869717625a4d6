#pragma once
// VongQuayMayMan: the lucky wheel, the menu "MenuVongQuayMayMan". Wheel
// tickets are spent on eight prize slots of the normal wheel
// "vongquaythuong" (bag item "itemVeQuayThuong") or of the VIP wheel
// "vongquayvip" ("itemVeQuayVip"), one ticket ("X1") or ten at a time. The
// server draws the prizes, locks slots, counts accumulated turns and keeps
// the VIP tickets earned; the screen points the ray at each drawn slot,
// reveals the prizes and on confirm flies them to the object tagged "hopqua".
// Every request is of the server class "VongQuayMayMan".
//
// Layout (child paths from the menu root):
//   0        the wheel panel; 0/0 the board (its image the board picture)
//   0/0/0    the slot row, 8 slots: frame image, child 0 picture, child 1
//            text, an `infoitem`; a border effect is a child named "vien"
//   0/0/1    control panel: 0 accumulation text, 2 unclaimed VIP tickets,
//            3 claim button, 7 and 8 the ticket icon of the wheel on show
//   0/0/2    ticket panel: 0 normal icon, 1 normal count, 2 VIP icon, 3 VIP count
//   0/0/4/1  reset information;  0/0/5/0 accumulated turns of the wheel
//   1        the prize panel: 0 decoration (animated), 1 prize list with
//            1/0 the confirm button and 1/1 the prize grid, whose child 0
//            is the prize template (content child 0 hidden, cell at 0/0)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

class RequestJson;

class VongQuayMayMan : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongQuayMayMan>& r);

  static constexpr const char* kLop = "VongQuayMayMan";
  static constexpr const char* kMenu = "MenuVongQuayMayMan";
  static constexpr const char* kThuong = "vongquaythuong";
  static constexpr const char* kVip = "vongquayvip";
  static constexpr int kSoO = 8;
  // Positions a ten-ticket spin flashes at most.
  static constexpr int kToiDaVitri = 11;
  static constexpr float kXam = 100.f / 255.f;

  // Ray angle (degrees about the screen's normal) of each slot index.
  std::vector<float> tiaSetZ{180, 137, 90, 45, 0, -45, -90, -135};
  engine::Ref<engine::SceneObject> TiaSet, VienDo, VienVang;
  engine::SpritePtr spriteVongQuayThuong, spriteVongQuayVip;
  // Frame pictures, each named after a quality value.
  std::vector<engine::SpritePtr> spritetuchat;
  std::string vongquayy = kThuong;
  bool load = true;
  // No spin is running: spinning and leaving are allowed.
  bool duocquay = true;

  void Quay(std::string solanquay);
  void ChuyenDoiVongQuay();
  void NhanVeQuayVip();
  void ResetVongQuay();
  void XacNhanQua();
  void ExitMenu();

  void LoadVongQuay(std::string vongquay);
  void LoadVq(const RequestJson& list);

  engine::SceneObject* Slot(int i) const;
  engine::SceneObject* PrizeGrid() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Picture, text, name and `infoitem` by "loai"; border for "do"/"vang";
  // frame by "tuchat".
  void FillCell(engine::SceneObject* cell, const RequestJson& r) const;
  void ShowControls(const RequestJson& a);
  void ShowTicketCount(const char* item, int child) const;
  void GreyIfRare(int k) const;
  // The answer for this screen: a refusal shows its message; `answer` runs
  // with the screen, or null when it is gone.
  std::function<void(const RequestJson&)> Answered(std::function<void(VongQuayMayMan*, const RequestJson&)> answer);
  engine::Routine MotLuot(RequestJson prizes);
  engine::Routine MuoiLuot(std::vector<int> positions, RequestJson prizes);
  engine::Routine Reveal(RequestJson prizes);
  engine::Routine Confirm(engine::Ref<engine::SceneObject> target);
  engine::Routine FlyOut(engine::Ref<engine::SceneObject> copy, engine::Ref<engine::SceneObject> target);
  engine::Routine DropFlash(engine::Ref<engine::SceneObject> flash);
};

}  // namespace game
