#pragma once
// The Halloween 2024 event screen (menu "MenuEventHalloween2024"). It fills
// itself from the whole "GetData" answer; the screen comes with the 2024
// events.

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/events/common/EventManager.h"

namespace game {

class MenuEventHalloween2024 : public EventManager {
 public:
  // The open screen; set at creation.
  static inline engine::Ref<MenuEventHalloween2024> inss;

  // The chosen boss stage (at most 19) and whether the boss weakening
  // bought in the event is active; the Halloween boss reads both.
  std::uint8_t AiDangChon = 0;
  bool isKichHoatGiamSucManh = false;

  void ParseData(const RequestJson& json) {}
  // Going home: the borrowed gift button back under the arena's HUD object,
  // the current island shown with the camera on it, the home music and HUD
  // back, and the screen's menu destroyed.
  void VeNha();

  static void Reflect(engine::Reflector<MenuEventHalloween2024>& r);

  void ABSAwake() override { inss = this; }
  void DiemDanhOk(const RequestJson& dataupdate) override {}
};

}  // namespace game
