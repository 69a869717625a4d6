#pragma once
// Frame time of the running Runtime (all zero when none is running).
//
//   Time::deltaTime()          scaled seconds of this frame (fixedDeltaTime
//                              inside FixedUpdate); capped at maximumDeltaTime
//   Time::unscaledDeltaTime()  real seconds of this frame
//   Time::time()               scaled seconds since start (fixed time inside FixedUpdate)
//   Time::unscaledTime(), Time::realtimeSinceStartup()
//   Time::timeScale() / SetTimeScale(s)   0 freezes game-time waits, tweens,
//                              animators and fixed steps; network deliveries go on
//   Time::fixedDeltaTime()     0.02 s
//   Time::frameCount()         frames begun since start

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static double fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values read as 0
  static float fixedDeltaTime();
  static float maximumDeltaTime();
  static int64_t frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
