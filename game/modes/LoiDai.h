#pragma once
// The challenge-arena lobby: the fields and the clearing that the
// connection code uses. The lobby itself comes with the battle modes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class LoiDai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LoiDai>& r);

  // Objects of the main interface hidden while a full-screen lobby is open.
  std::vector<engine::Ref<engine::SceneObject>> objGiaoDienOff;
  // Template of the dragon shadow that marks a platform while its champion
  // lands (the world-boss lobby uses it too).
  engine::Ref<engine::SceneObject> BongRong;
  // The lobby was opened and not yet left: it may reopen while the island is
  // hidden (after a fight, and from the trial screen).
  bool load = false;
  // The shared panel of the main interface.
  engine::Ref<engine::SceneObject> GiaoDien;
  // The normal parent of GiaoDien: the object tagged "CanvasS", taken at
  // creation (null when the scene has none).
  engine::Ref<engine::SceneObject> CanvasS;

  // Removes the dragons and players shown on the arena platforms. Nothing is
  // shown on them until the lobby exists, so there is nothing to remove yet.
  void Clear();

 protected:
  void Awake() override;
};

}  // namespace game
