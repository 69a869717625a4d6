/*
 * Fills the registry with this library's component types under fixed string names, then connects
 * two shell operations to the MenuEventTrungThu2024 screen. The operations hold no screen
 * themselves: each reads MenuEventTrungThu2024::inss when it runs, so they can be set before a
 * screen exists and follow whichever one is current.
 */
#include "game/events/autumn_birthday/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/events/autumn_birthday/EventSinhNhat2024.h"
#include "game/events/autumn_birthday/EventTrungThu2023.h"
#include "game/events/autumn_birthday/MenuEventTrungThu2024.h"
#include "game/events/autumn_birthday/MiniGamePieces.h"
#include "game/events/autumn_birthday/MiniGameTrungThu.h"
#include "game/events/common/EventOpener.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/ScreenOps.h"

namespace game::events::autumn_birthday {

void Register(engine::Registry& registry) {
  registry.Add<MenuEventTrungThu2024>("MenuEventTrungThu2024");
  registry.Add<Butterfly>("Butterfly");
  registry.Add<EventSinhNhat2024>("EventSinhNhat2024");
  events::RegisterEventScreen<EventSinhNhat2024>("EventSinhNhat2024", "MenuEventSinhNhat2024");
  registry.Add<EventTrungThu2023>("EventTrungThu2023");
  registry.Add<MiniGameTrungThu>("MiniGameTrungThu");
  registry.Add<RongNhayTrungThu>("RongNhayTrungThu");
  registry.Add<Bom>("Bom");
  registry.Add<ConMa>("ConMa");
  // The class and menu names come from the type's own constants here; they fill the same two
  // places as the literals in the EventSinhNhat2024 call.
  events::RegisterEventScreen<EventTrungThu2023>(EventTrungThu2023::kClass, EventTrungThu2023::kMenu);
  RegisterScreen<MenuEventTrungThu2024>("MenuEventTrungThu2024.ParseData");
  // The "emitevent" part of the "Event" push goes to the screen while it is open.
  NetworkManager::Ops().Set("EmitEvent", [](const PushEvent& e) {
    // With no screen open, Get gives null and the push is dropped.
    if (MenuEventTrungThu2024* screen = MenuEventTrungThu2024::inss.Get()) screen->EmitEvent(e.data);
  });
  // The friend list inside the screen visits through the screen.
  CrGame::Ops().Set("QuaNhaFriendTrungThu2024", [] {
    if (MenuEventTrungThu2024* screen = MenuEventTrungThu2024::inss.Get()) screen->QuaNhaFriend();
  });
}

}  // namespace game::events::autumn_birthday
