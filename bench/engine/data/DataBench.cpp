// A menu template: reading it (parse and build the prototype) and making
// copies of it (Instantiate, which wakes the copy in the scene).
//
// Shape: a root with N panels of 19 children each (N = 10: root + 10 + 190 =
// 201 objects; N = 100: 2 001 objects; N = 1000: 20 001 objects), every one
// with a component: labels,
// and panel components with three object references, a list of rows and a
// persistent listener each.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/PersistentListeners.h"
#include "engine/data/Template.h"
#include "engine/testing/Harness.h"

namespace {

struct BenchLabel : engine::Component {
  std::string text;
  int size = 0;
  engine::Color color;
  // The names given here are the keys that MenuJson writes under "fields", so a rename has to be
  // made in both places.
  static void Reflect(engine::Reflector<BenchLabel>& r) {
    r.Field("text", &BenchLabel::text)
        .Field("size", &BenchLabel::size)
        .Field("color", &BenchLabel::color);
  }
};

struct BenchPanel : engine::Component {
  engine::Ref<engine::SceneObject> title, close;
  engine::Ref<BenchLabel> label;
  std::vector<engine::Ref<engine::SceneObject>> rows;
  engine::PersistentListeners onClose;
  int closed = 0;
  void Close() { ++closed; }
  // Close is registered by name because each panel's onClose entry in the JSON names its target
  // method as a string.
  static void Reflect(engine::Reflector<BenchPanel>& r) {
    r.Field("title", &BenchPanel::title)
        .Field("close", &BenchPanel::close)
        .Field("label", &BenchPanel::label)
        .Field("rows", &BenchPanel::rows)
        .Field("onClose", &BenchPanel::onClose)
        .Method("Close", &BenchPanel::Close);
  }
};

// Builds the JSON for 1 + 20 * panels objects: 10 panels give 201. The root's own BenchPanel has
// no "fields", so only the panels below it carry references, rows and a listener.
std::string MenuJson(int panels = 10) {
  std::string j = R"({"name": "MenuBench", "components": [{"type": "BenchPanel"}], "children": [)";
  for (int p = 0; p < panels; ++p) {
    const std::string pn = "Panel" + std::to_string(p);
    if (p) j += ",";
    // References are written as "@" plus a path, so panel 3 points its title at "@Panel3/c0" and
    // its close at "@Panel3/c18". The number in the panel name keeps each panel's paths apart from
    // its siblings'.
    j += R"({"name": ")" + pn + R"(", "position": [0, )" + std::to_string(p * 10) + R"(],
      "components": [{"type": "BenchPanel", "fields": {
        "title": "@)" +
         pn + R"(/c0", "close": "@)" + pn + R"(/c18",
        "label": "@)" +
         pn + R"(/c1", "rows": ["@)" + pn + R"(/c2", "@)" + pn + R"(/c3", "@)" + pn + R"(/c4"],
        "onClose": [{"target": "@)" +
         pn + R"(", "type": "BenchPanel", "method": "Close"}]}}],
      "children": [)";
    // Children run from c0 to c18. A lower limit would leave the "close" path above without an
    // object to name.
    for (int c = 0; c < 19; ++c) {
      if (c) j += ",";
      j += R"({"name": "c)" + std::to_string(c) + R"(", "position": [)" + std::to_string(c) +
           R"(, 0], "components": [{"type": "BenchLabel", "fields": {"text": "Vàng )" +
           std::to_string(c) + R"(", "size": 24, "color": "#ffcc00ff"}}]})";
    }
    j += "]}";
  }
  j += "]}";
  return j;
}

// The harness is declared first, so it is built before the template and outlives it. Both
// component types are registered before Parse because the JSON refers to them by name.
struct Setup {
  engine::testing::Harness h;
  std::shared_ptr<engine::Template> tpl;
  engine::SceneObject* canvas = nullptr;
  Setup() {
    h.registry().Add<BenchLabel>("BenchLabel");
    h.registry().Add<BenchPanel>("BenchPanel");
    auto t = engine::Template::Parse(MenuJson(), "GameData/Menu/MenuBench.json");
    if (!t) throw std::runtime_error(t.error());
    tpl = t.value();
    canvas = engine::SceneObject::Create("Canvas");
  }
};

// Counts o itself plus everything below it, so a leaf gives 1. o must not be null.
int CountObjects(const engine::SceneObject* o) {
  int n = 1;
  for (int i = 0; i < o->ChildCount(); ++i) n += CountObjects(o->Child(i));
  return n;
}

// Setup is needed here for its registered types; its own 10-panel template is not the one
// measured. The text is built before the loop, so only reading it is timed.
void BM_ParseMenuTemplate(benchmark::State& state) {
  Setup s;
  const std::string json = MenuJson(static_cast<int>(state.range(0)));
  int objects = 0;
  for (auto _ : state) {
    auto t = engine::Template::Parse(json, "GameData/Menu/MenuBench.json");
    if (!t) {
      state.SkipWithError(t.error().c_str());
      return;
    }
    objects = CountObjects(t.value()->root());
    benchmark::DoNotOptimize(t);
  }
  state.counters["objects"] = objects;
  state.counters["json_bytes"] = static_cast<double>(json.size());
  // The throughput (bytes_per_second) the reader is measured by.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

// Destroying the copy is left out of the time but still done every round, so copies don't pile up
// under the canvas.
void BM_InstantiateMenuTemplate200(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    engine::SceneObject* copy = engine::Instantiate(*s.tpl, s.canvas);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  // Counted on the template, since every copy is already gone: 201 with Setup's default of 10
  // panels.
  state.counters["objects"] = CountObjects(s.tpl->root());
}

// Same work with destruction inside the timed part, and so without pausing the timer in each
// round.
void BM_InstantiateAndDestroyMenuTemplate200(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    engine::SceneObject* copy = engine::Instantiate(*s.tpl, s.canvas);
    engine::DestroyImmediate(copy);
  }
}

// 10, 100 and 1000 panels: the cost per byte should stay the same.
BENCHMARK(BM_ParseMenuTemplate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateMenuTemplate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateAndDestroyMenuTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace
