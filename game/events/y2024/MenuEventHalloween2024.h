#pragma once
// The Halloween 2024 event screen (menu "MenuEventHalloween2024"). It fills
// itself from the whole "GetData" answer; the screen comes with the 2024
// events.

#include "engine/core/Ref.h"
#include "game/events/common/EventManager.h"

namespace game {

class MenuEventHalloween2024 : public EventManager {
 public:
  // The open screen; set at creation.
  static inline engine::Ref<MenuEventHalloween2024> inss;

  void ParseData(const RequestJson& json) {}

  void ABSAwake() override { inss = this; }
  void DiemDanhOk(const RequestJson& dataupdate) override {}
};

}  // namespace game
