// Battle stepping: the seeded battle of the standard fixture kinds (30
// walkers and fliers a side firing projectiles, both towers, the HUD, the
// highest graphics quality), headless at 90 frames per second of game time
// from the countdown until a tower falls or 180 s of battle have passed.
// One iteration is one battle; the set-up and the countdown are not timed.
//
// Counters: ms_per_sim_s (wall time per simulated second), frame_median_us,
// frame_p99_us, physics_step_us (a frame with a physics step less one
// without, medians), battle_s (simulated seconds), warnings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/ReplayData.h"
#include "game/battle/TruVienChinh.h"
#include "tests/game/battle/BattleStage.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  return v[i];
}

void BM_BattleStepping2x30(benchmark::State& state) {
  int warnings = 0;
  engine::log::SetSink([&warnings](engine::log::Level level, std::string_view) {
    if (level >= engine::log::Level::Warning) ++warnings;
  });
  std::vector<double> frames, withStep, withoutStep;
  double wallSeconds = 0, simSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<game::battletest::BattleWorld>();
    game::battletest::StandardBattle battle(w->h, *w->world);
    battle.Open(7);
    battle.Spawn(30);
    state.ResumeTiming();
    bool going = true;
    while (going) {
      const double stepsBefore = engine::Time::fixedTime();
      const auto t0 = Clock::now();
      going = battle.Step(180);
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      frames.push_back(us);
      (engine::Time::fixedTime() > stepsBefore ? withStep : withoutStep).push_back(us);
      wallSeconds += us / 1e6;
    }
    simSeconds += battle.Result().battleSeconds;
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  engine::log::SetSink(nullptr);
  state.counters["ms_per_sim_s"] = simSeconds > 0 ? wallSeconds * 1000 / simSeconds : 0;
  state.counters["frame_median_us"] = Median(frames);
  state.counters["frame_p99_us"] = Percentile(frames, 0.99);
  state.counters["physics_step_us"] = Median(withStep) - Median(withoutStep);
  state.counters["battle_s"] = simSeconds / static_cast<double>(state.iterations());
  state.counters["warnings"] = warnings;
}

// Every fighter alive and fighting: n a side (the first argument) with a
// thousand times their HP, towers that do not fall, 20 s of battle from the
// spawn at 90 frames per second, recorded when the second argument is 1.
// Counters: frame_us (mean wall time per frame), x_realtime (simulated
// seconds per wall second), cpu_frame_us and cpu_x_realtime (the same by
// the process's CPU time, which a loaded machine disturbs less), alive
// (units left at the end); recorded, record_bytes and record_fnv (the
// record text's length and FNV-1a hash, to compare builds by).
void BM_BattleAlive(benchmark::State& state) {
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  const int perSide = static_cast<int>(state.range(0));
  const bool record = state.range(1) != 0;
  double wallSeconds = 0, cpuSeconds = 0, simSeconds = 0, frames = 0, alive = 0;
  double recordBytes = 0, recordFnv = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<game::battletest::BattleWorld>();
    game::battletest::StandardBattle battle(w->h, *w->world);
    battle.hpScale = 1000;
    battle.Open(7);
    battle.TruKhongDo();
    if (record) {
      game::ReplayData::Record = true;
      game::ReplayData::ResetReplayData();
    }
    battle.Spawn(perSide);
    w->h.StepSeconds(2, battle.dt());  // the spawn animations end, the walk begins
    state.ResumeTiming();
    const auto t0 = Clock::now();
    const std::clock_t c0 = std::clock();
    const int n = static_cast<int>(20 * battle.fps);
    for (int i = 0; i < n; ++i) battle.Step(1e9);
    cpuSeconds += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    simSeconds += 20;
    frames += n;
    state.PauseTiming();
    alive = static_cast<double>(battle.Result().survivors.size());
    if (record) {
      const std::string text = game::ReplayData::RecordText();
      std::uint32_t h = 2166136261u;
      for (unsigned char c : text) h = (h ^ c) * 16777619u;
      recordBytes = static_cast<double>(text.size());
      recordFnv = h;
      game::ReplayData::Record = false;
      game::ReplayData::ResetReplayData();
    }
    w.reset();
    state.ResumeTiming();
  }
  engine::log::SetSink(nullptr);
  state.counters["frame_us"] = frames > 0 ? wallSeconds * 1e6 / frames : 0;
  state.counters["x_realtime"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0;
  state.counters["cpu_frame_us"] = frames > 0 ? cpuSeconds * 1e6 / frames : 0;
  state.counters["cpu_x_realtime"] = cpuSeconds > 0 ? simSeconds / cpuSeconds : 0;
  state.counters["alive"] = alive;
  if (record) {
    state.counters["record_bytes"] = recordBytes;
    state.counters["record_fnv"] = recordFnv;
  }
}

}  // namespace

BENCHMARK(BM_BattleStepping2x30)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BattleAlive)
    ->ArgsProduct({{10, 30, 60, 120}, {0}})
    ->Args({30, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
