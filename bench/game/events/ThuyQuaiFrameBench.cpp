// One headless frame of the sea-monster war screen on its real template with
// 60 armoured squirrels walking their routes (the step with the squirrels'
// walks, the layout pass and the draw list). The screen and its squirrels
// are made before the timing; on the bench's screen canvas the routes are
// hundreds of units long, so every squirrel is still walking when it ends.

#include <benchmark/benchmark.h>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "game/events/y2023/EventDaiChienThuyQuai.h"
#include "game/net/RequestJson.h"
#include "tests/game/GameTypes.h"

namespace {

constexpr int kSquirrels = 60;

void BM_ThuyQuaiFrame(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/EventDaiChienThuyQuai");
  if (!templ) {
    state.SkipWithError("no EventDaiChienThuyQuai template");
    return;
  }
  auto answer = game::RequestJson::Parse(
      R"({"status":"0","HpXucTu":[100,100,100,200],"MaxHpXucTu":100,"allMocDiemGD1":[3,9,30],)"
      R"("data":{"SocCon":"9","AoGiap":"2","MuGiap":"3","VuKhi":"1","XucTuHienTai":1,"HpXucTu":72.5,)"
      R"("QuaTichLuyGD1":["duocnhan","chuaduocnhan","chuaduocnhan"],"SoSocTha":3,"allchedo":{"thuong":true}}})");
  engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
  auto* screen = menu->GetComponent<game::EventDaiChienThuyQuai>();
  screen->ParseData(answer ? std::move(answer).value() : game::RequestJson());
  for (int i = 0; i < kSquirrels; ++i) screen->ThaSocGiap();
  b.Frame();
  for (auto _ : state) b.Frame();
  int walking = 0;
  for (int i = 0; i < menu->ChildCount(); ++i) walking += menu->Child(i)->name() == "SocCon(Clone)" ? 1 : 0;
  state.counters["squirrels"] = walking;
}
BENCHMARK(BM_ThuyQuaiFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
