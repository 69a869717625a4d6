// Applying a large login snapshot (200 bag dragons, 1 000 items, 30 island
// dragons) on the real game scene, headless. Each run gets a freshly loaded
// scene (outside the timing) so nothing piles up from the run before.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/render/RenderResources.h"
#include "engine/net/FakeNet.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/login/LoginSnapshot.h"
#include "game/net/SettingsStore.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"
#include "bench/game/GameSceneBench.h"
#include "bench/game/IslandSnapshot.h"
#include "tests/game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// Parses one snapshot and applies the same parsed value in every iteration, so JSON reading is not
// measured. Only ApplySnapshot runs on the clock; no frame is stepped after it in the loop. The
// steps_cut and bag_items counters are read after the loop and describe the last run.
constexpr int kBagDragons = 200;
constexpr int kItems = 1000;
constexpr int kIslandDragons = 30;

// The order is island dragons, bag dragons, items, unlike the constants above. All three are ints,
// so a swap would still compile.
std::string LargeSnapshot() { return benchsupport::IslandSnapshot(kIslandDragons, kBagDragons, kItems); }

void BM_ApplyLargeSnapshot(benchmark::State& state) {
  benchsupport::GameSceneBench b("login");
  if (!b.Ready(state, [](engine::Registry& r) { testsupport::RegisterGameTypes(r); })) return;
  auto snapshot = game::EventJson::Parse(LargeSnapshot());
  if (!snapshot) {
    state.SkipWithError("the large snapshot does not parse");
    return;
  }
  int cut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The load has to come before each application, or a run would start on the bag and island
    // filled by the previous one.
    b.LoadGameScene();
    state.ResumeTiming();
    cut = game::login::ApplySnapshot(*snapshot);
  }
  state.counters["steps_cut"] = cut;
  state.counters["warnings"] = b.warnings;
  // Reports 0 when there is no Inventory instance.
  state.counters["bag_items"] = game::Inventory::ins ? static_cast<double>(game::Inventory::ins->ListItemThuong.size()) : 0;
}
BENCHMARK(BM_ApplyLargeSnapshot)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
