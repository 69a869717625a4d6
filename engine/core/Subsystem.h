#pragma once
// Subsystem: how other engine modules (input, physics, tweens, animators,
// rendering, audio) join the frame loop without touching the core.
//
//   class Tweens : public engine::Subsystem {
//     void LateTick() override { ...advance by Time::deltaTime()... }
//   };
//   runtime.Emplace<Tweens>();          // or AddSubsystem(std::make_unique<...>())
//   runtime.Find<Tweens>();
//
// Order of a frame (Runtime::Tick):
//   1. main-thread queue drained (network completions, pushed events)
//   2. PreUpdate()          input and pointer events
//   3. fixed steps: FixedUpdate of components, then FixedStep(dt) (physics),
//      then routines waiting on WaitFixed
//   4. Update of components
//   5. routines, named invokes, delayed Destroy timers
//   6. LateUpdate of components
//   7. LateTick()           tweens, animators
//   8. deferred destruction, then a requested scene load
//   9. Draw()               rendering
// Subsystems run in the order of `order` (lower first), then of addition.

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void PreUpdate() {}
  virtual void FixedStep(float fixedDeltaTime) {}
  virtual void LateTick() {}
  virtual void Draw() {}
  // Before the Runtime destroys the scenes (objects are still alive).
  virtual void Shutdown() {}
};

}  // namespace engine
