#pragma once
// The moving pieces of the mid-autumn catch game (MiniGameTrungThu): the
// jumping dragon, the falling bombs and items, and the ghost of a missed
// dragon. They react to the names of what they touch: "tuong" (a ledge of
// the left wall), "imgThanhGo" (the plank) and "roi" (the floor trigger).
// The contact callbacks only forward to the reactions below, so a test can
// hand a piece its contacts without stepping physics.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Rigidbody2D;
class SceneObject;
}  // namespace engine

namespace game {

class RongNhayTrungThu : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<RongNhayTrungThu>& r);

  float speed = 3;
  engine::Ref<engine::Rigidbody2D> rigid;
  bool chay = true;
  engine::Ref<engine::SceneObject> vitrinhay;
  float nhaylen = 0, nhaysang = 0;

  void SetNhayLen(float v) { nhaylen = v; }
  void SetNhaySang(float v) { nhaysang = v; }
  engine::SceneObject* ViTriNhay() const { return vitrinhay.Get(); }
  void SetViTriNhay(engine::SceneObject* o) { vitrinhay = o; }
  // Destroys the dragon 5 s from now.
  void DestroyRongChay();

  // Reactions to contacts.
  void LeftWall();  // stopped touching a ledge: the jump
  void Caught();    // landed on the plank
  void Missed();    // reached the floor trigger
  bool caught() const { return caught_; }
  bool missed() const { return missed_; }

  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Contacts of one physics step may still arrive after the catch or the
  // miss: each counts once.
  bool caught_ = false, missed_ = false;
};

class Bom : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<Bom>& r);

  // Reactions to contacts.
  void OnPlank();
  void OnFloor();
  void Touch(const std::string& other);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Smoke();
  bool done_ = false;
};

class ConMa : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ConMa>& r);
  float time = 0;
  float maxtime = 3;

 protected:
  void Update() override;
};

}  // namespace game
