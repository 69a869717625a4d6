/*
 * Checks how an orthographic camera converts between screen pixels and world points, and how the
 * main camera is picked. A table drives one round-trip test: each row gives a screen size, a half
 * height, a camera position and a matching pair of points. Two more tests cover the tag, enabled
 * and active state, and an aspect set by hand. The screen size is global, so the table test puts
 * it back to 1920 x 1080 at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "tests/CaseName.h"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  int width, height;
  float size;
  Vec3 camPos;
  Vec3 screen;
  Vec3 world;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenWorldRoundTrip) {
  const CameraCase& c = GetParam();
  testing::Harness h;
  h.Register(RegisterCamera);
  Screen::SetSize(c.width, c.height);
  SceneObject* o = SceneObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->SetPosition(c.camPos);
  Camera* cam = o->AddComponent<Camera>();
  cam->orthographicSize = c.size;
  ASSERT_EQ(Camera::main(), cam);

  // In the last row pixel (200, 150) of 800 x 600 lies half way from the centre to the bottom-left
  // corner. The half extents are 4 by 3, so x = 10 - 2 = 8 and y = -2 - 1.5 = -3.5.
  Vec3 w = cam->ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(w.x, c.world.x, 1e-4);
  EXPECT_NEAR(w.y, c.world.y, 1e-4);
  EXPECT_NEAR(w.z, c.world.z, 1e-4);
  Vec3 back = cam->WorldToScreenPoint(w);
  EXPECT_NEAR(back.x, c.screen.x, 1e-2);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  Screen::SetSize(1920, 1080);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversions,
    ::testing::Values(
        // centre of a 16:9 screen is the camera position (z + distance)
        CameraCase{
            "CentreIsTheCameraPosition", 1920, 1080, 5, {0, 0, -10}, {960, 540, 10}, {0, 0, 0}},
        // bottom-left corner: half extents are size * aspect by size
        CameraCase{
            "BottomLeftCorner", 1920, 1080, 5, {0, 0, -10}, {0, 0, 0}, {-5 * 16.0f / 9, -5, -10}},
        // top-right of a 4:3 screen with a moved camera and size 3
        CameraCase{
            "TopRightOfAMovedCamera", 800, 600, 3, {10, -2, -10}, {800, 600, 0}, {14, 1, -10}},
        CameraCase{
            "InsideAMovedCamera", 800, 600, 3, {10, -2, -10}, {200, 150, 0}, {8, -3.5f, -10}}),
    ::testsupport::CaseName{});

TEST(Camera, MainNeedsTagAndEnabledCamera) {
  testing::Harness h;
  h.Register(RegisterCamera);
  SceneObject* o = SceneObject::Create("cam");
  Camera* cam = o->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  o->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  o->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ExplicitAspectOverridesScreen) {
  testing::Harness h;
  h.Register(RegisterCamera);
  Camera* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->SetAspect(2);
  // The size is left at its default of 5, so the half width is 5 * 2 = 10.
  EXPECT_FLOAT_EQ(cam->HalfExtents().x, 10);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->HalfExtents().x, 5 * 1920.0f / 1080);
}

}  // namespace
}  // namespace engine
