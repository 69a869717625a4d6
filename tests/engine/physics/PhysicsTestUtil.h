/*
 * Builds physics objects from a short description and records the contact callbacks they hear, so
 * a test can compare a run of events with one string. Make puts a Contacts component on its
 * object, and that component appends entries to a single shared journal while steps run. A test
 * advances the world with Steps, then reads and empties the journal with TakeJournal. Objects are
 * made while a PhysicsFixture is alive, because its constructor registers the physics and clears
 * old entries.
 */
#pragma once
// Shared pieces of the physics tests: a component that writes its contact
// callbacks to a journal, and builders for bodies and colliders.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace physicstest {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Entries are joined by single spaces in the order they were heard; an empty journal gives "".
// Clearing means the next call returns only what came since this one.
inline std::string TakeJournal() {
  std::string s;
  for (const auto& e : Journal()) s += (s.empty() ? "" : " ") + e;
  Journal().clear();
  return s;
}

// Writes "<object>:<Callback>:<other object>" (Stay only counted).
class Contacts : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  int stays = 0;
  // Both hooks are optional and run after the entry is written. onTrigger also runs for
  // TriggerStay, which writes no entry, so a hook meant for one event must check what.
  std::function<void(Contacts&, const char* what, Collider2D* other)> onTrigger;
  std::function<void(Contacts&, const char* what, const Collision2D&)> onCollision;

  void OnTriggerEnter2D(Collider2D* other) override { Trigger("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D* other) override {
    ++stays;
    if (onTrigger) onTrigger(*this, "TriggerStay", other);
  }
  void OnTriggerExit2D(Collider2D* other) override { Trigger("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override { Collision("CollisionEnter", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Collision("CollisionExit", c); }

 private:
  void Trigger(const char* what, Collider2D* other) {
    Journal().push_back(name() + ":" + what + ":" + other->name());
    if (onTrigger) onTrigger(*this, what, other);
  }
  void Collision(const char* what, const Collision2D& c) {
    Journal().push_back(name() + ":" + what + ":" + c.sceneObject()->name());
    if (onCollision) onCollision(*this, what, c);
  }
};

enum class Body { None, Dynamic, Kinematic, Static };

struct Spec {
  const char* name;
  Vec2 position;
  Vec2 size{1, 1};
  bool trigger = false;
  Body body = Body::None;
  float gravityScale = 1;
  SceneObject* parent = nullptr;
  bool circle = false;  // size.x is the radius
};

// An object with a collider (box or circle), an optional body and Contacts.
inline SceneObject* Make(const Spec& s) {
  SceneObject* o = SceneObject::Create(s.name, s.parent);
  o->SetPosition(Vec3(s.position.x, s.position.y, 0));
  o->AddComponent<Contacts>();
  if (s.body != Body::None) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    // Body::Static still adds a Rigidbody2D, whereas Body::None leaves the collider to a parent's
    // body or to none.
    rb->SetBodyType(s.body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                    : s.body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                : RigidbodyType2D::Static);
    rb->SetGravityScale(s.gravityScale);
  }
  Collider2D* c;
  if (s.circle) {
    auto* cc = o->AddComponent<CircleCollider2D>();
    // size.y is ignored for circles.
    cc->radius = s.size.x;
    c = cc;
  } else {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = s.size;
    c = b;
  }
  c->isTrigger = s.trigger;
  return o;
}

class PhysicsFixture {
 public:
  PhysicsFixture() {
    h.Register(engine::RegisterPhysics);
    // The journal is a static that outlives fixtures, so leftovers would show up in the next test.
    Journal().clear();
  }
  ~PhysicsFixture() { Journal().clear(); }
  // Frames of exactly one fixed step each.
  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) h.Step(0.02f);
  }
  engine::testing::Harness h;
};

}  // namespace physicstest
