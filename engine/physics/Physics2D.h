#pragma once
// Physics2D: the 2D physics world of the running Runtime (made on first use;
// it steps in the runtime's fixed step, 0.02 s of game time, so timeScale 0
// freezes it), its settings and its queries.
//
//   engine::RegisterPhysics(registry);      // Rigidbody2D, BoxCollider2D, CircleCollider2D
//   Physics2D::SetGravity({0, -9.81f});
//   Physics2D::IgnoreLayerCollision(8, 9);  // layers 8 and 9 never touch
//   if (Collider2D* c = Physics2D::OverlapPoint(p)) ...
//   RaycastHit2D hit = Physics2D::Raycast(origin, Vec2::down(), 5);
//   std::vector<SceneObject*> hits = Physics2D::RaycastScreenPoint(pointer);
//
// Layer masks have bit (1 << layer) set for each layer they include. Queries
// see triggers too, and see transform changes made since the last step.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Collider2D;
class Registry;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast length

  explicit operator bool() const { return collider != nullptr; }
  SceneObject* sceneObject() const;
  Rigidbody2D* rigidbody() const;
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);

  // The 32 × 32 layer matrix: colliders on two ignored layers neither touch
  // nor trigger. Layers outside 0..31 are never ignored.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   int layerMask = kAllLayers);
  // The nearest collider along the ray. A ray that starts inside a collider
  // hits it at distance 0 with the normal against the ray.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                              int layerMask = kAllLayers);

  // The objects whose colliders lie under a screen point (pixels from the
  // bottom-left corner), topmost first, one entry per object: the event
  // system's raycaster for world objects. Uses `camera` or Camera::main();
  // none: empty.
  static std::vector<SceneObject*> RaycastScreenPoint(Vec2 screenPoint,
                                                      const Camera* camera = nullptr);

  // Orders colliders under a point for RaycastScreenPoint: true when `a` is
  // drawn above `b`. The default puts the nearer world z first (the camera
  // looks towards +z), then the collider made later. Renderers set one that
  // follows their sorting.
  using PickOrder = std::function<bool(const Collider2D& a, const Collider2D& b)>;
  static void SetPickOrder(PickOrder order);

  // Applies transform and field changes to the world now (queries and steps
  // do this themselves).
  static void SyncTransforms();
};

namespace physics_detail {
// For benchmarks and the equivalence test: off, every sync looks each
// collider's body and shape up again and every callback searches its object's
// components (the results are the same, only slower). On by default.
void SetCaching(bool on);
}  // namespace physics_detail

// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D.
void RegisterPhysics(Registry& registry);

}  // namespace engine
