// Frame cost of the home island with 50 wandering dragons, headless.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/render/RenderResources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Ui.h"
#include "game/island/PalvenorManager.h"
#include "game/Register.h"
#include "game/net/RequestJson.h"
#include "game/shell/Inventory.h"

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
  for (int i = 0; i < 3; ++i) engine::SceneObject::Create("Diem", rongDao);
  h.Step();
  for (int i = 0; i < 50; ++i) {
    game::RequestJson r;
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
BENCHMARK(BM_IslandFrame50Dragons)->Unit(benchmark::kMillisecond);
