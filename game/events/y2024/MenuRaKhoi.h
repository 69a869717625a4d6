#pragma once
// The sea-voyage map of the Halloween 2024 event (menu "MenuRaKhoi"), a
// plain screen. It fills itself from the whole "GetDataRaKhoi" answer; the
// screen comes with the 2024 events.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/net/RequestJson.h"

namespace game {

class MenuRaKhoi : public engine::Component {
 public:
  // The server class of the voyage's requests.
  static inline std::string nameEvent = "EventHalloween2024";
  // The live screen; set at creation.
  static inline engine::Ref<MenuRaKhoi> ins;

  void ParseData(const RequestJson& json) {}

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
