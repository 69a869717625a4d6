#include "game/events/common/Register.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventOpener.h"

namespace game::events::common {

void Register(engine::Registry& registry) {
  registry.Add<EventManager>("EventManager");
  registry.Add<PanelSuKien>("PanelSuKien");
}

}  // namespace game::events::common
