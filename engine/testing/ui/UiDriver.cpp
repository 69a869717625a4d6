/*
 * Turns test gestures into input events followed by frames. PointerDown, PointerMove and PointerUp
 * only feed the input system, choosing mouse or finger 0; the public actions add a harness step,
 * and Click and DragTo are built from those. A path is resolved to a screen point by PointOf
 * before the frame that uses it.
 */
#include "engine/testing/ui/UiDriver.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

UiDriver::UiDriver(Harness& harness, Pointer pointer) : harness_(harness), pointer_(pointer) {
  ui_ = &UiSystem::Install(harness.runtime());
  input_ = InputSystem::current();
  // A raycaster set earlier is kept, so a test can supply its own before making the driver.
  if (!ui_->hasWorldRaycaster()) {
    ui_->SetWorldRaycaster([](Vec2 screen) { return Physics2D::RaycastScreenPoint(screen); });
  }
  EnsureEventSystem();
}

void UiDriver::EnsureEventSystem() {
  if (EventSystem::current()) return;
  SceneObject* o = SceneObject::Create("EventSystem");
  o->AddComponent<EventSystem>();
  DontDestroyOnLoad(o);
}

Vec2 UiDriver::WorldToScreen(Vec3 world) {
  Camera* cam = Camera::main();
  if (!cam) throw std::runtime_error("UiDriver: no main camera to place a world point");
  return cam->WorldToScreenPoint(world).xy();
}

Vec2 UiDriver::PointOf(const SceneObject* o) {
  if (!o) throw std::runtime_error("UiDriver: no object");
  if (RectTransform* rt = RectTransform::Of(o); rt && rt->canvas()) {
    if (UiSystem* ui = UiSystem::current()) ui->Layout();  // placement of this frame
    Rect r = rt->rect();
    Affine2 m;
    rt->LocalToScreen(m);
    // The centre is taken in local space and then mapped, so it also holds for scaled or rotated
    // rectangles: x 10 and w 40 give local x 30.
    return m.Apply({r.x + r.w / 2, r.y + r.h / 2});
  }
  return WorldToScreen(o->position());
}

Vec2 UiDriver::PointOf(std::string_view path) {
  SceneObject* o = SceneObject::FindActive(path);
  if (!o) throw std::runtime_error("UiDriver: no active object \"" + std::string(path) + "\"");
  return PointOf(o);
}

void UiDriver::PointerDown(Vec2 p) {
  if (pointer_ == Pointer::Touch) {
    input_->TouchBegin(0, p);
  } else {
    // The move comes first so the button goes down at p rather than at the mouse's previous
    // position.
    input_->MouseMove(p);
    input_->MouseButton(0, true);
  }
}

void UiDriver::PointerMove(Vec2 p) {
  if (pointer_ == Pointer::Touch) {
    input_->TouchMove(0, p);
  } else {
    input_->MouseMove(p);
  }
}

void UiDriver::PointerUp(Vec2 p) {
  if (pointer_ == Pointer::Touch) {
    input_->TouchEnd(0, p);
  } else {
    input_->MouseMove(p);
    input_->MouseButton(0, false);
  }
}

void UiDriver::Move(Vec2 p) {
  PointerMove(p);
  harness_.Step();
}

void UiDriver::Press(Vec2 p) {
  PointerDown(p);
  harness_.Step();
}

void UiDriver::Release(Vec2 p) {
  PointerUp(p);
  harness_.Step();
}

void UiDriver::Click(Vec2 p) {
  Press(p);
  Release(p);
}

void UiDriver::DragTo(Vec2 from, Vec2 to, int steps) {
  Press(from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // Dragging x from 0 to 100 in 5 steps moves to 20, 40, 60, 80 and 100; with the press and the
    // release that makes 7 frames.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + (to - from) * t);
  }
  Release(to);
}

void UiDriver::Drag(std::string_view path, Vec2 offset, int steps) {
  Vec2 from = PointOf(path);
  DragTo(from, from + offset, steps);
}

void UiDriver::Type(std::string_view utf8) {
  input_->Text(utf8);
  harness_.Step();
}

void UiDriver::Key(KeyCode key) {
  input_->Key(key, true);
  // A frame between press and release lets code that polls once per frame see the key held.
  harness_.Step();
  input_->Key(key, false);
  harness_.Step();
}

}  // namespace engine::testing
