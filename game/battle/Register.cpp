#include "game/battle/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/island/PalvenorManager.h"

namespace game::battle {

void Register(engine::Registry& registry) {
  registry.Add<DragonPVEController>("DragonPVEController");
  registry.Add<PVEManager>("PVEManager");
  PalvenorManager::hooks.SetScaleDragon = PVEManager::SetScaleDragon;
}

}  // namespace game::battle
