#pragma once
// Night on the game shell's day-and-night clock (CrGame::NgayDem "Dem"),
// read at the moment of a blow. Without the shell it is day.

#include "game/shell/CrGame.h"

namespace game {

inline bool LaBanDem() {
  const CrGame* game = CrGame::ins.Get();
  return game && game->NgayDem == "Dem";
}

}  // namespace game
