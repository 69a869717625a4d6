/*
 * Spins the pointer frame by frame while quay is set, and lets trigger contacts light the slots
 * and end the spin. Update only turns and times the pointer, while OnTriggerEnter2D decides when
 * the prize is met. A met prize and a timeout both end in Stop, so the reward reveal is started
 * either way.
 */
#include "game/events/y2023/KimQuay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/net/debug.h"

namespace game {

namespace {

// A prize slot: an object under "AllMay".
engine::SceneObject* Slot(engine::Collider2D* other) {
  engine::SceneObject* o = other != nullptr ? other->sceneObject() : nullptr;
  engine::SceneObject* parent = o != nullptr ? o->parent() : nullptr;
  return parent != nullptr && parent->name() == "AllMay" ? o : nullptr;
}

void Light(engine::SceneObject* slot, const engine::SpritePtr& sprite) {
  auto* image = slot->GetComponent<engine::Image>();
  if (image == nullptr) return;
  image->sprite = sprite;
  image->SetNativeSize();
}

}  // namespace

void KimQuay::Reflect(engine::Reflector<KimQuay>& r) {
  r.Field("tf", &KimQuay::tf).Field("mayTrang", &KimQuay::mayTrang).Field("MayVang", &KimQuay::MayVang);
}

void KimQuay::Update() {
  if (!quay) return;
  const float dt = engine::Time::deltaTime();
  time += dt;
  if (time >= kGiveUpSeconds) {
    debug::LogWarning("KimQuay: no slot \"item" + nameQua + "\" met in " + std::to_string(int(kGiveUpSeconds)) +
                      " s; the pointer stops where it is");
    Stop();
    return;
  }
  if (engine::SceneObject* turning = tf.Get()) {
    engine::Vec3 angles = turning->localEulerAngles();
    angles.z -= dt * speed;
    turning->SetLocalEulerAngles(angles);
  }
  // At 60 frames a second the first 1.5 s are about 90 frames, which lift speed from 200 to about
  // 380. It then loses 1 a frame and rests at 99, since the last step is taken at exactly 100.
  if (time <= kSpeedUpSeconds) {
    speed += kSpeedUp;
  } else if (speed >= kSlowestSpeed) {
    speed -= kSlowDown;
  }
}

void KimQuay::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* slot = Slot(other);
  if (slot == nullptr || !quay) return;
  Light(slot, MayVang);
  // A prize slot touched too early is only lit; the pointer must leave it and enter it again on a
  // later turn.
  if (slot->name() == "item" + nameQua && time >= kSpeedUpSeconds) Stop();
}

// This does not check quay, so a slot left after the spin has ended still goes dark.
void KimQuay::OnTriggerExit2D(engine::Collider2D* other) {
  if (engine::SceneObject* slot = Slot(other)) Light(slot, mayTrang);
}

void KimQuay::Stop() {
  quay = false;
  time = 0;
  speed = kStartSpeed;
  if (Event7VienNgocRong2023* screen = Event7VienNgocRong2023::inss.Get()) {
    screen->DelayHienQua();
  } else {
    debug::LogWarning("KimQuay: no dragon-ball screen to reveal the prizes on");
  }
}

}  // namespace game
