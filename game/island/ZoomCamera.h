#pragma once
// ZoomCamera: the camera zoom of the game scene, on the main camera object.
// The login enables it once the player has a name; pinch and wheel zoom
// come with the islands. The scene places it disabled.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ZoomCamera : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ZoomCamera>& r) {}
};

}  // namespace game
