#pragma once
// ZoomCamera: the camera zoom of the game scene, on the main camera object.
// Two fingers or the mouse wheel set the wanted size `targetOrtho` within
// [zoomOutMin, zoomOutMax]; the main camera's orthographic size eases
// towards it once a frame, after the other components' frame work. The
// scene places it disabled; the login enables it once the player has a
// name, and screens that take over the scene switch it off and on again.
// Enabling it puts the camera at `luu` and lets it ease back to the zoom
// the player had.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ZoomCamera : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ZoomCamera>& r);

  float luu = 5;           // camera size set when enabled
  bool duoczoom = true;    // zoom allowed; false also stops a running ease
  float zoomOutMin = 3.7f; // closest view
  float zoomOutMax = 5;    // farthest view
  float zoomSpeed = 4;     // wheel step factor and easing rate
  float targetOrtho = 5;   // wanted size

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
