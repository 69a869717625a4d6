// The orbiting ornament: a closed circle around its centre, a seeded speed
// of its own, and no skip when the angle wraps past a full turn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "IslandFixture.h"
#include "game/island/BuomBuomBay.h"

namespace game::islandtest {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

class BuomTest : public IslandTest {
 protected:
  BuomBuomBay* Make(Vec3 centrePos) {
    SceneObject* centre = SceneObject::Create("tam");
    centre->SetPosition(centrePos);
    buom = SceneObject::Create("buom", centre)->AddComponent<BuomBuomBay>();
    buom->rotationCenter = centre;
    return buom;
  }
  BuomBuomBay* buom = nullptr;
};

TEST_F(BuomTest, SpeedGetsASeededJitterOnce) {
  const float drawn = engine::RandomGenerator(77).Range(-0.3f, 0.3f);
  engine::Random::InitState(77);
  Make({0, 0, 0});
  h.StepFrames(3);
  EXPECT_FLOAT_EQ(buom->angularSpeed, 2 + drawn);
}

TEST_F(BuomTest, WrapsWithoutAJump) {
  Make({1, -2, 5});
  h.Step();  // Start: the speed is drawn
  const float dt = 1.0f / 60;
  const float stepAngle = dt * buom->angularSpeed;
  // Just short of a full turn: the next frame's step crosses it.
  buom->angle = kTurn - stepAngle / 3;
  h.Step(dt);
  const Vec3 before = buom->sceneObject()->position();
  EXPECT_LT(buom->angle, kTurn);
  EXPECT_NEAR(buom->angle, stepAngle * 2 / 3, 1e-4f) << "the part past the turn is kept";
  h.Step(dt);
  const Vec3 after = buom->sceneObject()->position();

  // The chord across the wrap is the chord of any other step.
  const float chord = 2 * buom->rotationRadius * std::sin(stepAngle / 2);
  EXPECT_NEAR(Vec3::Distance(before, after), chord, 1e-4f);
  for (const Vec3& p : {before, after}) {
    EXPECT_NEAR(std::hypot(p.x - 1, p.y + 2), buom->rotationRadius, 1e-4f) << "on the circle";
    EXPECT_FLOAT_EQ(p.z, 0);
  }
  EXPECT_FLOAT_EQ(buom->posX, after.x);
  EXPECT_FLOAT_EQ(buom->posY, after.y);
}

TEST_F(BuomTest, RunningBackwardsWrapsIntoOneTurnToo) {
  Make({0, 0, 0});
  h.Step();
  buom->angularSpeed = -2;
  buom->angle = 0.01f;
  h.Step(0.1f);
  EXPECT_NEAR(buom->angle, kTurn + 0.01f - 0.2f, 1e-4f);
}

TEST_F(BuomTest, WithoutACentreItStaysPutAndSaysSo) {
  CaptureLog();
  buom = SceneObject::Create("buom")->AddComponent<BuomBuomBay>();
  buom->sceneObject()->SetPosition({3, 4, 0});
  h.StepFrames(5);
  EXPECT_EQ(buom->sceneObject()->position(), Vec3(3, 4, 0));
  EXPECT_TRUE(Logged("no rotationCenter"));
}

}  // namespace
}  // namespace game::islandtest
