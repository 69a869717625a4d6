#pragma once
// The wheel pointer of the dragon-ball screen's claw machine. A successful
// draw starts it (quay, nameQua); it turns clockwise, speeding up for 1.5 s
// and then slowing to just under 100 degrees a second, lights every prize
// slot (an object under "AllMay") its trigger touches and stops on the slot
// "item" + nameQua at the first touch from 1.5 s on, which starts the
// screen's reward reveal. The speed changes by a fixed step per frame, so
// the feel follows the frame rate.
//
// The pointer's object carries a kinematic body and a trigger collider;
// turning `tf` (the object itself or its parent) sweeps the trigger over the
// slots' triggers.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

class KimQuay : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<KimQuay>& r);

  // The pointer; set when it starts.
  static inline engine::Ref<KimQuay> ins;

  bool quay = false;
  engine::Ref<engine::SceneObject> tf;
  float time = 0;
  float speed = 200;
  std::string nameQua;
  // Slot pictures: unlit, lit.
  engine::SpritePtr mayTrang, MayVang;

  // Speed steps and times (per frame, not per second).
  static constexpr float kStartSpeed = 200;
  static constexpr float kSpeedUp = 2;
  static constexpr float kSlowDown = 1;
  static constexpr float kSlowestSpeed = 100;
  static constexpr float kSpeedUpSeconds = 1.5f;
  // A spin that has not met its prize slot by then stops where it is.
  static constexpr float kGiveUpSeconds = 10;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Start() override { ins = this; }
  void Update() override;

 private:
  // Idle again, and the screen's reveal started on this object.
  void Stop();
};

}  // namespace game
