#pragma once
// TuiDo: a bag token placed on a screen of the scene. Dragged, it eases
// toward a point just right of the pointer (each frame it covers
// ShipSpeed × frame time of the gap); let go, it drops a copy of dragonao
// there and stays where it is inside the drop box (-5 < x < 5.05,
// -1.9 < y < 2.3), else goes back into the bag slot "Otui (0)". Not
// dragged, it rests on vitridau.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class TuiDo : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TuiDo>& r);

  float ShipSpeed = 8;
  bool drag = false;
  engine::Vec3 target{};
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::SceneObject> dragonao;  // what a drop leaves
  engine::Ref<engine::SceneObject> vitridau;  // the resting place

  // The drop box the token may stay in.
  static bool TrongVung(engine::Vec3 p) {
    return p.x > -5 && p.x < 5.05f && p.y > -1.9f && p.y < 2.3f;
  }

  void Drag();
  void EndDrag();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
