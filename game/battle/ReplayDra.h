#pragma once
// ReplayDra: the replay driver of a played-back unit. The unit's fighter
// stays switched off; once the spawn animation has ended the driver applies
// the fighter's recorded step entries (ReplayData::NodeDataPosition under
// the unit's name), one per physics step, up to speedReplay per step at
// higher speeds: position, animation state, HP fill, skill objects, text
// effects, slows, blows against the tower and the sheep spell. The last
// entry gives the victory pose and stops the driver.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class DragonPVEController;

class ReplayDra : public engine::Component {
 public:
  // SpawmComplete is not reflected: the unit's animation receiver forwards
  // the event, so that it arrives once.
  static void Reflect(engine::Reflector<ReplayDra>& r) {}

  // Entries are applied; set at the end of the spawn animation, cleared
  // after the last entry.
  bool replay = false;
  // The animation speed parameters follow speedReplay at each entry (off
  // while a recorded slow lasts).
  bool setFloatAnim = true;
  // The entry to apply in this physics step.
  int countMove = 0;
  engine::Ref<DragonPVEController> dragonPVEController;
  // Run at the start of every physics step, in the order added.
  std::vector<std::function<void()>> ActionUpdate;
  // The playback position: 0.2 per applied entry; starts at the battle
  // clock at set-up minus the recorded spawn time.
  float FrameTrieuHoi = 0;

  void SpawmComplete() { replay = true; }
  // Applies entry i of the fighter's list (a missing key skips its step).
  void SetData(int i);
  // Waits time / speedReplay seconds, then lets the animation speeds follow
  // the replay speed again.
  engine::Routine IeSetFloatLamCham(float time);
  void done() {}
  void ParseData() {}

 protected:
  void FixedUpdate() override;

 private:
  // The fighter's step list, looked up once.
  RequestJson& DuLieu();
  RequestJson duLieu_;
  bool coDuLieu_ = false;
};

}  // namespace game
