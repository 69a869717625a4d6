// Opening the rebirth screen ("menuNangSaoRong") and the phoenix screen
// ("GiaoDienChuyenHoaRong") from their real templates over a bag of 200
// dragons, headless: the copy of the template, the list of eligible dragons
// built from the bag (pictures from a dragon package of placeholder images),
// and the frame that follows with its layout pass and the draw list. Each
// run destroys the menu again outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/game/MenuBench.h"
#include "engine/core/SceneObject.h"
#include "game/net/EventJson.h"
#include "game/shell/Inventory.h"
#include "tests/game/GameTypes.h"
#include "tests/game/care/HinhRong.h"

namespace {

constexpr int kDragons = 200;
constexpr const char* kKinds[] = {"RongBac", "RongVang", "RongXuong", "RongNguyetLong", "RongMaThach1"};

void BM_OpenOverBag(benchmark::State& state, const char* menuName) {
  benchsupport::MenuBench b([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  auto bagWindow = benchsupport::MenuBench::Template("GameData/Menu/menuTuiDo");
  auto templ = benchsupport::MenuBench::Template(std::string("GameData/Menu/") + menuName);
  if (!bagWindow || !templ || !game::caretest::NapGoiRong({"RongBac1", "RongBac2", "RongVang1", "RongVang2", "RongXuong1",
                                   "RongXuong2", "RongNguyetLong1", "RongNguyetLong2", "RongMaThach11",
                                   "RongMaThach12"})) {
    state.SkipWithError("no bag window, menu template or dragon package");
    return;
  }
  auto* bag = engine::SceneObject::Create("Bag")->AddComponent<game::Inventory>();
  engine::SceneObject* window = engine::Instantiate(*bagWindow, nullptr);
  bag->TuiRong = window->Find("tuirong/ContentRong");
  bag->ItemRong = window->Find("Mau/ItemRong");
  bag->OSlot = window->Find("Mau/OSlot");
  bag->LoadSlotRong(kDragons);
  for (int i = 0; i < kDragons; ++i) {
    const char* kind = kKinds[i % 5];
    bag->AddItemRong("r" + std::to_string(i), std::string(kind) + "-Hiem",
                     static_cast<std::uint8_t>(10 + i % 16), 1, 0, 10, 2, 0, "", kind, false,
                     game::EventJson::Array(), false);
  }
  b.Frame();
  int rows = 0;
  for (auto _ : state) {
    engine::SceneObject* menu = engine::Instantiate(*templ, b.canvas());
    b.Frame();
    state.PauseTiming();
    engine::SceneObject* content = std::string(menuName) == "menuNangSaoRong"
                                       ? menu->Find("DanhSachRong/ScrollView/Viewport/Content")
                                       : menu->Find("Panel/DanhSach/Viewport/Content");
    rows = content ? content->ChildCount() - 1 : -1;
    engine::Destroy(menu);
    b.harness().Step();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_OpenOverBag, rebirth, "menuNangSaoRong")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenOverBag, phoenix, "GiaoDienChuyenHoaRong")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
