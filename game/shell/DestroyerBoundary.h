#pragma once
// DestroyerBoundary: the edge of a play area. An object whose collider
// enters its trigger collider goes back at once to the object pool that
// made it; one that no pool made is destroyed (logged), as a pool does with
// objects that are not its own.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class DestroyerBoundary : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<DestroyerBoundary>& r) {}

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
