#pragma once
// The mid-autumn 2024 event screen (menu "MenuEventTrungThu2024"). It fills
// itself from the whole "GetData" answer and takes the "emitevent" news of
// the "Event" push; the screen comes with the mid-autumn events.

#include "engine/core/Ref.h"
#include "game/events/common/EventManager.h"
#include "game/net/EventJson.h"
#include "game/net/debug.h"

namespace game {

class MenuEventTrungThu2024 : public EventManager {
 public:
  // The open screen, or null when it is closed.
  static inline engine::Ref<MenuEventTrungThu2024> inss;

  void ParseData(const RequestJson& json) {}
  // Not applied until the mid-autumn events come: logged and dropped.
  void EmitEvent(const EventJson& json) {
    debug::Log("MenuEventTrungThu2024: an \"emitevent\" update was received and not applied");
  }
  // The screen's own visit of Friend's nameFriend / idFriend (the friend
  // list shown inside the screen hands over to it).
  void QuaNhaFriend() {}

  void ABSAwake() override { inss = this; }
  void DiemDanhOk(const RequestJson& data) override {}
};

}  // namespace game
