// Cost of tearing objects down, per object, at 1k, 10k and 30k objects:
// destroying every child of one parent in one frame, delayed destroys that
// fall due in one frame, and unloading a scene of N roots. Each should cost
// the same per object whatever N is.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace {

struct Idle : engine::Component {};

// Hosts a routine that waits for longer than the bench runs.
struct Waiter : engine::Component {
  static engine::Routine Sleep() { co_await engine::Wait(1000); }
  void Start() override { StartRoutine(Sleep()); }
};

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One parent with N children, each with a component C, all destroyed in
// the same frame.
template <class C>
void DestroyChildren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::testing::Harness h;
  for (auto _ : state) {
    engine::SceneObject* parent = engine::SceneObject::Create("parent");
    for (int i = 0; i < n; ++i) engine::SceneObject::Create("c" + std::to_string(i), parent)->AddComponent<C>();
    h.Step();
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) engine::Destroy(parent->Child(i));
    h.Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    engine::DestroyImmediate(parent);
  }
  Report(state, n);
}

void BM_DestroyChildrenOfOneParent(benchmark::State& state) { DestroyChildren<Idle>(state); }

// The same with a routine on every child (a battle's end): each host's
// routines are found without a scan.
void BM_DestroyRoutineHosts(benchmark::State& state) { DestroyChildren<Waiter>(state); }

// N roots given Destroy(obj, delay) at once; all fall due in one frame.
void BM_DelayedDestroyDueTogether(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::testing::Harness h;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("d" + std::to_string(i));
      o->AddComponent<Idle>();
      engine::Destroy(o, 0.5f);
    }
    h.Step();
    h.StepSeconds(0.45);
    auto t0 = Clock::now();
    h.StepSeconds(0.1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  Report(state, n);
}

// A scene of N roots replaced by an empty one.
void BM_UnloadSceneOfRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::testing::Harness h;
  engine::SceneManager::RegisterScene("Full", [n](engine::Scene&) {
    for (int i = 0; i < n; ++i) engine::SceneObject::Create("r" + std::to_string(i))->AddComponent<Idle>();
  });
  engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
  for (auto _ : state) {
    h.LoadScene("Full");
    auto t0 = Clock::now();
    h.LoadScene("Empty");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  Report(state, n);
}

BENCHMARK(BM_DestroyRoutineHosts)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelayedDestroyDueTogether)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadSceneOfRoots)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
