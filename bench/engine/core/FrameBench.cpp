// Per-frame cost of the runtime: 10 000 objects, 5 000 of them with a
// component that updates every frame (plus 5 000 idle components).

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
 protected:
  void Update() override { angle += 1.0f; }
};

struct Idle : engine::Component {};

struct Mover : engine::Component {
 protected:
  void Update() override { sceneObject()->SetLocalPosition(sceneObject()->localPosition() + engine::Vec3{0.01f, 0, 0}); }
};

template <class Updating>
void Frame(benchmark::State& state) {
  engine::testing::Harness h;
  // 100 roots with 99 children each: 10 000 objects.
  int made = 0;
  for (int r = 0; r < 100; ++r) {
    engine::SceneObject* root = engine::SceneObject::Create("root" + std::to_string(r));
    ++made;
    for (int c = 0; c < 99; ++c) {
      engine::SceneObject* o = engine::SceneObject::Create("o" + std::to_string(c), root);
      if (made % 2 == 0) {
        o->AddComponent<Updating>();
      } else {
        o->AddComponent<Idle>();
      }
      ++made;
    }
  }
  h.StepFrames(2);  // Start and the first Update out of the way
  for (auto _ : state) h.Step(1.0f / 60.0f);
  state.counters["objects"] = made;
}

void BM_Frame10kObjects5kUpdating(benchmark::State& s) { Frame<Spinner>(s); }
void BM_Frame10kObjects5kMovingTransforms(benchmark::State& s) { Frame<Mover>(s); }

BENCHMARK(BM_Frame10kObjects5kUpdating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kObjects5kMovingTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
