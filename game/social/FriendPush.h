#pragma once
// The push "Friend": the friend duel, the friend list, the gifts between
// friends and the online-arena invitations and room places. Registered in
// NetworkManager::Ops() as "Friend". Keys in this order:
//   "solochientuong"  the friend duel's set-up (with "skill" and the eight
//                     bonus icon keys); the champions land 4 s later
// then the first present of these, which ends the handling:
//   "Add"             the friend found by name ({"name", "idfb", "objectId"},
//                     or "" for none): a notice, and a row in the cached list
//   "Delete"          a friend's name: its row leaves the friend list
//   "Tangqua"         {"nameitem", "soluong", "idrong"}: the gift left the bag;
//                     the gift dialog goes (the notice overlay stays)
//   "XemQua"          one received friend gift: the gift box's view
//   "nhanqua"         the claimed friend gift (item and/or dragon): into the
//                     bag, the slot received
// otherwise, each when present:
//   "friendtangqua"   a friend has just sent a gift
//   "moidanhdautruong" an invitation into an online room (own island only)
//   "RoomDauTruong"   the room's two places (ends the handling)
//   "ThoatRoom"       the place left, 0 or 1
// A value that does not read, or a missing scene piece a step needs, ends
// the handling there (logged) and keeps what was applied before.

#include "game/net/EventJson.h"

namespace game::social {

void OnFriend(const PushEvent& e);

}  // namespace game::social
