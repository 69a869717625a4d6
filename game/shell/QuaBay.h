#pragma once
// A reward icon's flight to its counter or button of the top bar. Screens
// put it on the icon (often disabled), set `vitribay` and enable it, or
// show the icon, when the icon should fly.
//
// At every activation the icon is kept within 4 units of the camera's x,
// shrinks by 1.5 over 0.7 s and then flies straight at 12 units per second
// to its target, where it disappears: gold ("TienVang") with the coin
// sound "nhatvang", any other target with a pulse of a copy of the target
// put on the top pop-up layer (the top bar may lie under an open menu).
// Flights to one target within 0.4 s share one copy (CrGame::allHienQuaBay).
// The copy and the pulse run on the controller, so they outlive the icon.
// When the target goes away during the flight the icon goes at once,
// silently. Without a target at all (none set and no top bar) the icon
// stays where it is and the refusal is logged.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

// A copy of `original` (a top-bar counter or button) moved onto the pop-up
// layer keeps the original's size: anchors that stretched it inside its box
// would stretch it over the whole layer.
void KeepSizeOnLayer(engine::SceneObject* copy, const engine::SceneObject* original);

class QuaBay : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaBay>& r);

  static constexpr float kSpeed = 12.0f;        // units per second
  static constexpr float kArrival = 0.1f;       // x and y distance that counts as arrived
  static constexpr float kCameraReach = 4.0f;   // start x kept within this of the camera's x
  static constexpr float kShrink = 1.5f;
  static constexpr float kShrinkTime = 0.7f;
  static constexpr float kCopyDelay = 0.1f;     // after activation
  static constexpr float kCopyHold = 0.3f;      // the name stays shared this much longer
  static constexpr float kPulse = 1.2f;
  static constexpr float kPulseTime = 0.3f;
  static constexpr float kCopyAfterArrival = 0.6f;

  // The target; empty when started: the top bar's first child.
  engine::Ref<engine::SceneObject> vitribay;
  // The copy of the target made for the arrival pulse; empty until made.
  engine::Ref<engine::SceneObject> add;
  // Name of the target whose copy this flight prepares.
  std::string namevitribay;

 protected:
  void OnEnable() override;
  void Update() override;
  // An icon taken away before it arrives takes its copy with it.
  void OnDestroy() override;

 private:
  void Arrive();
  void End();

  // A target was there when this flight began.
  bool flying_ = false;
};

}  // namespace game
