// World queries: point, circle and ray look-ups with layer masks, and the
// screen-point raycaster the event system uses for world objects.

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/render/Camera.h"

namespace physicstest {
namespace {

using engine::Physics2D;

// PhysicsFixture is a base, so its constructor has finished before the Queries constructor calls
// Make.
class Queries : public ::testing::Test, public PhysicsFixture {
 protected:
  Queries() {
    // Box covers -1 to 1 on both axes. Ball, a trigger circle of radius 1 on layer 3, covers x
    // from 4 to 6, which leaves a gap from 1 to 4.
    box = Make({"Box", {0, 0}, {2, 2}});
    ball = Make({"Ball", {5, 0}, {1, 1}, true, Body::None, 1, nullptr, true});
    ball->SetLayer(3);
  }
  SceneObject* box;
  SceneObject* ball;
};

TEST_F(Queries, PointAndCircleWithLayerMasks) {
  Collider2D* boxC = box->GetComponent<BoxCollider2D>();
  Collider2D* ballC = ball->GetComponent<CircleCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, -0.9f}), boxC);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0.9f}), ballC) << "triggers are found";
  // The mask has a bit for each layer: ~(1 << 3) leaves out only Ball's layer, and 1 << 3 keeps
  // only that one.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0.9f}, ~(1 << 3)), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0.9f}, 1 << 3), ballC);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);
  // Reaches from x = 2.9 to 4.1, so it touches Ball's edge at 4 but not Box's at 1. The wider
  // circle below spans 0.5 to 4.5 and meets both.
  EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 0.6f), ballC);
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 2.0f).size(), 2u);

  box->SetPosition({20, 0, 0});  // seen at once, without a step
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), boxC);

  box->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
}

TEST_F(Queries, CollidersFollowScaleFlipRotationAndParents) {
  SceneObject* parent = SceneObject::Create("Flip");
  parent->SetPosition({10, 10, 0});
  parent->SetLocalScale({-2, 1, 1});  // mirrored and stretched along x
  SceneObject* child = Make({"Child", {0, 0}, {1, 1}, false, Body::None, 1, parent});
  // Make placed the child at the world origin; this brings it onto the parent, so only the offset
  // separates them.
  child->SetLocalPosition({0, 0, 0});
  child->GetComponent<BoxCollider2D>()->offset = {1, 0};  // lands at x = 10 - 2
  EXPECT_EQ(Physics2D::OverlapPoint({8, 10}), child->GetComponent<BoxCollider2D>());
  // The width of 1 is doubled by the scale, so the box covers x from 7 to 9. Unscaled it would end
  // at 8.5 and miss this point.
  EXPECT_EQ(Physics2D::OverlapPoint({8.9f, 10}), child->GetComponent<BoxCollider2D>())
      << "2 units wide";
  // An offset that was stretched but not mirrored would land here, at 10 + 2.
  EXPECT_EQ(Physics2D::OverlapPoint({12, 10}), nullptr);

  parent->SetLocalScale({1, 1, 1});
  parent->SetEulerAngles({0, 0, 90});  // the offset now points up
  auto* box = child->GetComponent<BoxCollider2D>();
  box->size = {2, 0.5f};
  // The offset turns from (1, 0) to (0, 1), so the centre is (10, 11). The 2 by 0.5 box now covers
  // y from 10 to 12 and x from 9.75 to 10.25.
  EXPECT_EQ(Physics2D::OverlapPoint({10, 11.9f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 11}), nullptr)
      << "the long side turned with the object";

  SceneObject* ring = Make({"Ring", {-10, -10}, {0.5f, 0}, false, Body::None, 1, nullptr, true});
  ring->SetLocalScale({3, 1, 1});  // circles take the larger scale
  // The radius becomes 0.5 * 3 = 1.5, which puts the top of the ring at y = -8.5, between the two
  // points.
  EXPECT_TRUE(ring->GetComponent<CircleCollider2D>()->OverlapPoint({-10, -8.6f}));
  EXPECT_FALSE(ring->GetComponent<CircleCollider2D>()->OverlapPoint({-10, -8.4f}));
}

TEST_F(Queries, RaycastFindsTheNearestAndStartsInside) {
  auto hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.sceneObject(), box);
  EXPECT_NEAR(hit.distance, 4, 0.02f);
  EXPECT_NEAR(hit.point.x, -1, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);

  auto inside = Physics2D::Raycast({0.5f, 0}, {1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.sceneObject(), box);
  // A ray that starts inside a collider hits it at distance 0, with a normal opposite to the ray's
  // direction.
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.normal, Vec2(-1, 0));

  // The direction has length 2, yet the distance is still in world units: from -5 to Ball's edge
  // at 4 is 9. The mask lets the ray pass through Box.
  auto masked = Physics2D::Raycast({-5, 0}, {2, 0}, 20, 1 << 3);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked.sceneObject(), ball);
  EXPECT_NEAR(masked.distance, 9, 0.02f);

  // Three misses: a range of 3 when Box is 4 away, a ray pointing up past everything, and a
  // direction of zero length.
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 1}));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));
}

TEST_F(Queries, ScreenPointListsObjectsTopmostFirst) {
  engine::RegisterCamera(h.registry());
  engine::Screen::SetSize(1920, 1080);
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  camObj->AddComponent<engine::Camera>()->orthographicSize = 5;

  SceneObject* front = Make({"Front", {0, 0}, {1, 1}, true});
  // Make sets z to 0, so the depth is given afterwards. At -1 Front is nearer to the camera at -10
  // than Box is.
  front->SetPosition({0, 0, -1});
  // the screen centre is world (0, 0): Box (z 0) and Front (z -1)
  auto hits = Physics2D::RaycastScreenPoint({960, 540});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], front);
  EXPECT_EQ(hits[1], box);

  // a renderer's order replaces the default
  Physics2D::SetPickOrder([](const Collider2D& a, const Collider2D& b) {
    // Returns true when a is to be listed before b; the larger z now comes first, which reverses
    // the two hits.
    return a.sceneObject()->position().z > b.sceneObject()->position().z;
  });
  hits = Physics2D::RaycastScreenPoint({960, 540});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], box);

  // (5, 0) in world is 5 units right of the centre: 108 pixels a unit
  hits = Physics2D::RaycastScreenPoint({960 + 5 * 108, 540});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], ball);
  // This pixel is about 8.8 units to the side of the centre and 4.9 units above or below it, far
  // from all three objects.
  EXPECT_TRUE(Physics2D::RaycastScreenPoint({10, 10}).empty());
}

}  // namespace
}  // namespace physicstest
