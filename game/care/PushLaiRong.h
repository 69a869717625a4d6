#pragma once
// The two breeding pushes, registered as NetworkManager's operations
// "GetitemLai" ("itemlairong") and "OnlaiThanhcong" ("laithanhcong").
//
// "itemlairong": each present key of "itemlai" (candidates of the breeding
// screen), "quai" (monsters of the battle stage, one a second from 2 s on),
// "rongchinhchien" and "editdoihinh" (the line-up, through hooksDoiHinh)
// is handled, in that order.
// "laithanhcong": "banrong" alone; else "additem" alone; else "chucphuc"
// when present and then the first present of "dotrangtri", "cattrangtri",
// "addslottui", "nangcapdaothanhcong".
//
// Every key's value is read and checked whole before any of its steps
// runs: a value that breaks its layout is logged and applies nothing, and
// the other keys of the push go on. Without a cached breeding screen the
// newborn and the blessing still apply their bag steps (the newborn enters
// the bag, the cost and the Huyền Tinh leave it, the bag's star text
// rises) and skip the screen's, with a warning. The timed steps (monster
// spawning, the end of the blessing, the island upgrade effect) run on
// NetworkManager.

#include <functional>

#include "game/net/EventJson.h"

namespace game {

class NetworkManager;

namespace care {

// Seconds before the first monster, and between two monsters.
inline constexpr float kQuaiDau = 2.0f;
inline constexpr float kQuaiCach = 1.0f;
// Seconds of the blessing effect.
inline constexpr float kChucPhuc = 5.6f;
// Seconds of the island upgrade effect.
inline constexpr float kNangCapDao = 1.5f;

// The line-up keys of "itemlairong"; empty until the line-up screen sets them.
struct HooksDoiHinh {
  std::function<void(const PushEvent&)> rongchinhchien, editdoihinh;
};
HooksDoiHinh& hooksDoiHinh();

void GetitemLai(const PushEvent& e);
void OnlaiThanhcong(const PushEvent& e);

}  // namespace care
}  // namespace game
