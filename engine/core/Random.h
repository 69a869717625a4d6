#pragma once
// The engine's one seedable random generator (xoshiro128**), reached through
// the running Runtime:
//
//   Random::InitState(42);
//   Random::Range(0, 10)       int in [0, 10)   (Range(a, a) == a; for a > b: (b, a])
//   Random::Range(0.f, 1.f)    float in [0, 1], both ends possible
//   Random::value()            float in [0, 1]
//   Random::insideUnitCircle()
//
// RandomGenerator is the generator itself, for code that wants its own.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Vec2 insideUnitCircle();
};

}  // namespace engine
