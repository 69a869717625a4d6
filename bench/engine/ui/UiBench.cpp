// A headless UI frame with 2 000 UI objects on one screen canvas: 100 panels,
// each an image with 19 children (8 images, 6 texts, 5 buttons with their
// images). Measures the layout pass (rect agreement, canvas placement, draw
// and raycast lists), draw-list building, and a raycast; text is measured by
// the built-in NullRenderer.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

struct Scene2000 {
  testing::Harness h;
  UiSystem& ui = UiSystem::Install(h.runtime());
  std::vector<Text*> texts;

  Scene2000() {
    Screen::SetSize(1920, 1080);
    RegisterUi(h.registry());
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 100; ++p) {
      SceneObject* panel = CreateUiObject("Panel" + std::to_string(p), canvas);
      auto* prt = panel->GetComponent<RectTransform>();
      prt->SetSizeDelta({180, 100});
      prt->SetAnchoredPosition({-860.0f + (p % 10) * 190, -450.0f + (p / 10) * 100});
      panel->AddComponent<Image>();
      for (int c = 0; c < 19; ++c) {
        SceneObject* o = CreateUiObject("Child" + std::to_string(c), panel);
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({40, 20});
        rt->SetAnchoredPosition({10.0f + (c % 4) * 42, 10.0f + (c / 4) * 20});
        if (c < 8) {
          o->AddComponent<Image>();
        } else if (c < 14) {
          auto* t = o->AddComponent<Text>();
          t->text = "Cấp " + std::to_string(c) + " <color=yellow>Vàng</color>";
          t->fontSize = 12;
          texts.push_back(t);
        } else {
          o->AddComponent<Image>();
          o->AddComponent<Button>();
        }
      }
    }
    h.Step();
  }
};

Scene2000& TheScene() {
  static Scene2000 s;
  return s;
}

void BM_UiLayout(benchmark::State& state) {
  Scene2000& s = TheScene();
  for (auto _ : state) s.ui.Layout();
  state.counters["objects"] = s.ui.lastLayout().objects;
  state.counters["graphics"] = s.ui.lastLayout().graphics;
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMillisecond);

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  Scene2000& s = TheScene();
  DrawList list;
  for (auto _ : state) {
    s.ui.Layout();
    list.Clear();
    s.ui.DrawScreenCanvases(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMillisecond);

// Every text changes every frame (no layout cache hits).
void BM_UiLayoutAndDrawListChangingTexts(benchmark::State& state) {
  Scene2000& s = TheScene();
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (Text* t : s.texts)
      t->text = "Cấp " + std::to_string(frame) + " <color=yellow>Vàng</color>";
    s.ui.Layout();
    list.Clear();
    s.ui.DrawScreenCanvases(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_UiLayoutAndDrawListChangingTexts)->Unit(benchmark::kMillisecond);

void BM_UiRaycast(benchmark::State& state) {
  Scene2000& s = TheScene();
  s.ui.Layout();
  float x = 0;
  for (auto _ : state) {
    x = x > 1900 ? 0 : x + 7;
    benchmark::DoNotOptimize(s.ui.Raycast({x, 540}));
  }
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// Name plates over N units that all move every frame (world canvases under
// them, as over the island's dragons): a frame's layout and drawing of every
// plate. Counter per_plate: the frame's cost per plate (seconds), flat when
// a plate that was only carried along costs the same whatever the count.
void BM_UiPlatesOverMovingUnits(benchmark::State& state) {
  testing::Harness h;
  UiSystem& ui = UiSystem::Install(h.runtime());
  Screen::SetSize(1920, 1080);
  RegisterUi(h.registry());
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  const int n = static_cast<int>(state.range(0));
  std::vector<SceneObject*> units;
  std::vector<Canvas*> plates;
  for (int i = 0; i < n; ++i) {
    SceneObject* unit = SceneObject::Create("U" + std::to_string(i));
    unit->SetPosition({static_cast<float>(i % 100) * 0.1f - 5, static_cast<float>(i / 100) * 0.1f - 4, 0});
    SceneObject* plate = SceneObject::Create("Plate", unit);
    auto* c = plate->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    plate->GetComponent<RectTransform>()->SetSizeDelta({1, 0.4f});
    SceneObject* hp = CreateUiObject("Hp", plate);
    hp->GetComponent<RectTransform>()->SetSizeDelta({1, 0.1f});
    hp->AddComponent<Image>();
    SceneObject* name = CreateUiObject("Ten", plate);
    name->GetComponent<RectTransform>()->SetSizeDelta({1, 0.3f});
    name->AddComponent<Text>()->text = "Rồng " + std::to_string(i);
    units.push_back(unit);
    plates.push_back(c);
  }
  h.Step();
  DrawList list;
  float dx = 0.001f;
  for (auto _ : state) {
    dx = -dx;
    for (SceneObject* u : units) u->SetPosition(u->position() + Vec3{dx, 0, 0});
    ui.Layout();
    list.Clear();
    for (Canvas* c : plates) ui.DrawCanvas(*c, list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["per_plate"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiPlatesOverMovingUnits)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
