/*
 * Supplies the engine's random numbers from a 128-bit state that each draw advances. Seeding
 * expands 32 bits into the four state words, and the integer, float and circle functions are all
 * built on NextU32. The static functions forward to the generator Global picks, so they share one
 * sequence and any extra draw shifts the results that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomGenerator& Global() {
  // Keeps its own state: a seed set or numbers drawn before a Runtime exists do not affect the
  // Runtime's generator.
  static RandomGenerator fallback;  // before a Runtime exists
  Runtime* rt = Runtime::Current();
  return rt ? rt->random() : fallback;
}
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
  uint64_t x = seed;
  // x advances with every call, so the four words differ even for seed 0. An all-zero state would
  // yield zeros forever.
  for (auto& s : s_) s = SplitMix(x);
}

uint32_t RandomGenerator::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  // Unbiased: reject the top partial bucket.
  auto span = [this](uint32_t n) {
    // For n = 10 the limit is 4294967290, so the six highest draws are retried and every remainder
    // is equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    uint32_t r;
    do r = NextU32();
    while (r >= limit);
    return r % n;
  };
  if (minInclusive < maxExclusive) {
    // The subtraction is done in 64 bits because a span such as INT_MIN to INT_MAX overflows int.
    uint32_t n = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(span(n)));
  }
  // Counts down from the first bound: Range(5, 2) has n = 3 and gives 5, 4 or 3.
  uint32_t n = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
  return static_cast<int>(minInclusive - static_cast<int64_t>(span(n)));
}

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(uint32_t seed) { Global().Seed(seed); }
int Random::Range(int a, int b) { return Global().Range(a, b); }
float Random::Range(float a, float b) { return Global().Range(a, b); }
float Random::value() { return Global().Value(); }
Vec2 Random::insideUnitCircle() {
  RandomGenerator& g = Global();
  float angle = g.Value() * 2.0f * Mathf::PI;
  // Area grows with the square of the radius, so without the root points would crowd the centre. A
  // draw of 0.25 gives radius 0.5, which encloses a quarter of the disc.
  float r = std::sqrt(g.Value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace engine
