/*
 * Moves the manual clock before each runtime tick, so the frame already sees the new time.
 * Ownership of the clock goes into the runtime's options, and the harness keeps a plain pointer to
 * it for stepping.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Scene.h"
#include "engine/data/reflection/Reflect.h"

namespace engine::testing {

Harness::Harness(HarnessOptions options) : options_(options) {
  auto clock = std::make_unique<ManualClock>(options.startUnixMillis, options.utcOffsetMinutes);
  clock_ = clock.get();
  RuntimeOptions ro;
  ro.clock = std::move(clock);
  ro.seed = options.seed;
  runtime_ = std::make_unique<Runtime>(std::move(ro));
}

Harness::~Harness() { runtime_.reset(); }

Registry& Harness::registry() { return runtime_->registry(); }

void Harness::Register(const std::function<void(Registry&)>& registerFn) { registerFn(registry()); }

void Harness::Step(float dt) {
  if (dt < 0) dt = options_.frameTime;
  clock_->Advance(dt);
  runtime_->Tick(dt);
}

void Harness::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Harness::StepSeconds(double seconds, float dt) {
  if (dt <= 0) dt = options_.frameTime;
  double left = seconds;
  // With seconds 2.5 and dt 1, two full steps leave 0.5 for the shorter last one; the small factor
  // keeps rounding from splitting off a tiny extra frame.
  while (left > dt * 1.000001) {
    Step(dt);
    left -= dt;
  }
  if (left > 1e-9) Step(static_cast<float>(left));
}

void Harness::LoadScene(const std::string& name) {
  SceneManager::LoadScene(name);
  Step();
}

}  // namespace engine::testing
