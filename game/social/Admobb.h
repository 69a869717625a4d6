#pragma once
// Rewarded advertisements. The game has no advertising service on this
// platform: a request is logged and nothing is shown, so no reward is given.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class Admobb : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Admobb>& r) {
    r.Method("RequestRewardedVideo", &Admobb::RequestRewardedVideo);
  }

  void RequestRewardedVideo();
};

}  // namespace game
