// A scroll list of 1 000 rows, the shape of the list screens (friends, mail,
// rankings): a ScrollRect (viewport with a Mask) whose content is sized by a
// ContentSizeFitter around a one-column list of rows; each row is an image
// with an icon, a name text and a score text. A frame is the UI part of a
// whole frame: the harness step (layout, events, late updates) and the draw
// list. The rows are placed by a one-column GridLayoutGroup or by a
// VerticalLayoutGroup; either with one row's name changed per frame, or with
// nothing changed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;


struct ScrollList {
  testing::Harness h;
  UiSystem& ui = UiSystem::Install(h.runtime());
  std::vector<Text*> names;
  DrawList list;
  SceneObject* content = nullptr;
  bool grid = false;

  explicit ScrollList(bool inGrid, int rows = 1000) : grid(inGrid) {
    Screen::SetSize(1920, 1080);
    RegisterUi(h.registry());
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* scrollObj = CreateUiObject("Scroll", canvas);
    scrollObj->GetComponent<RectTransform>()->SetSizeDelta({800, 900});
    scrollObj->AddComponent<Image>();
    auto* scroll = scrollObj->AddComponent<ScrollRect>();
    SceneObject* viewport = CreateUiObject("Viewport", scrollObj);
    auto* vrt = viewport->GetComponent<RectTransform>();
    vrt->SetAnchors({0, 0}, {1, 1});
    vrt->SetSizeDelta({0, 0});
    viewport->AddComponent<Image>();
    viewport->AddComponent<Mask>();
    content = CreateUiObject("Content", viewport);
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    if (grid) {
      auto* g = content->AddComponent<GridLayoutGroup>();
      g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      g->constraintCount = 1;
      g->cellSize = {800, 60};
      g->spacing = {0, 4};
    } else {
      auto* g = content->AddComponent<VerticalLayoutGroup>();
      g->spacing = 4;
      g->childControlWidth = true;
      g->childControlHeight = true;
      g->childForceExpandHeight = false;
    }
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    scroll->viewport = vrt;
    scroll->horizontal = false;
    for (int i = 0; i < rows; ++i) AddRow(i);
    Frame();
  }

  SceneObject* AddRow(int i) {
    {
      SceneObject* row = CreateUiObject("Row" + std::to_string(i), content);
      row->GetComponent<RectTransform>()->SetSizeDelta({800, 60});
      row->AddComponent<Image>();
      if (!grid) row->AddComponent<LayoutElement>()->preferredHeight = 60;
      SceneObject* icon = CreateUiObject("Icon", row);
      auto* irt = icon->GetComponent<RectTransform>();
      irt->SetAnchors({0, 0.5f}, {0, 0.5f});
      irt->SetSizeDelta({50, 50});
      irt->SetAnchoredPosition({30, 0});
      icon->AddComponent<Image>();
      SceneObject* name = CreateUiObject("Ten", row);
      auto* nrt = name->GetComponent<RectTransform>();
      nrt->SetAnchors({0, 0}, {1, 1});
      nrt->SetOffsetMin({60, 0});
      nrt->SetOffsetMax({-200, 0});
      auto* t = name->AddComponent<Text>();
      t->text = "Người chơi " + std::to_string(i);
      t->fontSize = 24;
      names.push_back(t);
      SceneObject* score = CreateUiObject("Diem", row);
      auto* srt = score->GetComponent<RectTransform>();
      srt->SetAnchors({1, 0}, {1, 1});
      srt->SetPivot({1, 0.5f});
      srt->SetSizeDelta({180, 0});
      auto* st = score->AddComponent<Text>();
      st->text = std::to_string(1000 - i) + " điểm";
      st->alignment = TextAnchor::MiddleRight;
      return row;
    }
  }

  void Frame() {
    h.Step();
    list.Clear();
    ui.DrawScreenCanvases(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
};

void Run(benchmark::State& state, bool grid, bool changeText) {
  ScrollList s(grid);
  int frame = 0;
  long walks = 0;
  for (auto _ : state) {
    ++frame;
    if (changeText) s.names[static_cast<size_t>(frame % 1000)]->text = "Đổi " + std::to_string(frame);
    s.Frame();
    walks += s.ui.lastLayout().walks;
  }
  state.counters["rectsLaidOut"] = s.ui.lastLayout().rects;
  state.counters["walksPerFrame"] =
      frame > 0 ? static_cast<double>(walks) / static_cast<double>(frame) : 0.0;
}

void BM_ListGridOneTextPerFrame(benchmark::State& state) { Run(state, true, true); }
void BM_ListGridUnchanged(benchmark::State& state) { Run(state, true, false); }
void BM_ListVerticalOneTextPerFrame(benchmark::State& state) { Run(state, false, true); }
void BM_ListVerticalUnchanged(benchmark::State& state) { Run(state, false, false); }
BENCHMARK(BM_ListGridOneTextPerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListGridUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListVerticalOneTextPerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListVerticalUnchanged)->Unit(benchmark::kMillisecond);

// A page of 50 rows appended to a vertical list of 200, 2 000 or 20 000
// rows (the argument), with the frame that shows it. Counter per_row: the
// cost per appended row, flat when a page costs the page whatever the list
// already holds. Each page is removed again outside the timing. The second
// argument 0 walks every object (the walk without copies, to compare).
void BM_ListAppendPage(benchmark::State& state) {
  constexpr int kPage = 50;
  const int shown = static_cast<int>(state.range(0));
  ScrollList s(false, shown);
  s.ui.SetCopyUnchanged(state.range(1) != 0);
  s.Frame();
  std::vector<SceneObject*> page;
  long walked = 0;
  for (auto _ : state) {
    page.clear();
    for (int i = 0; i < kPage; ++i) page.push_back(s.AddRow(shown + i));
    s.Frame();
    walked += s.ui.lastLayout().walked;
    state.PauseTiming();
    for (SceneObject* row : page) DestroyImmediate(row);
    s.names.resize(static_cast<size_t>(shown));
    s.Frame();
    s.Frame();
    state.ResumeTiming();
  }
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPage,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["walked"] = state.iterations() > 0 ? static_cast<double>(walked) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_ListAppendPage)->ArgsProduct({{200, 2000, 20000}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
