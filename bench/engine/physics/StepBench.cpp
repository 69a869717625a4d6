// Cost of one fixed step of the 2D world: an island-like scene of kinematic
// walkers with trigger boxes among static trigger zones (fences, water,
// food), plus a pile of dynamic boxes resting on a floor; an island of
// wandering dragons; a battle of two sides with projectiles. The island and
// the battle run with the world's caches on (cached:1) and off (cached:0,
// every collider's body and shape found again each step, every callback
// searching its object's components) in the same run. IslandsSideBySide
// keeps the density of one island and adds islands instead, so its cost
// shows how the step grows with the number of bodies alone.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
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

// Wanders inside a box by its transform, turning now and then, as island
// dragons do.
struct Wanderer : engine::Component {
  engine::Vec2 heading;
  engine::Vec2 centre;  // of its 60 x 40 island
  std::minstd_rand* rng = nullptr;

 protected:
  void Update() override {
    Vec3 p = sceneObject()->position() - Vec3(centre.x, centre.y, 0);
    if ((*rng)() % 50 == 0 || p.x < -30 || p.x > 30 || p.y < -20 || p.y > 20) {
      std::uniform_real_distribution<float> d(-1, 1);
      heading = {d(*rng), d(*rng)};
      if (p.x < -30) heading.x = 1;
      if (p.x > 30) heading.x = -1;
      if (p.y < -20) heading.y = 1;
      if (p.y > 20) heading.y = -1;
    }
    sceneObject()->SetPosition(sceneObject()->position() +
                               Vec3(heading.x * 0.04f, heading.y * 0.04f, 0));
  }
};

SceneObject* StaticTrigger(const std::string& name, Vec3 at, engine::Vec2 size) {
  SceneObject* z = SceneObject::Create(name);
  z->SetPosition(at);
  auto* c = z->AddComponent<engine::BoxCollider2D>();
  c->size = size;
  c->isTrigger = true;
  z->AddComponent<Counter>();
  return z;
}

// One 60 x 40 island around `centre`: `dragons` kinematic trigger bodies
// wandering among food (small static triggers) and the fences of pens (long
// thin static triggers).
void BuildIsland(engine::Vec2 centre, int dragons, std::minstd_rand& rng) {
  const Vec3 at(centre.x, centre.y, 0);
  for (int i = 0; i < 40; ++i) {
    StaticTrigger("food" + std::to_string(i),
                  at + Vec3(-28.0f + (i % 10) * 6.0f, -16.0f + (i / 10) * 10.0f, 0), {0.6f, 0.6f});
  }
  for (int i = 0; i < 12; ++i) {  // three pens of four fences
    float cx = -20.0f + (i / 4) * 20.0f;
    bool vertical = i % 2 == 0;
    float side = (i % 4) < 2 ? -4.0f : 4.0f;
    StaticTrigger("fence" + std::to_string(i),
                  at + (vertical ? Vec3(cx + side, 0, 0) : Vec3(cx, side, 0)),
                  vertical ? engine::Vec2(0.2f, 8) : engine::Vec2(8, 0.2f));
  }
  std::uniform_real_distribution<float> x(-30, 30), y(-20, 20);
  for (int i = 0; i < dragons; ++i) {
    SceneObject* d = SceneObject::Create("dragon" + std::to_string(i));
    d->SetPosition(at + Vec3(x(rng), y(rng), 0));
    d->AddComponent<Counter>();
    auto* w = d->AddComponent<Wanderer>();
    w->rng = &rng;
    w->centre = centre;
    d->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = d->AddComponent<engine::BoxCollider2D>();
    c->size = {1.2f, 0.8f};
    c->isTrigger = true;
  }
}

// Island: all dragons on one island, so their density grows with their
// number.
void Island(benchmark::State& state) {
  const int dragons = static_cast<int>(state.range(0));
  engine::physics_detail::SetCaching(state.range(1) != 0);
  {
    engine::testing::Harness h;
    std::minstd_rand rng(7);
    BuildIsland({0, 0}, dragons, rng);
    h.StepFrames(50, 0.02f);
    for (auto _ : state) h.Step(0.02f);  // one frame = one fixed step
    state.SetItemsProcessed(state.iterations());
  }
  engine::physics_detail::SetCaching(true);
}

// Islands of 50 dragons each, side by side (`dragons` / 50 of them, five to
// a row, 4 units of sea between): the density of one island at every count.
void IslandsSideBySide(benchmark::State& state) {
  const int dragons = static_cast<int>(state.range(0));
  engine::testing::Harness h;
  std::minstd_rand rng(7);
  for (int i = 0; i < dragons / 50; ++i) {
    BuildIsland({static_cast<float>(i % 5) * 64.0f, static_cast<float>(i / 5) * 44.0f}, 50, rng);
  }
  h.StepFrames(50, 0.02f);
  for (auto _ : state) h.Step(0.02f);
  state.SetItemsProcessed(state.iterations());
}

// Flies straight and comes back from the far side, like a stream of shots.
struct Shot : engine::Component {
  float speed = 0;

 protected:
  void Update() override {
    Vec3 p = sceneObject()->position();
    if (p.x > 12 || p.x < -12) sceneObject()->SetPosition({speed > 0 ? -12.0f : 12.0f, p.y, 0});
  }
};

// Battle: two sides of `fighters` kinematic fighters (a solid body box and a
// trigger hitbox on a child), 2 × fighters projectiles (kinematic circle
// triggers flying by velocity across the field).
void Battle(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  engine::physics_detail::SetCaching(state.range(1) != 0);
  {
    engine::testing::Harness h;
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < fighters; ++i) {
        SceneObject* f = SceneObject::Create("fighter" + std::to_string(side) + "_" +
                                             std::to_string(i));
        f->SetPosition({side ? 8.0f - (i % 3) : -8.0f + (i % 3), -9.0f + (i % 10) * 2.0f, 0});
        f->AddComponent<Counter>();
        auto* rb = f->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        f->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.2f};
        SceneObject* hit = SceneObject::Create("hitbox", f);
        hit->SetLocalPosition({0, 0.3f, 0});
        auto* hc = hit->AddComponent<engine::BoxCollider2D>();
        hc->size = {1.0f, 0.6f};
        hc->isTrigger = true;
        hit->AddComponent<Counter>();
      }
    }
    for (int i = 0; i < 2 * fighters; ++i) {
      SceneObject* s = SceneObject::Create("shot" + std::to_string(i));
      float speed = i % 2 ? 6.0f : -6.0f;
      s->SetPosition({-12.0f + (i * 0.37f), -9.5f + (i % 20) * 1.0f, 0});
      s->AddComponent<Counter>();
      s->AddComponent<Shot>()->speed = speed;
      auto* rb = s->AddComponent<engine::Rigidbody2D>();
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
      rb->SetVelocity({speed, 0});
      auto* c = s->AddComponent<engine::CircleCollider2D>();
      c->radius = 0.15f;
      c->isTrigger = true;
    }
    h.StepFrames(50, 0.02f);
    for (auto _ : state) h.Step(0.02f);
    state.SetItemsProcessed(state.iterations());
  }
  engine::physics_detail::SetCaching(true);
}

}  // namespace

BENCHMARK(Island)
    ->ArgNames({"dragons", "cached"})
    ->ArgsProduct({{50, 150, 500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(IslandsSideBySide)
    ->ArgName("dragons")
    ->Arg(50)
    ->Arg(150)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Battle)
    ->ArgNames({"fighters", "cached"})
    ->ArgsProduct({{30, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Step)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({50, 400})
    ->Args({200, 400})
    ->Unit(benchmark::kMicrosecond);
