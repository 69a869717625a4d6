#pragma once
// Rigidbody2D: puts its object (and the colliders on it and on children
// without a body of their own) under 2D physics.
//
//   auto* rb = obj->AddComponent<engine::Rigidbody2D>();
//   rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
//   rb->SetVelocity({1, 0});
//   rb->AddForce({0, 45});                                 // over one step
//   rb->AddForce({0, 2}, engine::ForceMode2D::Impulse);    // at once
//
// Dynamic bodies fall with gravity × gravityScale, collide and are pushed;
// kinematic bodies move only by their velocity (or MovePosition) and by their
// transform; static bodies do not move by themselves. After each step the
// body's position and rotation are written to its object; moving the object
// (or a parent) in code teleports the body before the next step.
//
// Units: world units, seconds, degrees (angular velocity in degrees per
// second), mass in the physics' mass units (1 by default, whatever the
// collider sizes). Values set while the component is not live are kept and
// applied when it comes alive.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
class World;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  static void Reflect(Reflector<Rigidbody2D>& r);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);  // values <= 0 read as a tiny positive mass
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated keeps its state but takes no part in
  // physics: no movement, no contacts, not found by queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Pose of the body in the world (the object's as of the last step or sync).
  Vec2 position() const;
  float rotation() const;  // degrees

  // Moves the body to `position` during the next step (sweeping through, so
  // contacts on the way are seen); the velocity is restored afterwards.
  void MovePosition(Vec2 position);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::World;
  physics_detail::BodyRec* rec_ = nullptr;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  // Kept while there is no body.
  Vec2 velocity_;
  float angularVelocity_ = 0;
};

}  // namespace engine
