/*
 * Binds seven event screen component types to the string names they are registered under. Baolixi
 * has no include of its own here, so its declaration arrives through one of the other headers.
 */
#include "game/events/earlier/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/events/earlier/Event7VienNgocRong.h"
#include "game/events/earlier/MenuEventTet.h"
#include "game/events/earlier/MenuEventHalloween.h"
#include "game/events/earlier/MenuEventNoel.h"
#include "game/events/earlier/MenuEventSinhNhat2023.h"
#include "game/events/earlier/MenuEventTet2023.h"

namespace game::events::earlier {

// Class and string are independent: renaming a class leaves its registered name as it was.
void Register(engine::Registry& registry) {
  registry.Add<game::earlier::MenuEventTet2023>("MenuEventTet2023");
  registry.Add<game::earlier::MenuEventTet>("MenuEventTet");
  registry.Add<game::earlier::Baolixi>("Baolixi");
  registry.Add<game::earlier::MenuEventHalloween>("MenuEventHalloween");
  registry.Add<game::earlier::MenuEventSinhNhat2023>("MenuEventSinhNhat2023");
  registry.Add<game::earlier::MenuEventNoel>("MenuEventNoel");
  registry.Add<game::earlier::Event7VienNgocRong>("Event7VienNgocRong");
}

}  // namespace game::events::earlier
