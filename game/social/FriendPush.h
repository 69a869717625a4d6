#pragma once
// The push "Friend" as far as the friend list and the gifts need it. The
// battle modes own this push (the friend duel and the arenas); until they
// bring their handler, Register puts this one into NetworkManager::Ops() as
// "Friend". The keys are tested in this order, the first present is
// applied:
//   "solochientuong"  the friend duel: not handled here (logged)
//   "Add"             the friend found by name ({"name", "idfb", "objectId"},
//                     or "" for none): a notice, and a row in the open list
//   "Delete"          a friend's name: its row leaves the friend list
//   "Tangqua"         {"nameitem", "soluong", "idrong"}: the gift left the bag;
//                     the gift dialog goes (the notice overlay stays)
//   "XemQua"          one received friend gift: the gift box's view
//   "nhanqua"         the claimed friend gift: into the bag, the slot received
//   "friendtangqua"   a friend has just sent a gift
// A value that does not read, or a missing scene piece a step needs, ends
// the handling there (logged) and keeps what was applied before.

#include "game/net/EventJson.h"

namespace game::social {

void OnFriend(const PushEvent& e);

}  // namespace game::social
