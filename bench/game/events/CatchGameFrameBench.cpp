// One headless frame of the mid-autumn 2023 catch game on the screen's real
// template during a night wave: 20 dragons under physics, pending bomb and
// item routines, and floating texts (the step, the layout pass and the draw
// list). The menus' canvas is seen through an orthographic camera, as in the
// game scene, so the templates' physics runs in world units. Lives are
// raised so the wave plays out instead of ending the game.

#include <benchmark/benchmark.h>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/events/autumn_birthday/MiniGameTrungThu.h"
#include "tests/game/GameTypes.h"

namespace {

void BM_CatchGameNightFrame(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/MenuEventTrungThu2023");
  if (!templ) {
    state.SkipWithError("no MenuEventTrungThu2023 template");
    return;
  }
  engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;
  b.canvas()->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
  engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
  engine::SceneObject* objChoi = menu->Find("GiaoDien1/ObjChoi");
  objChoi->SetActive(true);
  b.Frame();
  game::MiniGameTrungThu* g = objChoi->GetComponent<game::MiniGameTrungThu>();
  if (g == nullptr) {
    state.SkipWithError("no catch game");
    return;
  }
  g->SetHp(1000);
  g->SetDiem(200);
  g->SetBatDau(true);
  g->time = 0;
  g->maxtime = 100;  // the ticks below only
  for (int i = 0; i < 3; ++i) g->TaoRongRandom();  // day ticks: dragons, bombs and items pending
  g->SetNgayDem("Dem");
  g->TaoRongRandom();  // the night wave
  for (int i = 0; i < 6; ++i) g->TaoTxtEvent("Combo " + std::to_string(3 * (i + 1)), objChoi);
  for (int i = 0; i < 270; ++i) b.Frame();  // the wave's 20 dragons are out
  state.counters["pieces"] = g->allRongg()->ChildCount();
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_CatchGameNightFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
