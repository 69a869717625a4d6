#pragma once
// The running game's shared objects, each null when absent (no game scene,
// a scene without that object, or the object already gone):
//
//   if (CrGame* game = shell::Game()) game->OnThongBaoNhanh(...);
//   if (Inventory* bag = shell::Bag()) bag->DoiRong(swap);
//   if (NetworkManager* road = shell::Net()) road->LevelNhaAp = 3;

#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game::shell {

// The game controller (CrGame).
inline CrGame* Game() { return CrGame::ins.Get(); }
// The bag window (Inventory).
inline Inventory* Bag() { return Inventory::ins.Get(); }
// The channel manager that carries the request road and the push channel.
inline NetworkManager* Net() { return NetworkManager::ins.Get(); }

}  // namespace game::shell
