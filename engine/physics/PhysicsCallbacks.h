#pragma once
// Contact callbacks of 2D physics. A component that wants them derives from
// PhysicsCallbacks2D besides Component and overrides what it needs:
//
//   class Fence : public engine::Component, public engine::PhysicsCallbacks2D {
//     void OnTriggerEnter2D(engine::Collider2D* other) override {
//       if (other->name() == "vitritrai") ...
//     }
//   };
//
// Who is told: every component (enabled or not) of the objects of both
// colliders of a contact, and of the object of a collider's rigidbody when
// that is another object (a collider on a child of the body's object).
// An object that is not active in the hierarchy when a callback is due is
// skipped.
//
// When: after the physics step that found the change, in the fixed step,
// never from inside the solver. A contact that ends because a collider or
// body goes away (disabled, removed, destroyed, its object hidden, its body
// made static or not simulated) sends its Exit at that moment, while the
// departing collider is still readable; the departing side itself is told
// only if its object stays active and is not being destroyed. Callbacks that
// such a change raises inside another callback are sent after it.
//
//   Trigger:   Enter on the first step two colliders overlap (at least one a
//              trigger, at least one on a dynamic or kinematic body), Stay on
//              every later step, Exit when they part.
//   Collision: Enter when two solid colliders start touching (at least one on
//              a dynamic body), Exit when they part.
//
// Within one change, the side whose collider was made first is told first.
// The trigger contacts that begin in one step are told by the trigger side
// (the older trigger when both are), older triggers first, and for one
// trigger, older other sides first.
// A callback that throws is logged; the others still run.

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// What a collision callback is told, from the receiving side.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other side's collider
  Collider2D* otherCollider = nullptr;    // the receiving side's collider
  Rigidbody2D* rigidbody = nullptr;       // body of `collider` (null: static)
  Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
  // The object of `collider`.
  SceneObject* sceneObject() const;
};

class PhysicsCallbacks2D {
 public:
  virtual ~PhysicsCallbacks2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

}  // namespace engine
