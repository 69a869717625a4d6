// Appending a page of 50 friend rows to the friend list "menuFriend" that
// already holds 200, 2000 or 20000 rows (the argument; the cost should be
// the page's whatever the list holds), on the real template, headless: the
// rows, then the frame that follows with its layout pass and the draw list.
// Counter per_row: the cost per appended row. Each page is removed again
// outside the timing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "game/social/ListFriend.h"
#include "tests/game/GameTypes.h"

namespace {

constexpr int kPage = 50;

engine::SceneObject* AddFriend(game::ListFriend& list, int i) {
  const std::string n = std::to_string(i);
  return list.AddRow("Ban " + n, "fb" + n, "obj" + n);
}

void BM_AppendFriendPage(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/menuFriend");
  if (!templ) {
    state.SkipWithError("no menuFriend template");
    return;
  }
  const int shown = static_cast<int>(state.range(0));
  engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
  auto* list = menu->GetComponent<game::ListFriend>();
  if (!list || !AddFriend(*list, 0)) {
    state.SkipWithError("no friend list rows");
    return;
  }
  for (int i = 1; i < shown; ++i) AddFriend(*list, i);
  b.Frame();
  b.Frame();
  std::vector<engine::SceneObject*> page;
  for (auto _ : state) {
    page.clear();
    for (int i = 0; i < kPage; ++i) page.push_back(AddFriend(*list, shown + i));
    b.Frame();
    state.PauseTiming();
    for (engine::SceneObject* row : page) engine::DestroyImmediate(row);
    b.Frame();
    b.Frame();
    state.ResumeTiming();
  }
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPage,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendFriendPage)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
