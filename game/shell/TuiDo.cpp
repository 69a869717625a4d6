/*
 * Moves a bag token between its resting place and the pointer. Drag and EndDrag flip the drag
 * flag; Update reads it each frame and either pins the token to vitridau or eases it toward
 * target. EndDrag uses the last target for the dropped copy but the token's own position, which
 * may lag behind, for the box test.
 */
#include "game/shell/TuiDo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

void TuiDo::Reflect(engine::Reflector<TuiDo>& r) {
  r.Field("ShipSpeed", &TuiDo::ShipSpeed)
      .Field("drag", &TuiDo::drag)
      .Field("dragonao", &TuiDo::dragonao)
      .Field("vitridau", &TuiDo::vitridau)
      .Method("Drag", &TuiDo::Drag)
      .Method("EndDrag", &TuiDo::EndDrag);
}

void TuiDo::Start() {
  const Vec3 p = sceneObject()->position();
  // Gives EndDrag a usable drop point even if no camera or input has set target yet.
  target = {p.x, p.y, 0};
  if (SceneObject* cam = SceneObject::FindActive("Main Camera"))
    Camera = cam->GetComponent<engine::Camera>();
}

void TuiDo::Update() {
  SceneObject* self = sceneObject();
  if (!drag) {
    if (SceneObject* rest = vitridau.Get())
      self->SetPosition({rest->position().x, rest->position().y, 0});
    return;
  }
  engine::InputSystem* input = engine::InputSystem::current();
  if (engine::Camera* cam = Camera.Get(); cam != nullptr && input != nullptr) {
    const engine::Vec2 screen = input->mousePosition();
    const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    target = {world.x + 0.7f, world.y, 0};
  }
  const Vec3 p = self->position();
  const Vec3 gap = target - p;
  const float distance = gap.magnitude();
  // Keeps the division by distance below away from zero.
  if (distance <= 0.00001f) return;
  // The step shrinks with the gap: at speed 8 and a frame of 1/60 s it is 8/60, about 13% of the
  // gap. At 0.125 s or longer it would reach or pass the target, so the token lands exactly on it.
  const float step = ShipSpeed * engine::Time::deltaTime() * distance;
  self->SetPosition(step >= distance ? target : p + gap * (step / distance));
}

void TuiDo::Drag() {
  drag = true;
  if (SceneObject* box = SceneObject::FindActive("ImageOdo")) sceneObject()->SetParent(box, true);
}

void TuiDo::EndDrag() {
  drag = false;
  if (SceneObject* mau = dragonao.Get()) {
    if (SceneObject* copy = engine::Instantiate(mau, Vec3{target.x, target.y, 0}))
      copy->SetActive(true);
  } else {
    debug::LogWarning("TuiDo: nothing to drop (dragonao)");
  }
  SceneObject* self = sceneObject();
  if (TrongVung(self->position())) return;
  if (SceneObject* slot = SceneObject::FindActive("Otui (0)")) {
    self->SetPosition(slot->position());
    self->SetParent(slot, true);
  }
}

}  // namespace game
