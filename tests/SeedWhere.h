#pragma once
// The first seed of the engine's random stream that gives the draws a test
// needs: `draws` runs on a generator seeded with each candidate in turn, and
// seeding engine::Random with the seed returned replays those draws.
//
//   engine::Random::InitState(testsupport::SeedWhere([](engine::RandomGenerator& g) {
//     return g.Range(0, 100) < 10;  // a critical hit first
//   }));

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Random.h"

namespace testsupport {

inline std::uint32_t SeedWhere(const std::function<bool(engine::RandomGenerator&)>& draws) {
  for (std::uint32_t s = 1; s < 100000; ++s) {
    engine::RandomGenerator g(s);
    if (draws(g)) return s;
  }
  ADD_FAILURE() << "no seed gives the wanted draws";
  return 0;
}

}  // namespace testsupport
