#pragma once
// 2D colliders: a box or a circle on a scene object, in the object's local
// units (scaled, rotated and placed by its world transform).
//
//   auto* box = obj->AddComponent<engine::BoxCollider2D>();
//   box->size = {2, 1};  box->offset = {0, 0.5f};  box->isTrigger = true;
//   auto* c = obj->AddComponent<engine::CircleCollider2D>();  c->radius = 0.3f;
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or an
// ancestor; without one it is static and follows its object when the object
// moves. Field changes (size, radius, offset, isTrigger), transform changes
// and layer changes are picked up before the next physics step or query.
// Disabling the component, hiding its object or removing it takes it out of
// the simulation at once (see PhysicsCallbacks.h for the Exit callbacks).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class Rigidbody2D;

namespace physics_detail {
struct ColliderRec;
class World;
}  // namespace physics_detail

class Collider2D : public Component {
 public:
  static void Reflect(Reflector<Collider2D>& r);
  ~Collider2D() override;

  bool isTrigger = false;
  Vec2 offset;

  // The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the collider (false when it is not
  // in the simulation).
  bool OverlapPoint(Vec2 worldPoint) const;

  // Shape description in the collider's local units.
  struct Shape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vec2 size;         // box
    float radius = 0;  // circle
  };
  virtual Shape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::World;
  physics_detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(Reflector<BoxCollider2D>& r);
  Vec2 size{1, 1};
  Shape shape() const override { return {Shape::Kind::Box, size, 0}; }
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(Reflector<CircleCollider2D>& r);
  float radius = 0.5f;
  Shape shape() const override { return {Shape::Kind::Circle, {}, radius}; }
};

}  // namespace engine
