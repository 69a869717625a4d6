#pragma once
// Headless test harness: one Runtime with a manual wall clock and a seeded
// random generator, stepped by hand. Make one per test (a fixture member);
// its destructor tears the runtime and every object down.
//
//   engine::testing::Harness h;                 // or Harness h({.seed = 7});
//   h.Register(game::Register);                 // component types by name
//   auto* o = engine::SceneObject::Create("x");
//   h.Step();                                   // one frame of 1/60 s
//   h.StepFrames(10);  h.StepSeconds(2.5);       // the clock advances with the frames
//   h.clock().Set(...);                          // jump the wall clock
//   h.LoadScene("Login");                        // load and run the frame that shows it
//
// Pointer helpers (press, drag, click by object path) live beside this file
// in their own header once the input module exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {
class Registry;
}

namespace engine::testing {

struct HarnessOptions {
  uint32_t seed = 12345;
  // 2024-06-15 10:00:00 at UTC+7.
  int64_t startUnixMillis = 1718420400000;
  int utcOffsetMinutes = 7 * 60;
  float frameTime = 1.0f / 60.0f;  // default step
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Runtime& runtime() { return *runtime_; }
  Registry& registry();
  ManualClock& clock() { return *clock_; }

  void Register(const std::function<void(Registry&)>& registerFn);

  // One frame of `dt` seconds (default: options' frameTime); the wall clock
  // advances by the same amount.
  void Step(float dt = -1);
  void StepFrames(int frames, float dt = -1);
  // Frames of `dt` until exactly `seconds` have passed (the last one shorter).
  void StepSeconds(double seconds, float dt = -1);
  // Asks for the scene and runs one frame, at whose end it is built.
  void LoadScene(const std::string& name);

 private:
  HarnessOptions options_;
  ManualClock* clock_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
