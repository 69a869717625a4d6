#include "game/net/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/net/GamIns.h"

namespace game::net {

void Register(engine::Registry& registry) {
  registry.Add<GamIns>("GamIns");
}

}  // namespace game::net
