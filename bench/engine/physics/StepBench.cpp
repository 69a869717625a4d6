// Cost of one fixed step of the 2D world: an island-like scene of kinematic
// walkers with trigger boxes among static trigger zones (fences, water,
// food), plus a pile of dynamic boxes resting on a floor.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

struct Counter : engine::Component, engine::PhysicsCallbacks2D {
  int n = 0;
  void OnTriggerEnter2D(engine::Collider2D*) override { ++n; }
  void OnTriggerExit2D(engine::Collider2D*) override { ++n; }
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++n; }
};

// Walkers move every frame, as island dragons do, by their transform.
struct Walker : engine::Component {
  float dir = 1;

 protected:
  void Update() override {
    Vec3 p = sceneObject()->position();
    if (p.x > 20) dir = -1;
    if (p.x < -20) dir = 1;
    sceneObject()->SetPosition(p + Vec3(dir * 0.05f, 0, 0));
  }
};

void Step(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  const int boxes = static_cast<int>(state.range(1));
  engine::testing::Harness h;
  for (int i = 0; i < 60; ++i) {  // static trigger zones
    SceneObject* z = SceneObject::Create("zone" + std::to_string(i));
    z->SetPosition({-20.0f + (i % 20) * 2.0f, -6.0f + (i / 20) * 6.0f, 0});
    auto* c = z->AddComponent<engine::BoxCollider2D>();
    c->size = {0.8f, 3};
    c->isTrigger = true;
  }
  for (int i = 0; i < walkers; ++i) {
    SceneObject* w = SceneObject::Create("walker" + std::to_string(i));
    w->SetPosition({-20.0f + (i * 7 % 40), -8.0f + (i % 17), 0});
    w->AddComponent<Counter>();
    w->AddComponent<Walker>()->dir = i % 2 ? 1.0f : -1.0f;
    w->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    w->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  }
  SceneObject* floor = SceneObject::Create("floor");
  floor->SetPosition({0, -30, 0});
  floor->AddComponent<engine::BoxCollider2D>()->size = {200, 1};
  for (int i = 0; i < boxes; ++i) {
    SceneObject* b = SceneObject::Create("box" + std::to_string(i));
    b->SetPosition({-40.0f + (i % 80) * 1.01f, -29.0f + (i / 80) * 1.01f, 0});
    b->AddComponent<engine::Rigidbody2D>();
    b->AddComponent<engine::BoxCollider2D>();
  }
  h.StepFrames(50, 0.02f);             // settle
  for (auto _ : state) h.Step(0.02f);  // one frame = one fixed step
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(Step)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({50, 400})
    ->Args({200, 400})
    ->Unit(benchmark::kMicrosecond);
