// Frame cost of the home island with wandering dragons, headless: the
// island alone (BM_IslandFrame50Dragons), and the live island
// (BM_LiveIsland): the real game scene after a login snapshot, with the UI
// system, the draw pass (on the null renderer) and the dragons' name plates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawPass.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "bench/game/GameSceneBench.h"
#include "bench/game/IslandSnapshot.h"
#include "game/login/LoginSnapshot.h"
#include "game/login/Register.h"
#include "tests/game/GameTypes.h"
#include "game/island/PalvenorManager.h"
#include "game/Register.h"
#include "game/net/RequestJson.h"
#include "game/shell/Inventory.h"

// Two frame-cost benchmarks that differ in how much surrounds the dragons. The first builds a bare
// island by hand and passes fifty records to ParsePalvenor; the second loads the game scene and
// applies a parsed snapshot, with a UiSystem and a DrawPass on the runtime. Both let simulated
// time run before the measured loop, where an iteration is a single step of 1/60 s. The second
// also clocks its steps itself, because percentiles need the separate frame times.
static void BM_IslandFrame50Dragons(benchmark::State& state) {
  engine::testing::Harness h;
  h.Register([](engine::Registry& r) {
    engine::RegisterRender(r);
    engine::RegisterUi(r);
    engine::RegisterAudio(r);
    engine::RegisterPhysics(r);
    game::Register(r);
  });
  engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
  engine::InstallRenderResources();
  engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
  engine::SceneObject::Create("Bag")->AddComponent<game::Inventory>();
  auto* island = engine::SceneObject::Create("BGDao0");
  auto* rongDao = engine::SceneObject::Create("RongDao", island);
  // These three children share the parent with the dragons, so the count at the end takes 3 off:
  // 53 children report 50 dragons. Change both numbers together.
  for (int i = 0; i < 3; ++i) engine::SceneObject::Create("Diem", rongDao);
  h.Step();
  for (int i = 0; i < 50; ++i) {
    game::RequestJson r;
    // Indices 0, 3, ... 48 make 17 RongGio; the other 33 are RongDat.
    r["nameobject"] = i % 3 == 0 ? "RongGio" : "RongDat";
    r["namerong"] = "Rong";
    r["id"] = "r" + std::to_string(i);
    r["sao"] = "10";
    r["tienhoa"] = "1";
    r["chiso"]["hienthiten"] = "true";
    game::PalvenorManager::ParsePalvenor(r, 0, {}, rongDao);
  }
  h.StepSeconds(2);
  for (auto _ : state) h.Step(1.0f / 60.0f);
  state.counters["dragons"] = rongDao->ChildCount() - 3;
}
// With no fixed iteration count the library may call the function several times while it looks for
// one, and the island is built again on each call.
BENCHMARK(BM_IslandFrame50Dragons)->Unit(benchmark::kMillisecond);

// The live island with state.range(0) dragons: one iteration is one frame
// of 1/60 s. Besides the mean, the frames' median and 99th percentile.
static void BM_LiveIsland(benchmark::State& state) {
  benchsupport::GameSceneBench b("island");
  engine::NullRenderer renderer;
  if (!b.Ready(state, [](engine::Registry& r) {
        testsupport::RegisterGameTypes(r);
        game::login::Register(r);
      })) {
    return;
  }
  engine::UiSystem::Install(b.h.runtime());
  auto& pass = b.h.runtime().Emplace<engine::DrawPass>(renderer);
  const int dragons = static_cast<int>(state.range(0));
  auto snapshot = game::EventJson::Parse(benchsupport::IslandSnapshot(dragons, 0, 0));
  if (!snapshot) {
    state.SkipWithError("the island snapshot does not parse");
    return;
  }
  b.LoadGameScene();
  game::login::ApplySnapshot(*snapshot);
  // About 180 frames pass here, so the work right after the snapshot is not in the samples.
  b.h.StepSeconds(3, 1.0f / 60.0f);
  std::vector<double> frames;
  // Room for 65536 samples keeps push_back from reallocating inside the measured loop until that
  // many frames have run.
  frames.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    b.h.Step(1.0f / 60.0f);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    state.counters["median_ms"] = frames[frames.size() / 2];
    // With 200 sorted frames the median is entry 100 and the 99th percentile entry 198, the second
    // slowest. The empty check matters because size() - 1 would wrap around at zero.
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  }
  state.counters["drawCommands"] = static_cast<double>(pass.lastFrame().commands().size());
  if (auto* ui = engine::UiSystem::current()) {
    state.counters["canvases"] = ui->lastLayout().canvases;
    state.counters["canvasWalks"] = ui->lastLayout().canvasWalks;  // in the last frame
  }
  state.counters["warnings"] = b.warnings;
}
BENCHMARK(BM_LiveIsland)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(3);
