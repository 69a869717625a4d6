/*
 * Advances animators and particle systems, either once per frame or in fixed steps. LateTick and
 * FixedStep apply opposite OnFixedClock tests, so an object on one clock is skipped by the other.
 * Components add themselves to the lists through Get, which creates the subsystem on first demand,
 * and leave through Find.
 */
#include "engine/render/RenderWorld.h"

#include <stdexcept>

#include "engine/core/FixedClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"

namespace engine {

RenderWorld* RenderWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Find<RenderWorld>() : nullptr;
}

RenderWorld& RenderWorld::Get() {
  Runtime* rt = Runtime::Current();
  if (!rt) throw std::logic_error("render components need a running engine Runtime");
  if (RenderWorld* w = rt->Find<RenderWorld>()) return *w;
  // After the default-order subsystems (tweens), so animators see this frame's tweens.
  return *static_cast<RenderWorld*>(rt->AddSubsystem(std::make_unique<RenderWorld>(), 100));
}

namespace {
// Catches per component, so one failure doesn't keep the rest from advancing. It also keeps a
// std::exception from unwinding through LiveList::Walk, which would leave walking_ set: later
// removals would then only leave holes, and no walk would compact them.
template <class F>
void Guarded(const char* what, const Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("exception in ") + what + " on \"" + c->name() + "\": " + e.what());
  }
}
}  // namespace

void RenderWorld::LateTick() {
  float dt = Time::deltaTime();
  animators_.Walk([dt](Animator* a) {
    if (OnFixedClock(a->sceneObject())) return;  // advanced in the fixed steps
    Guarded("Animator", a, [&] { a->Advance(dt); });
  });
  particles_.Walk([dt](ParticleSystem* p) {
    if (OnFixedClock(p->sceneObject())) return;  // advanced in the fixed steps
    Guarded("ParticleSystem", p, [&] { p->Simulate(dt); });
  });
}

void RenderWorld::FixedStep(float fixedDeltaTime) {
  animators_.Walk([fixedDeltaTime](Animator* a) {
    if (!OnFixedClock(a->sceneObject())) return;
    Guarded("Animator", a, [&] { a->Advance(fixedDeltaTime); });
  });
  particles_.Walk([fixedDeltaTime](ParticleSystem* p) {
    if (!OnFixedClock(p->sceneObject())) return;
    Guarded("ParticleSystem", p, [&] { p->Simulate(fixedDeltaTime); });
  });
}

}  // namespace engine
