#include "game/events/y2024/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/events/y2024/MenuRaKhoi.h"
#include "game/shell/ScreenOps.h"

namespace game::events::y2024 {

void Register(engine::Registry& registry) {
  registry.Add<MenuEventHalloween2024>("MenuEventHalloween2024");
  registry.Add<MenuRaKhoi>("MenuRaKhoi");
  RegisterScreen<MenuEventHalloween2024>("MenuEventHalloween2024");
  RegisterScreen<MenuRaKhoi>("MenuRaKhoi");
}

}  // namespace game::events::y2024
