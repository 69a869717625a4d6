// One frame of a busy screen: 500 world sprites (100 animated, 200 in 50
// sorting groups, 200 loose, plus two particle effects) and 2 000 UI
// objects, headless (NullRenderer) and in an SDL window (run it under
// xvfb-run for the windowed figure).
//
// The UI objects are drawn by a screen layer that walks them and emits one
// quad each and a text run for every fourth, the draw-list work the UI
// module's canvases do.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

const char* kLoop = R"({"states": [{"name": "Idle", "length": 1, "loop": true,
  "frames": [{"time": 0, "sprite": "bench/a"}, {"time": 0.5, "sprite": "bench/b"}]}]})";

struct Busy {
  std::vector<Ref<SceneObject>> ui;
};

void BuildScene(IRenderer& r, Busy& busy) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  std::vector<std::uint8_t> px(64 * 64 * 4, 200);
  auto tex = r.CreateTexture(64, 64, px.data());
  auto sprite = Sprite::Create(tex);
  auto controller = *AnimatorController::Parse(kLoop, "bench");
  uint32_t seed = 7;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  auto place = [&](SceneObject* o) {
    o->SetPosition({static_cast<float>(rnd() % 1600) / 100.0f - 8, static_cast<float>(rnd() % 900) / 100.0f - 4.5f, 0});
  };
  for (int i = 0; i < 100; ++i) {
    SceneObject* o = SceneObject::Create("anim");
    place(o);
    o->AddComponent<SpriteRenderer>()->sortingOrder = static_cast<int>(rnd() % 20);
    o->AddComponent<Animator>()->SetController(controller);
  }
  for (int g = 0; g < 50; ++g) {
    SceneObject* root = SceneObject::Create("group");
    place(root);
    root->AddComponent<SortingGroup>()->sortingOrder = static_cast<int>(rnd() % 20);
    for (int k = 0; k < 4; ++k) {
      SceneObject* o = SceneObject::Create("part", root);
      o->SetLocalPosition({0.1f * k, 0.05f * k, 0});
      auto* sr = o->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      sr->sortingOrder = k;
    }
  }
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = SceneObject::Create("loose");
    place(o);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = static_cast<int>(rnd() % 20);
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* o = SceneObject::Create("fx");
    place(o);
    o->AddComponent<ParticleSystem>()->emissionRate = 30;
  }

  SceneObject* canvas = SceneObject::Create("Canvas");
  for (int p = 0; p < 40; ++p) {
    SceneObject* panel = SceneObject::Create("panel", canvas);
    busy.ui.emplace_back(panel);
    for (int c = 0; c < 49; ++c) busy.ui.emplace_back(SceneObject::Create("item", panel));
  }
  DrawPass::SetScreenLayer("bench.ui", 0, [&busy, &r, tex](DrawList& list) {
    int i = 0;
    for (const auto& ref : busy.ui) {
      SceneObject* o = ref.Get();
      if (!o || !o->activeInHierarchy()) continue;
      float x = static_cast<float>((i * 37) % 1800), y = static_cast<float>((i * 53) % 1000);
      Vec2 c[4] = {{x, y}, {x + 80, y}, {x + 80, y + 30}, {x, y + 30}};
      Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      list.Quad(i % 3 ? tex : nullptr, c, uv, Color{1, 1, 1, 0.9f});
      if (i % 4 == 0) {
        Vec2 m = r.MeasureText(o->name(), 22, false);
        list.TextRun(o->name(), {x + (80 - m.x) / 2, y + 4}, 22, false, Color::black());
      }
      ++i;
    }
  });
}

void RunFrames(benchmark::State& state, IRenderer& r) {
  testing::Harness h;
  h.Register(RegisterRender);
  Graphics::SetRenderer(&r);
  auto& pass = h.runtime().Emplace<DrawPass>(r);
  Busy busy;
  BuildScene(r, busy);
  h.StepFrames(3);
  for (auto _ : state) h.Step(1.0f / 60.0f);
  state.counters["commands"] = static_cast<double>(pass.lastFrame().commands().size());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DrawPass::SetScreenLayer("bench.ui", 0, nullptr);
  Graphics::SetRenderer(nullptr);
}

void BM_HeadlessFrame_500Sprites_2000Ui(benchmark::State& state) {
  NullRenderer r;
  RunFrames(state, r);
}

void BM_SdlFrame_500Sprites_2000Ui(benchmark::State& state) {
  std::string why;
  auto r = SdlRenderer::Create({.width = 1920, .height = 1080}, &why);
  if (!r) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  state.SetLabel(r->driverName());
  RunFrames(state, *r);
}

BENCHMARK(BM_HeadlessFrame_500Sprites_2000Ui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrame_500Sprites_2000Ui)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
