// Opening the dragon-ball screen from an answer with 300 capsule cells (100
// capsule records of three) and 100 counters, on the real template,
// headless: ParseData, then the frame that follows with its layout pass and
// the draw list. The screen is made before the timing, with counters added
// until it holds 100; each run gets a fresh screen.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/net/RequestJson.h"
#include "tests/game/GameTypes.h"

namespace {

// Builds one reply as JSON text, parses it once and hands the same parsed value to a newly
// instantiated screen in every iteration, so reading the text stays out of the measured time. The
// untimed part of each run pads the screen's counter list and draws a frame; the clock then covers
// ParseData and the frame after it. The cells are counted while the menu still exists, before it
// is destroyed and stepped away with the clock stopped.
constexpr int kCounters = 100;
constexpr int kRecords = 100;
constexpr int kPerRecord = 3;

// Makes the JSON key of a counter; the benchmark puts "item" before the same string for the text
// object, so key "Item42" goes with object "itemItem42".
std::string Counter(int i) { return "Item" + std::to_string(i); }

game::RequestJson Answer() {
  std::string items;
  for (int i = 0; i < kCounters; ++i) items += (i > 0 ? "," : "") + ("\"" + Counter(i) + "\":" + std::to_string(i));
  std::string capsules;
  const char* colours[] = {"Lam", "Luc", "Tim", "Vang"};
  for (int i = 0; i < kRecords; ++i) {
    // Record 5, for example, gets colour "Luc" (5 % 4 = 1), item "RongLua" (odd index) and capsule
    // "cap5". With 3 items in each record, 100 records ask for 300 cells.
    capsules += std::string(i > 0 ? "," : "") + R"({"mau":")" + colours[i % 4] + R"(","nameitem":")" +
                (i % 2 == 0 ? "Vang" : "RongLua") + R"(","namecapsule":"cap)" + std::to_string(i) +
                R"(","soitem":)" + std::to_string(kPerRecord) + "}";
  }
  auto parsed = game::RequestJson::Parse(
      R"({"status":"0","data":{"allItem":{)" + items + R"(},"allCapsule":[)" + capsules +
      R"(],"quatichluy":["duocnhan","chuaduocnhan","chuaduocnhan","chuaduocnhan","chuaduocnhan","chuaduocnhan","chuaduocnhan","chuaduocnhan"],)"
      R"("solanquay":"75","CapsuleChon":{"mau":"Tim","nameitem":"Vang","namecapsule":"capChon"},"nhannro4sao":""},)"
      R"("YeuCau":{"yeucauX1":{"name":"XuQuay","soluong":"1"},"yeucauX10":{"name":"KimCuong","soluong":"10"}}})");
  // A failed parse gives a default RequestJson instead of stopping the run.
  return parsed ? std::move(parsed).value() : game::RequestJson();
}

void BM_OpenDragonBallScreen(benchmark::State& state) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto templ = b.Template("GameData/Menu/MenuEvent7VienNgocRong2023");
  if (!templ) {
    state.SkipWithError("no MenuEvent7VienNgocRong2023 template");
    return;
  }
  const game::RequestJson answer = Answer();
  int cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
    auto* screen = menu->GetComponent<game::Event7VienNgocRong2023>();
    engine::SceneObject* extra = engine::SceneObject::Create("Counters", menu);
    // Numbering goes on from the entries the template already has: with 12 of them, 12 to 99 are
    // added. The new texts hang under the menu.
    for (int i = static_cast<int>(screen->txtallItem.size()); i < kCounters; ++i) {
      auto* text = engine::SceneObject::Create("item" + Counter(i), extra)->AddComponent<engine::Text>();
      screen->txtallItem.emplace_back(text);
    }
    b.Frame();
    state.ResumeTiming();
    screen->ParseData(answer);
    b.Frame();
    state.PauseTiming();
    cells = menu->Find("GiaoDien2/GiaoDienChonCapsule/ScrollViewallcapsule/Viewport/Content")->ChildCount() - 1;
    engine::Destroy(menu);
    b.harness().Step();
    state.ResumeTiming();
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_OpenDragonBallScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
