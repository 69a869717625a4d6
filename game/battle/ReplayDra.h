#pragma once
// ReplayDra: the replay driver of a played-back unit. It holds the unit's
// switched-off fighter and the moment of its spawn in the record, and runs
// its per-step actions; playing the recorded states, HP and effects comes
// with the replay playback.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class DragonPVEController;

class ReplayDra : public engine::Component {
 public:
  // SpawmComplete is not reflected: the unit's animation receiver forwards
  // the event, so that it arrives once.
  static void Reflect(engine::Reflector<ReplayDra>& r) {}
  engine::Ref<DragonPVEController> dragonPVEController;
  // The battle clock at set-up minus the recorded spawn time.
  float FrameTrieuHoi = 0;
  // Run every physics step, in the order added.
  std::vector<std::function<void()>> ActionUpdate;
  // The spawn animation has ended: the record plays from here.
  bool dangchay = false;

  void SpawmComplete() { dangchay = true; }

 protected:
  void FixedUpdate() override {
    for (size_t i = 0; i < ActionUpdate.size(); ++i) {
      auto a = ActionUpdate[i];
      if (a) a();
    }
  }
};

}  // namespace game
