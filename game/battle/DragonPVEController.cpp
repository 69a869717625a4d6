#include "game/battle/DragonPVEController.h"

namespace game {

void DragonPVEController::LamChamABS(const dataLamCham&) {}

}  // namespace game
