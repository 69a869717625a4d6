#pragma once
// Tweens: move, scale, rotate and fade objects, or drive a value, over time.
//
//   engine::Tween::Move(obj, {2, 0, 0}, 0.5f).SetEase(engine::Ease::OutBack);
//   engine::Tween::MoveLocal(icon, {0, 40, 0}, 0.3f).SetDelay(0.2f).OnComplete([=] {...});
//   engine::Tween::Scale(btn, {1.2f, 1.2f, 1}, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
//   engine::Tween::Rotate(spinner, {0, 0, -360}, 1).SetLoops(-1);
//   engine::Tween::Fade(image, 0, 0.4f);                      // a component's colour alpha
//   engine::Tween::Value(0.f, 100.f, 1, [=](float v) {...}).SetTarget(this);
//   engine::Tween::Kill(obj);                                // every tween of obj, no callbacks
//
// Timing: tweens advance once a frame in the frame loop's "tweens and
// animators" slot (after LateUpdate), by Time::deltaTime, so timeScale 0
// freezes them; SetUnscaledTime() uses the real frame time instead. A tween
// made during a frame first advances in that frame's slot. Start values are
// read when the delay has passed.
//
// Loops: SetLoops(n) plays n times in all (1, the default, plays once; -1
// forever). Restart jumps back to the start value each time; Yoyo plays
// forward, then backward, and so on. OnComplete runs once after the last
// play (never for -1); OnUpdate after every step that changed the value.
//
// Lifetime: a tween ends silently (no further callbacks) once its target is
// freed; a Value tween has no target unless SetTarget names one. Kill ends
// tweens without callbacks. A zero or negative duration completes at its
// first step.
//
// Fade works on any component whose type registered an alpha accessor
// (RegisterAlpha) or, failing that, has a reflected Color field "color".
// Fade(SceneObject*) fades every such component of that object.

#include <functional>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Component;
class SceneObject;
class Runtime;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  // ---- making tweens (an empty handle when the target is null)
  static Tween Move(SceneObject* target, Vec3 to, float duration);         // world position
  static Tween MoveLocal(SceneObject* target, Vec3 to, float duration);    // local position
  static Tween Scale(SceneObject* target, Vec3 to, float duration);        // local scale
  static Tween Rotate(SceneObject* target, Vec3 toEuler, float duration);  // local Euler degrees
  static Tween Fade(Component* target, float toAlpha, float duration);
  static Tween Fade(SceneObject* target, float toAlpha, float duration);
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
  static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);

  // ---- settings (no effect on an ended tween)
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUnscaledTime(bool unscaled = true);
  // Ends the tween silently when `target` is freed; also what Kill(target) matches.
  Tween& SetTarget(Object* target);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  int id() const { return id_; }
  bool IsActive() const;
  void Kill() const;

  // ---- by target or id
  // Ends every tween of `target` (for a SceneObject also those of its
  // components). Returns how many.
  static int Kill(const Object* target);
  static bool Kill(int id);
  static void KillAll();
  static bool IsTweening(const Object* target);
  static int ActiveCount();

  // ---- fade hooks
  template <class T>
  static void RegisterAlpha(std::function<float(const T&)> get,
                            std::function<void(T&, float)> set) {
    RegisterAlphaErased(
        typeid(T), [get](const Component& c) { return get(static_cast<const T&>(c)); },
        [set](Component& c, float a) { set(static_cast<T&>(c), a); });
  }

  // The frame loop's tween runner is added to the current Runtime on first
  // use; Install adds it up front.
  static void Install(Runtime& runtime);

  Tween() = default;

 private:
  explicit Tween(int id) : id_(id) {}
  static void RegisterAlphaErased(std::type_index type, std::function<float(const Component&)> get,
                                  std::function<void(Component&, float)> set);
  int id_ = 0;
};

}  // namespace engine
