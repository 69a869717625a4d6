// Appending a page of 50 achievement rows, three reward slots each, to a tab
// that already holds 0, 500 or 2000 rows (the argument; the cost should be the
// page's whatever the tab holds), on the real "MenuThanhTuu" template, headless:
// the rows, then the frame that follows with its layout pass and the draw
// list the headless client builds. Each run gets a fresh menu with its 500
// rows (outside the timing).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "game/net/RequestJson.h"
#include "game/social/MenuThanhTuu.h"
#include "tests/game/GameTypes.h"

namespace {

constexpr int kPage = 50;

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// `n` rows from `from` on, each with a bag item, a dragon and another item.
game::RequestJson Page(int from, int n) {
  std::string rows;
  for (int i = from; i < from + n; ++i) {
    if (i > from) rows += ",";
    rows += R"({"name":)" + Q("Thanh tuu " + std::to_string(i)) + R"(,"key":)" + Q("tt" + std::to_string(i)) +
            R"(,"muc":"1","dalam":"3","maxnhiemvu":"10","duocnhan":)" + (i % 7 == 0 ? "true" : "false") +
            R"(,"icon":"iconRong","qua":[{"loaiitem":"item","name":"Vang","soluong":"x500"},)"
            R"({"loaiitem":"itemrong","name":"RongLua","soluong":"1","sao":"5"},)"
            R"({"loaiitem":"item","name":"KimCuong","soluong":"x5"}]})";
  }
  auto parsed = game::RequestJson::Parse("[" + rows + "]");
  return parsed ? std::move(parsed).value() : game::RequestJson::Array();
}

void BM_AppendAchievementPage(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/MenuThanhTuu");
  if (!templ) {
    state.SkipWithError("no MenuThanhTuu template");
    return;
  }
  const int shown = static_cast<int>(state.range(0));
  const game::RequestJson first = Page(0, shown);
  const game::RequestJson page = Page(shown, kPage);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
    auto* tt = menu->GetComponent<game::MenuThanhTuu>();
    b.Frame();
    if (shown > 0) tt->AddRows(game::MenuThanhTuu::kEvent, first);
    b.Frame();
    b.Frame();
    state.ResumeTiming();
    tt->AddRows(game::MenuThanhTuu::kEvent, page);
    b.Frame();
    state.PauseTiming();
    rows = engine::ChildAt(menu, {0, 4, 0, 0})->ChildCount();
    engine::Destroy(menu);
    b.harness().Step();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_AppendAchievementPage)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
