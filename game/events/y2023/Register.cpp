/*
 * Puts the 2023 event components into the registry under fixed names and links three of them to
 * the event opener. A linked component has both an `Add` under its own name and a
 * `RegisterEventScreen` entry that pairs a server class with a menu.
 */
#include "game/events/y2023/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventOpener.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/events/y2023/EventDaiChienThuyQuai.h"
#include "game/events/y2023/KimQuay.h"
#include "game/events/y2023/MenuCayThong.h"
#include "game/events/y2023/MenuEventNoel2023.h"
#include "game/events/y2023/SocConDiChuyen.h"

namespace game::events::y2023 {

void Register(engine::Registry& registry) {
  registry.Add<Event7VienNgocRong2023>("Event7VienNgocRong2023");
  registry.Add<KimQuay>("KimQuay");
  // Opened from the game scene's events panel.
  events::RegisterEventScreen<Event7VienNgocRong2023>("EventRongThan2023", "MenuEvent7VienNgocRong2023");
  registry.Add<MenuEventNoel2023>("MenuEventNoel2023");
  registry.Add<MenuCayThong>("MenuCayThong");
  // The server class comes first and the menu second. Here the menu has the same name as the
  // component, but `Event7VienNgocRong2023` opens as "MenuEvent7VienNgocRong2023".
  events::RegisterEventScreen<MenuEventNoel2023>("EventNoel2023", "MenuEventNoel2023");
  registry.Add<EventDaiChienThuyQuai>("EventDaiChienThuyQuai");
  registry.Add<SocConDiChuyen>("SocConDiChuyen");
  events::RegisterEventScreen<EventDaiChienThuyQuai>("EventDaiChienThuyQuai", "EventDaiChienThuyQuai");
}

}  // namespace game::events::y2023
