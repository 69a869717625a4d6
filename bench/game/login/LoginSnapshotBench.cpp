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
#include "tests/game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBagDragons = 200;
constexpr int kItems = 1000;
constexpr int kIslandDragons = 30;

std::string Q(const std::string& s) { return "\"" + s + "\""; }

std::string LargeSnapshot() {
  const char* models[] = {"RongGio", "RongDat", "RongLua"};
  std::string dragons;
  for (int i = 0; i < kIslandDragons; ++i) {
    if (i > 0) dragons += ",";
    dragons += R"({"nameobject":)" + Q(models[i % 3]) + R"(,"namerong":"Rong","id":)" +
               Q("d" + std::to_string(i)) + R"(,"sao":"10","tienhoa":"1","chiso":{"hienthiten":"true"}})";
  }
  std::string bag = R"({"maxslot":)" + std::to_string(kBagDragons) + "}";
  for (int i = 0; i < kBagDragons; ++i) {
    bag += R"(,{"id":"b)" + std::to_string(i) + R"(","nameitem":"Rong-1","namerong":"Rong",)" +
           R"("nameobject":)" + Q(models[i % 3]) +
           R"(,"sao":5,"level":3,"exp":1,"maxexp":10,"tienhoa":1,"ngoc":[])" +
           (i % 7 == 0 ? R"(,"lock":true)" : "") + "}";
  }
  const char* kinds[] = {"HoaHong", "ThucAnCo", "GiapDo-", "BinhTieuHoa", "ManhRong"};
  std::string items = R"({"maxslot":)" + std::to_string(kItems + 4) + "}";
  for (int i = 0; i < kItems; ++i) {
    items += R"(,{"name":")" + std::string(kinds[i % 5]) + (i % 5 == 2 ? "" : std::to_string(i)) +
             R"(","soluong":)" + (i % 5 == 2 ? "1" : "2.5") + "}";
  }
  return R"({"dao":[{"leveldao":"5","congtrinh":[{"name":"MoVang","cap":1},{"name":"MoVang","cap":2}],)"
         R"("rong":[)" + dragons + R"(],"trangtri":[],)"
         R"("vangroi":[]}],)"
         R"("item":{"itemrong":[)" + bag + R"(],"itemthuong":[)" + items +
         R"(],"itemthucan":[{"name":"ThucAn1","soluong":3,"level":2}],)"
         R"("itemngoc":[{"namengoc":"ngocdo","soluong":4}]},)"
         R"("coban":{"toc":"Lua","tauthucan":{"taumacdinh":"ThuyenGo","alltau":["ThuyenGo"]},)"
         R"("nhiemvuhangngay":{"nhiemvuhangngay":{"SoNhiemVu":"0/4","allNhiemvu":"Khoa","giaMokhoaNhiemVu":"Khoa"},)"
         R"("nhiemvurong":{"SoNhiemVu":"0/4","allNhiemvu":"Khoa","giaMokhoaNhiemVu":"50"},)"
         R"("nhiemvuexp":{"allNhiemvu":{}}},"hopqua":[1,2],"kimcuong":"120","DanhVong":"7","level":12,)"
         R"("exp":25,"maxexp":100,"levelnhaaptrung":14,"quatanghangngay":[],"khungavtsudung":"","avtsudung":""},)"
         R"("vangformat":"1.5K","friend":{"quafriend":{"soquadanhan":1,"qua":[1,2]}},"tenhienthi":"Rong Xanh"})";
}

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
    b.LoadGameScene();
    state.ResumeTiming();
    cut = game::login::ApplySnapshot(*snapshot);
  }
  state.counters["steps_cut"] = cut;
  state.counters["warnings"] = b.warnings;
  state.counters["bag_items"] = game::Inventory::ins ? static_cast<double>(game::Inventory::ins->ListItemThuong.size()) : 0;
}
BENCHMARK(BM_ApplyLargeSnapshot)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
