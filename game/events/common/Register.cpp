#include "game/events/common/Register.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/MenuTrieuHoiHacLong.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"

namespace game::events::common {

void Register(engine::Registry& registry) {
  registry.Add<EventManager>("EventManager");
  registry.Add<MenuTrieuHoiRongVangBac>("MenuTrieuHoiRongVangBac");
  registry.Add<MenuTrieuHoiHacLong>("MenuTrieuHoiHacLong");
}

}  // namespace game::events::common
