// One frame of a busy screen: 500 world sprites (100 animated, 200 in 50
// sorting groups, 200 loose, plus two particle effects) and 2 000 UI
// objects on a screen canvas (40 panels of 49 items: images, and a text for
// every fourth), headless (NullRenderer) and in an SDL window (run it under
// xvfb-run for the windowed figure). The frame is the whole Tick: input,
// UI layout, animators, particles, sorting, draw lists and the backend.
// BM_HeadlessSprites scales the world half (same mix, no UI) from 200 to
// 20 000 sprites and reports the cost per sprite, which should stay flat.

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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// The keys are half a second apart in a one-second loop, so at RunFrames' 1/60 s step the sprite
// key changes every 30 frames. BuildScene dereferences the parse result directly, so this text has
// to stay valid.
const char* kLoop = R"({"states": [{"name": "Idle", "length": 1, "loop": true,
  "frames": [{"time": 0, "sprite": "bench/a"}, {"time": 0.5, "sprite": "bench/b"}]}]})";

// RunFrames declares this after the harness, so it is destroyed first. It stays empty when the UI
// half is off.
struct Busy {
  std::vector<Ref<SceneObject>> ui;  // the canvas
};

// `sprites` world sprites: a fifth animated, two fifths in sorting groups of
// four, two fifths loose.
void BuildScene(IRenderer& r, Busy& busy, bool world = true, bool withUi = true,
                int sprites = 500) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  std::vector<std::uint8_t> px(64 * 64 * 4, 200);
  auto tex = r.CreateTexture(64, 64, px.data());
  auto sprite = Sprite::Create(tex);
  auto controller = *AnimatorController::Parse(kLoop, "bench");
  // The fixed seed gives the same positions and orders on every run. The product wraps at 32 bits,
  // and the shift drops the low bits, which repeat with short periods in this kind of generator.
  // An extra rnd() call changes everything placed after it.
  uint32_t seed = 7;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  auto place = [&](SceneObject* o) {
    // Braces evaluate left to right, so x takes the first draw and y the second. Draws of 1234 and
    // 567 give 12.34 - 8 = 4.34 and 5.67 - 4.5 = 1.17.
    o->SetPosition({static_cast<float>(rnd() % 1600) / 100.0f - 8,
                    static_cast<float>(rnd() % 900) / 100.0f - 4.5f, 0});
  };
  // The three shares use integer division and add up to `sprites` for multiples of 10: 500 gives
  // 100 + 50 * 4 + 200. A count of 25 would give 5 + 8 + 10 = 23.
  for (int i = 0; world && i < sprites / 5; ++i) {
    SceneObject* o = SceneObject::Create("anim");
    place(o);
    o->AddComponent<SpriteRenderer>()->sortingOrder = static_cast<int>(rnd() % 20);
    o->AddComponent<Animator>()->SetController(controller);
  }
  for (int g = 0; world && g < sprites / 10; ++g) {
    SceneObject* root = SceneObject::Create("group");
    place(root);
    root->AddComponent<SortingGroup>()->sortingOrder = static_cast<int>(rnd() % 20);
    for (int k = 0; k < 4; ++k) {
      SceneObject* o = SceneObject::Create("part", root);
      o->SetLocalPosition({0.1f * k, 0.05f * k, 0});
      auto* sr = o->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      // Orders 0 to 3 repeat in every group; only the root's order is random.
      sr->sortingOrder = k;
    }
  }
  for (int i = 0; world && i < sprites * 2 / 5; ++i) {
    SceneObject* o = SceneObject::Create("loose");
    place(o);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = static_cast<int>(rnd() % 20);
  }
  // There are two effects whatever `sprites` is, so their cost weighs most per sprite at the
  // smallest count.
  for (int i = 0; world && i < 2; ++i) {
    SceneObject* o = SceneObject::Create("fx");
    place(o);
    o->AddComponent<ParticleSystem>()->emissionRate = 30;
  }

  if (!withUi) return;
  SceneObject* canvasObj = SceneObject::Create("Canvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<Canvas>();
  for (int p = 0; p < 40; ++p) {
    SceneObject* panel = SceneObject::Create("panel", canvasObj);
    auto* prt = panel->AddComponent<RectTransform>();
    // Eight columns by five rows with gaps of 10: p = 13 is column 5, row 1, at (350, -200).
    prt->SetAnchoredPosition(
        {static_cast<float>((p % 8) * 230 - 800), static_cast<float>((p / 8) * 200 - 400)});
    prt->SetSizeDelta({220, 190});
    panel->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.8f};
    for (int c = 0; c < 49; ++c) {
      SceneObject* item = SceneObject::Create("item" + std::to_string(c), panel);
      auto* rt = item->AddComponent<RectTransform>();
      rt->SetAnchoredPosition(
          {static_cast<float>((c % 7) * 30 - 90), static_cast<float>((c / 7) * 26 - 80)});
      rt->SetSizeDelta({28, 24});
      // c = 0, 4, ..., 48 makes 13 texts and 36 images a panel, so the 520 texts share 13 distinct
      // strings.
      if (c % 4 == 0) {
        auto* t = item->AddComponent<Text>();
        t->text = "Vàng " + std::to_string(c);
        t->fontSize = 12;
      } else {
        item->AddComponent<Image>()->sprite = sprite;
      }
    }
  }
  busy.ui.emplace_back(canvasObj);
}

// Each call builds a fresh harness and scene. Both systems are installed even when one half is
// off, so the separate halves need not add up to the full frame. `r` must outlive the call.
void RunFrames(benchmark::State& state, IRenderer& r, bool world = true, bool withUi = true,
               int sprites = 500) {
  testing::Harness h;
  h.Register(RegisterRender);
  h.Register(RegisterUi);
  Graphics::SetRenderer(&r);
  auto& ui = UiSystem::Install(h.runtime());
  auto& pass = h.runtime().Emplace<DrawPass>(r);
  Busy busy;
  BuildScene(r, busy, world, withUi, sprites);
  // These frames run before the timed loop, which keeps first-frame work out of the figure.
  h.StepFrames(3);
  for (auto _ : state) h.Step(1.0f / 60.0f);
  state.counters["commands"] = static_cast<double>(pass.lastFrame().commands().size());
  state.counters["uiObjects"] = ui.lastLayout().objects;
  // Iterations over timed seconds: 600 in 2 s reads 300. No benchmark here asks for real time, so
  // the library divides by CPU time.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The global pointer is cleared before the caller's renderer is destroyed.
  Graphics::SetRenderer(nullptr);
}

void BM_HeadlessFrame_500Sprites_2000Ui(benchmark::State& state) {
  NullRenderer r;
  RunFrames(state, r);
}

// The two halves alone.
void BM_HeadlessFrame_500SpritesOnly(benchmark::State& state) {
  NullRenderer r;
  RunFrames(state, r, true, false);
}
void BM_HeadlessFrame_2000UiOnly(benchmark::State& state) {
  NullRenderer r;
  RunFrames(state, r, false, true);
}

void BM_HeadlessSprites(benchmark::State& state) {
  NullRenderer r;
  int n = static_cast<int>(state.range(0));
  RunFrames(state, r, true, false, n);
  // Set after RunFrames, when the iteration count is final. The inverted rate is seconds per
  // sprite: 1000 frames of 2000 sprites in 4 s give 0.000002.
  state.counters["perSprite"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SdlFrame_500Sprites_2000Ui(benchmark::State& state) {
  std::string why;
  auto r = SdlRenderer::Create({.width = 1920, .height = 1080}, &why);
  // Without a window the benchmark is reported as skipped with the reason, and must return before
  // the timed loop.
  if (!r) {
    state.SkipWithError(("no window: " + why).c_str());
    return;
  }
  state.SetLabel(r->driverName());
  RunFrames(state, *r);
}

BENCHMARK(BM_HeadlessFrame_500Sprites_2000Ui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrame_500SpritesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrame_2000UiOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessSprites)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrame_500Sprites_2000Ui)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
