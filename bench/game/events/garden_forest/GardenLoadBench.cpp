// Loading the flower-garden screen with both gardens full (42 plots each,
// every plot with a ready marker; on the second garden every plot with a
// beetle, an exp-loss label and a lantern, half of them lit), on the real
// template, headless: ParseData, then the frame that follows with its
// layout pass and the draw list. Each run gets a fresh screen.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"
#include "game/net/RequestJson.h"
#include "tests/game/GameTypes.h"

namespace {

constexpr int kPlots = 42;

game::RequestJson Answer() {
  const char* flowers[] = {"HoaTrang", "HoaVang", "HoaChum"};
  std::string gardens;
  for (int g = 0; g < 2; ++g) {
    std::string plots;
    for (int p = 0; p < kPlots; ++p) {
      plots += std::string(p > 0 ? "," : "") + R"({"name":")" + flowers[p % 3] + R"(","exp":")" +
               (p % 2 == 0 ? "25" : "0") + R"(","qua":{"nameitem":"PhanBon"})";
      if (g == 1) {
        plots += std::string(R"(,"namebo":"BoCanhCamXanh","bocanhcam":true,"txttime":"04:59","longden":)") +
                 (p % 2 == 0 ? "true" : "false") + R"(,"truexp":"5")";
      }
      plots += "}";
    }
    gardens += std::string(g > 0 ? "," : "") + "[" + plots + "]";
  }
  auto parsed = game::RequestJson::Parse(
      R"({"status":"0","message":"","event":{"expvuonhoa":"40","maxexpvuonhoa":"500","levelvuonhoa":"5",)"
      R"("soxeng":"6","longden":"3","ngayexp":"","luotmohoa":"1","allvuonhoa":[)" + gardens + "]}}");
  return parsed ? std::move(parsed).value() : game::RequestJson();
}

void BM_LoadFullGardens(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/MenuEventVuonHoaThangTu");
  if (!templ) {
    state.SkipWithError("no MenuEventVuonHoaThangTu template");
    return;
  }
  const game::RequestJson answer = Answer();
  int beetles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
    auto* screen = menu->GetComponent<game::MenuEventVuonHoaThangTu>();
    b.Frame();
    state.ResumeTiming();
    screen->ParseData(answer);
    b.Frame();
    state.PauseTiming();
    beetles = 0;
    for (int p = 0; p < kPlots; ++p) beetles += screen->Plot(1, p)->FindChild("bocanhcam") != nullptr ? 1 : 0;
    engine::Destroy(menu);
    if (screen->giaodiennut1) engine::Destroy(screen->giaodiennut1.Get());
    b.harness().Step();
    state.ResumeTiming();
  }
  state.counters["beetles"] = beetles;
}
BENCHMARK(BM_LoadFullGardens)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
