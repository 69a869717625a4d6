// Battle records: the seeded 2 x 30 battle of the battle stepping bench
// fought with recording on, and its record played back headless at speeds
// 1 and 3. One iteration is one battle (or one playback); set-up and the
// countdown are not timed.
//
// Counters: sim_per_wall (simulated seconds per wall second), battle_s,
// record_mb (the record's memory while written, at the end), text_ms and
// text_mb (turning it into text), parse_ms (reading the text back).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/TruVienChinh.h"
#include "tests/game/battle/BattleStage.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::ReplayData;

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The record of the last recorded battle, for the playback benches.
std::string& LastRecord() {
  static std::string text;
  return text;
}

void BM_RecordedBattle2x30(benchmark::State& state) {
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  double wall = 0, sim = 0, textMs = 0, parseMs = 0, recordBytes = 0, textBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<game::battletest::BattleWorld>();
    game::battletest::StandardBattle battle(w->h, *w->world);
    battle.Open(7);
    ReplayData::Record = true;
    ReplayData::ResetReplayData();
    battle.Spawn(30);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    while (battle.Step(180)) {
    }
    wall += Seconds(t0);
    sim += battle.Result().battleSeconds;
    state.PauseTiming();
    recordBytes = static_cast<double>(ReplayData::allDataReplaay.BoNho());
    const auto t1 = Clock::now();
    LastRecord() = ReplayData::RecordText();
    textMs = Seconds(t1) * 1000;
    textBytes = static_cast<double>(LastRecord().size());
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ReplayData::LoadRecord(LastRecord()));
    parseMs = Seconds(t2) * 1000;
    ReplayData::Record = false;
    ReplayData::ResetReplayData();
    w.reset();
    state.ResumeTiming();
  }
  engine::log::SetSink(nullptr);
  state.counters["sim_per_wall"] = wall > 0 ? sim / wall : 0;
  state.counters["battle_s"] = sim / static_cast<double>(state.iterations());
  state.counters["record_mb"] = recordBytes / 1e6;
  state.counters["text_ms"] = textMs;
  state.counters["text_mb"] = textBytes / 1e6;
  state.counters["parse_ms"] = parseMs;
}

// The same battle with every unit 8 times as hardy and towers that do not
// fall, recorded for its whole 180 s: the record's memory while written,
// its text and reading it back.
void BM_Record180s(benchmark::State& state) {
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  double sim = 0, textMs = 0, parseMs = 0, recordBytes = 0, textBytes = 0;
  for (auto _ : state) {
    auto w = std::make_unique<game::battletest::BattleWorld>();
    game::battletest::StandardBattle battle(w->h, *w->world);
    battle.hpScale = 8;
    battle.Open(7);
    battle.TruKhongDo();
    ReplayData::Record = true;
    ReplayData::ResetReplayData();
    battle.Spawn(30);
    while (battle.Step(180)) {
    }
    sim = battle.Result().battleSeconds;
    recordBytes = static_cast<double>(ReplayData::allDataReplaay.BoNho());
    const auto t1 = Clock::now();
    const std::string text = ReplayData::RecordText();
    textMs = Seconds(t1) * 1000;
    textBytes = static_cast<double>(text.size());
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ReplayData::LoadRecord(text));
    parseMs = Seconds(t2) * 1000;
    ReplayData::Record = false;
    ReplayData::ResetReplayData();
  }
  engine::log::SetSink(nullptr);
  state.counters["battle_s"] = sim;
  state.counters["record_mb"] = recordBytes / 1e6;
  state.counters["text_ms"] = textMs;
  state.counters["text_mb"] = textBytes / 1e6;
  state.counters["parse_ms"] = parseMs;
}

void BM_Playback2x30(benchmark::State& state) {
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  const int speed = static_cast<int>(state.range(0));
  double wall = 0, sim = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<game::battletest::BattleWorld>();
    game::VienChinh& vc = *w->world->stage;
    vc.TruXanh->SetPosition({-12, 0, 0});
    vc.TruDo->SetPosition({12, 0, 0});
    if (!ReplayData::LoadRecord(LastRecord())) {
      state.SkipWithError("no record: run BM_RecordedBattle2x30 first");
      break;
    }
    ReplayData::StartReplay("", "", game::dataHienPlayer());
    const float dt = 1.0f / 90;
    w->h.StepSeconds(4.5, dt);  // the countdown
    ReplayData::speedReplay = speed;
    const double clock0 = ReplayData::time;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    // Until every unit's driver has played its last entry.
    for (double t = 0; t < 200; t += dt) {
      w->h.Step(dt);
      bool running = false;
      for (auto* root : {vc.TeamXanh.Get(), vc.TeamDo.Get()}) {
        for (int i = 1; i < root->ChildCount() && !running; ++i) {
          // Running until it played its last entry.
          if (auto* d = root->Child(i)->GetComponent<game::ReplayDra>()) running = !d->Xong();
        }
      }
      if (!running && ReplayData::SoDangCho() == 0) break;
    }
    wall += Seconds(t0);
    sim += ReplayData::time - clock0;
    state.PauseTiming();
    ReplayData::HuyCho();
    ReplayData::ResetReplayData();
    ReplayData::Replay = false;
    w.reset();
    state.ResumeTiming();
  }
  engine::log::SetSink(nullptr);
  state.counters["sim_per_wall"] = wall > 0 ? sim / wall : 0;
  state.counters["battle_s"] = sim / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_RecordedBattle2x30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Playback2x30)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Record180s)->Unit(benchmark::kMillisecond)->Iterations(1);
