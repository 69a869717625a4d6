#pragma once
// The running game's shared objects, each null when absent (no game scene,
// a scene without that object, or the object already gone):
//
//   if (CrGame* game = shell::Game()) game->OnThongBaoNhanh(...);
//   if (Inventory* bag = shell::Bag()) bag->DoiRong(swap);
//   if (NetworkManager* road = shell::Net()) road->LevelNhaAp = 3;
//
// Push handlers take them with Need...: a push that finds one absent is
// refused (PushDataError "no ...", logged by the handler's runner).

#include "game/net/EventJson.h"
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

inline CrGame& NeedGame() {
  if (CrGame* game = Game()) return *game;
  throw PushDataError("no game screen");
}
inline Inventory& NeedBag() {
  if (Inventory* bag = Bag()) return *bag;
  throw PushDataError("no bag");
}
inline NetworkManager& NeedNet() {
  if (NetworkManager* net = Net()) return *net;
  throw PushDataError("no channel manager");
}

}  // namespace game::shell
