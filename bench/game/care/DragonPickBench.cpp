// Opening the rebirth screen ("menuNangSaoRong") and the phoenix screen
// ("GiaoDienChuyenHoaRong") from their real templates over a bag of 200
// dragons, headless: the copy of the template, the list of eligible dragons
// built from the bag (pictures from a dragon package of placeholder images),
// and the frame that follows with its layout pass and the draw list. Each
// run destroys the menu again outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Draw.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/care/Register.h"
#include "game/net/EventJson.h"
#include "game/shell/Inventory.h"
#include "tests/game/GameTypes.h"
#include "tests/game/care/HinhRong.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDragons = 200;
constexpr const char* kKinds[] = {"RongBac", "RongVang", "RongXuong", "RongNguyetLong", "RongMaThach1"};

void BM_OpenOverBag(benchmark::State& state, const char* menuName) {
  engine::testing::Harness h;
  h.Register([](engine::Registry& r) {
    testsupport::RegisterGameTypes(r);
    game::care::Register(r);
  });
  engine::Resources::SetRoot(fs::path(VELMORA_SOURCE_DIR) / "assets");
  engine::InstallRenderResources();
  engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
  engine::Screen::SetSize(1920, 1080);
  engine::UiSystem& ui = engine::UiSystem::Install(h.runtime());
  engine::DrawList list;
  auto frame = [&] {
    h.Step();
    list.Clear();
    ui.DrawScreenCanvases(list);
  };
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  auto bagWindow = engine::Resources::Load<engine::Template>("GameData/Menu/menuTuiDo");
  auto templ = engine::Resources::Load<engine::Template>(std::string("GameData/Menu/") + menuName);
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
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  frame();
  int rows = 0;
  for (auto _ : state) {
    engine::SceneObject* menu = engine::Instantiate(*templ, canvas);
    frame();
    state.PauseTiming();
    engine::SceneObject* content = std::string(menuName) == "menuNangSaoRong"
                                       ? menu->Find("DanhSachRong/ScrollView/Viewport/Content")
                                       : menu->Find("Panel/DanhSach/Viewport/Content");
    rows = content ? content->ChildCount() - 1 : -1;
    engine::Destroy(menu);
    h.Step();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  engine::log::SetSink(nullptr);
}
BENCHMARK_CAPTURE(BM_OpenOverBag, rebirth, "menuNangSaoRong")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_OpenOverBag, phoenix, "GiaoDienChuyenHoaRong")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
