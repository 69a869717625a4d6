// Appending a page of 50 achievement rows, three reward slots each, to a tab
// that already holds 500 rows, on the real "MenuThanhTuu" template, headless:
// the rows, then the frame that follows with its layout pass and the draw
// list the headless client builds. Each run gets a fresh menu with its 500
// rows (outside the timing).

#include <benchmark/benchmark.h>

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
#include "game/net/RequestJson.h"
#include "game/social/MenuThanhTuu.h"
#include "tests/game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 500;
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
  engine::testing::Harness h;
  h.Register([](engine::Registry& r) { testsupport::RegisterGameTypes(r); });
  engine::Resources::SetRoot(fs::path(VELMORA_SOURCE_DIR) / "assets");
  engine::InstallRenderResources();
  engine::Audio::SetBackend(std::make_unique<engine::NullAudio>());
  engine::Screen::SetSize(1920, 1080);
  engine::UiSystem& ui = engine::UiSystem::Install(h.runtime());
  engine::DrawList list;
  // One frame of the headless client.
  auto frame = [&] {
    h.Step();
    list.Clear();
    ui.DrawScreenCanvases(list);
  };
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  auto templ = engine::Resources::Load<engine::Template>("GameData/Menu/MenuThanhTuu");
  if (!templ) {
    state.SkipWithError("no MenuThanhTuu template");
    return;
  }
  const game::RequestJson first = Page(0, kRows);
  const game::RequestJson page = Page(kRows, kPage);
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* menu = engine::Instantiate(*templ, canvas);
    auto* tt = menu->GetComponent<game::MenuThanhTuu>();
    frame();
    tt->AddRows(game::MenuThanhTuu::kEvent, first);
    frame();
    frame();
    state.ResumeTiming();
    tt->AddRows(game::MenuThanhTuu::kEvent, page);
    frame();
    state.PauseTiming();
    rows = engine::ChildAt(menu, {0, 4, 0, 0})->ChildCount();
    engine::Destroy(menu);
    h.Step();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  engine::log::SetSink(nullptr);
}
BENCHMARK(BM_AppendAchievementPage)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
