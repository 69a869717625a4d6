// Particle systems: play on enable, emission over game time, the end of a
// non-looping system, Stop letting particles finish, and their quads.

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/FixedClock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::ParticleSystem;
using engine::SceneObject;

class Particles : public RenderTest {
 protected:
  ParticleSystem* Make(bool loop) {
    obj = SceneObject::Create("fx");
    obj->SetActive(false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->loop = loop;
    ps->duration = 1;
    ps->emissionRate = 20;
    ps->startLifetime = 0.5f;
    obj->SetActive(true);
    return ps;
  }
  ~Particles() override { engine::Time::SetTimeScale(1); }
  SceneObject* obj = nullptr;
};

TEST_F(Particles, NonLoopingSystemEmitsForItsDurationThenEnds) {
  ParticleSystem* ps = Make(false);
  // Lifetimes vary by +-20 %: from 0.56 s to 0.84 s, none dies in the first 0.5 s.
  ps->startLifetime = 0.7f;
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(obj->GetComponent<engine::ParticleSystemRenderer>());
  h.StepSeconds(0.5, 0.05f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 20/s for 0.5 s, none old enough to die
  h.StepSeconds(0.6, 0.05f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the last ones are still alive
  h.StepSeconds(0.9, 0.05f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StopLetsParticlesFinishAndTimeScaleZeroFreezes) {
  ParticleSystem* ps = Make(true);
  h.StepSeconds(2, 0.05f);
  EXPECT_TRUE(ps->isPlaying());
  int alive = ps->particleCount();
  EXPECT_GT(alive, 5);
  engine::Time::SetTimeScale(0);
  h.StepFrames(30);
  EXPECT_EQ(ps->particleCount(), alive);
  engine::Time::SetTimeScale(1);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  h.StepSeconds(1, 0.05f);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  h.StepSeconds(0.2, 0.05f);
  EXPECT_GT(ps->particleCount(), 0);
  obj->SetActive(false);  // hiding clears; showing again plays from the start
  EXPECT_EQ(ps->particleCount(), 0);
  obj->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(Particles, BurstUnderOneSeedGivesTheSameParticles) {
  auto burst = [this](const char* name) {
    engine::Random::InitState(7);
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->emissionRate = 0;
    ps->burstCount = 12;
    ps->shapeRadius = 0.5f;
    o->SetActive(true);
    h.StepSeconds(0.2, 0.05f);
    return ps->particles();
  };
  // The first system stays alive, so the second one is made elsewhere in memory.
  auto first = burst("fx1");
  auto second = burst("fx2");
  ASSERT_EQ(first.size(), 12u);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i].position.x, second[i].position.x);
    EXPECT_EQ(first[i].position.y, second[i].position.y);
    EXPECT_EQ(first[i].velocity.x, second[i].velocity.x);
    EXPECT_EQ(first[i].lifetime, second[i].lifetime);
  }
}

// Under an object on the fixed-step clock a system advances in the fixed
// steps: the same particles after the same steps at 25 and 144 frames a
// second.
TEST(ParticlesOnTheFixedClock, TheSameParticlesComeAtAnyFrameRate) {
  auto run = [](float frame) {
    engine::testing::Harness h({.seed = 7});
    SceneObject* stage = SceneObject::Create("stage");
    engine::SetFixedClock(stage, true);
    SceneObject* o = SceneObject::Create("fx", stage);
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 30;
    ps->startLifetime = 0.4f;
    ps->gravity = 3;
    o->SetActive(true);
    h.StepSeconds(1.01, frame);  // 50 fixed steps
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f) << "advanced by whole steps only";
    return ps->particles();
  };
  const auto at25 = run(1 / 25.0f);
  const auto at144 = run(1 / 144.0f);
  ASSERT_GT(at25.size(), 5u);
  ASSERT_EQ(at144.size(), at25.size());
  for (size_t i = 0; i < at25.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at144[i].position.x, at25[i].position.x);
    EXPECT_EQ(at144[i].position.y, at25[i].position.y);
    EXPECT_EQ(at144[i].age, at25[i].age);
  }
}

TEST_F(Particles, BurstOnDemandComesFromTheMovedShapeAndKeepsTheCap) {
  ParticleSystem* ps = Make(false);
  ps->Stop();
  ps->emissionRate = 0;
  ps->shapeRadius = 0.25f;
  ps->maxParticles = 30;
  ps->shapePosition = {-2, 1, 0};
  ps->Emit(20);
  EXPECT_FALSE(ps->isPlaying()) << "a burst on demand does not start the system";
  ASSERT_EQ(ps->particleCount(), 20);
  for (const auto& p : ps->particles()) {
    EXPECT_LE(std::hypot(p.position.x + 2, p.position.y - 1), 0.25f + 1e-5f);
  }
  ps->shapePosition = {1, -2, 0};
  ps->Emit(20);  // only 10 fit under the cap
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_EQ(ps->emittedCount(), 30);
  const engine::Vec2 last = ps->particles().back().position;
  EXPECT_LE(std::hypot(last.x - 1, last.y + 2), 0.25f + 1e-5f);
  h.StepSeconds(1, 0.05f);  // lifetimes are at most 0.6 s: a stopped system still ages them
  EXPECT_EQ(ps->particleCount(), 0);
  obj->SetActive(false);
  EXPECT_EQ(ps->emittedCount(), 0) << "hiding starts the count again";
}

TEST_F(Particles, DrawnAsOneQuadEachInTheirColour) {
  ParticleSystem* ps = Make(true);
  ps->startColor = engine::Color{1, 0.5f, 0, 1};
  ps->endColor = ps->startColor;
  h.StepSeconds(0.5, 0.05f);
  h.Step(0.01f);
  const auto& cmds = pass->lastFrame().commands();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[1].indices.size(), static_cast<size_t>(ps->particleCount()) * 6);
  EXPECT_FLOAT_EQ(cmds[1].vertices[0].color.g, 0.5f);
  ps->Clear();
  h.Step(0.001f);
  EXPECT_EQ(pass->lastFrame().commands().size(), 1u);
}

}  // namespace
}  // namespace enginetest
