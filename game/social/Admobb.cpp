#include "game/social/Admobb.h"

#include "game/net/debug.h"

namespace game {

void Admobb::RequestRewardedVideo() {
  debug::Log("Admobb: no advertising service on this platform; nothing shown");
}

}  // namespace game
