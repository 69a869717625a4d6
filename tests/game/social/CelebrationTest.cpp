// The celebration effect: star bursts over its menu while the menu is open
// (seeded random), and its return under the menu after the menu closes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "game/social/Celebration.h"

namespace game {
namespace {

using engine::ParticleSystem;
using engine::SceneObject;

constexpr float kFrame = 0.02f;

class CelebrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(20240917);
    menu = SceneObject::Create("MenuQua");
    SceneObject::Create("Panel", menu);
    fx = SceneObject::Create("Celebration", menu);
    fx->SetActive(false);
    ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = 0.2f;
    ps->maxParticles = 1000;
    auto* c = fx->AddComponent<Celebration>();
    c->celebrate = ps;
  }

  // Steps `seconds` frame by frame and records each burst (the emitted
  // count rising within one frame) with the shape's place at that moment.
  void Watch(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      const int before = ps->emittedCount();
      h.Step(kFrame);
      if (ps->emittedCount() == before) continue;
      sizes.push_back(ps->emittedCount() - before);
      offsets.insert({ps->shapePosition.x, ps->shapePosition.y});
    }
  }

  engine::testing::Harness h;
  SceneObject* menu = nullptr;
  SceneObject* fx = nullptr;
  ParticleSystem* ps = nullptr;
  std::vector<int> sizes;
  std::set<std::pair<float, float>> offsets;
};

TEST_F(CelebrationTest, BurstsAtOnceThenEveryThirdOfASecondToASecond) {
  fx->SetActive(true);
  EXPECT_EQ(ps->emittedCount(), 20) << "the first burst fires as the menu opens";
  offsets.insert({ps->shapePosition.x, ps->shapePosition.y});
  Watch(10 - kFrame);
  const int bursts = 1 + static_cast<int>(sizes.size());
  EXPECT_GE(bursts, 10);
  EXPECT_LE(bursts, 34);
  for (int n : sizes) EXPECT_EQ(n, 20);
  EXPECT_EQ(ps->emittedCount(), 20 * bursts);
  EXPECT_GT(offsets.size(), 1u) << "the bursts move about";
  for (auto [x, y] : offsets) {
    EXPECT_EQ(x, std::floor(x));
    EXPECT_EQ(y, std::floor(y));
    EXPECT_GE(x, -2);
    EXPECT_LE(x, 1);
    EXPECT_GE(y, -2);
    EXPECT_LE(y, 1);
  }
}

TEST_F(CelebrationTest, FiveSecondsAfterTheMenuHidesTheEffectIsBackAsItsFirstChild) {
  SceneObject* layer = SceneObject::Create("TrenCung");
  fx->SetActive(true);
  fx->SetParent(layer);  // lifted above the menu, as a template may do
  Watch(1);
  menu->SetActive(false);
  const int atClose = ps->emittedCount();
  Watch(4.9);
  EXPECT_EQ(fx->parent(), layer) << "not before 5 s";
  EXPECT_EQ(ps->emittedCount(), atClose) << "no burst once the menu is closed";
  Watch(1.2);  // the close is noticed at the next wake, at most 1 s later
  ASSERT_EQ(fx->parent(), menu);
  EXPECT_EQ(fx->GetSiblingIndex(), 0);
}

TEST_F(CelebrationTest, ReopeningTheMenuFiresAgainAtOnce) {
  fx->SetActive(true);
  Watch(2);
  menu->SetActive(false);  // hides the effect too: its routine ends
  h.Step(kFrame);
  EXPECT_EQ(ps->emittedCount(), 0);
  menu->SetActive(true);
  EXPECT_EQ(ps->emittedCount(), 20);
  EXPECT_EQ(fx->parent(), menu);
}

}  // namespace
}  // namespace game
