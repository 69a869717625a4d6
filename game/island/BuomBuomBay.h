#pragma once
// BuomBuomBay: an ornament (a butterfly of an effect template) that circles
// a centre at `rotationRadius` world units, `angularSpeed` radians a second.
// Each copy gets its own speed: a seeded draw in [-0.3, 0.3] is added when
// it starts. The angle stays within one turn and keeps its remainder when
// it wraps, so the path never jumps.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class BuomBuomBay : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BuomBuomBay>& r);

  engine::Ref<engine::SceneObject> rotationCenter;
  float rotationRadius = 2;
  float angularSpeed = 2;
  float angle = 0;
  float posX = 0, posY = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
