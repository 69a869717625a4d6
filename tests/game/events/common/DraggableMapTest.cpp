// The draggable event map: the camera clamp inside the map picture, the
// follow rule and dragging with the pointer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "game/events/common/DraggableMap.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kEps = 1e-4f;

void ExpectAt(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

// A screen's frame: the map's step, counting the steps that share it.
class MapHost : public engine::Component {
 public:
  DraggableMap map;
  int shared = 0;
  MapHost() {
    map.config.afterDrag = [this] { ++shared; };
  }

 protected:
  void Update() override { map.Step(); }
};

class DraggableMapTest : public ::testing::Test {
 protected:
  // A 1000 x 500 screen: aspect 2, so at size 5 the view is 20 x 10 units
  // and 50 pixels make one unit.
  void SetUp() override {
    h.Register(engine::RegisterRender);
    engine::InstallRenderResources();
    engine::Screen::SetSize(1000, 500);
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    host = SceneObject::Create("Screen")->AddComponent<MapHost>();
    host->map.cam = cam;
    h.Step();
  }
  void TearDown() override { engine::Screen::SetSize(1920, 1080); }

  // The map picture: a one-unit tile scaled to w x hgt, centred on the origin.
  void Picture(float w, float hgt) {
    SceneObject* picture = SceneObject::Create("imgMap");
    picture->SetLocalScale({w, hgt, 1});
    picture->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprites::Load("GameData/Sprite/NoMapHere");
    host->map.config.picture = [picture] { return picture; };
    host->map.TakeEdges();
  }
  DraggableMap& map() { return host->map; }
  Vec3 Camera() const { return cam->sceneObject()->position(); }

  engine::testing::Harness h;
  engine::Camera* cam = nullptr;
  MapHost* host = nullptr;
};

struct ClampCase {
  const char* name;
  float w, hgt;  // the picture
  Vec3 in, out;
};

class Clamp : public DraggableMapTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamp, KeepsTheViewInsideThePicture) {
  const ClampCase& c = GetParam();
  Picture(c.w, c.hgt);
  ExpectAt(map().Clampcamera(c.in), c.out);
}

// A 40 x 20 picture: the camera's x stays in [-10, 10], y in [-5, 5]. An 8 x 6
// picture is narrower and lower than the view: x's bounds are [6, -6] and
// y's [2, -2]: below the lower bound gives it, anything else the upper.
INSTANTIATE_TEST_SUITE_P(
    Table, Clamp,
    ::testing::Values(ClampCase{"Inside", 40, 20, {3, -4, -10}, {3, -4, -10}},
                      ClampCase{"PastLeftAndTop", 40, 20, {-30, 40, -7}, {-10, 5, -7}},
                      ClampCase{"PastRightAndBottom", 40, 20, {10.5f, -5.5f, -10}, {10, -5, -10}},
                      ClampCase{"NarrowBelowTheLowerBound", 8, 6, {5, 0, -10}, {6, 2, -10}},
                      ClampCase{"NarrowAboveTheLowerBound", 8, 6, {7, 3, -10}, {-6, -2, -10}},
                      ClampCase{"NarrowBetween", 8, 6, {0, 2.5f, -10}, {6, -2, -10}}),
    ::testsupport::CaseName{});

struct FollowCase {
  const char* name;
  Vec3 target, goal;
};

class FollowGoal : public DraggableMapTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowGoal, StartsOnlyNearTheViewsSides) {
  Picture(40, 20);
  ExpectAt(map().FollowGoal(GetParam().target, 7, 4), GetParam().goal);
}

// Half view 10 x 5 with margins 7 and 4: the follow starts beyond x 3 and y 1
// of the camera at the origin.
INSTANTIATE_TEST_SUITE_P(
    Margins, FollowGoal,
    ::testing::Values(FollowCase{"Inside", {2.9f, -0.9f, 0}, {0, 0, -10}},
                      FollowCase{"Right", {3.1f, 0, 0}, {3.1f, 0, -10}},
                      FollowCase{"Left", {-3.1f, 0, 0}, {-3.1f, 0, -10}},
                      FollowCase{"Below", {0, -1.1f, 0}, {0, -1.1f, -10}},
                      FollowCase{"FarCornerClamped", {15, 9, 3}, {10, 5, -10}}),
    ::testsupport::CaseName{});

TEST_F(DraggableMapTest, FollowingStopsAtTheClampedGoalAndWaitsForTheEdges) {
  map().Follow({15, 0, 0}, 7, 4, 0.1f);
  ExpectAt(Camera(), {0, 0, -10});  // no edges yet: nothing
  Picture(40, 20);
  map().Follow({15, 0, 0}, 7, 4, 0.1f);
  ExpectAt(Camera(), {0.1f, 0, -10});
  for (int i = 0; i < 200; ++i) map().Follow({15, 0, 0}, 7, 4, 0.1f);
  ExpectAt(Camera(), {10, 0, -10});
}

TEST_F(DraggableMapTest, ADragMovesTheCameraAgainstThePointerFromTheFirstPixel) {
  engine::testing::UiDriver ui(h);
  ui.EnsureEventSystem();
  map().drag = true;
  ui.Press({500, 250});
  ui.Move({501, 250});
  ExpectAt(Camera(), {0, 0, -10});  // no edges yet: no drag
  ui.Release({501, 250});
  Picture(40, 20);
  ui.Press({500, 250});
  ui.Move({501, 250});  // one pixel, a fiftieth of a unit
  ExpectAt(Camera(), {-0.02f, 0, -10});
  ui.Move({-2000, 250});  // far to the left: the view stops at the map's right edge
  ExpectAt(Camera(), {10, 0, -10});
  ui.Release({-2000, 250});
  map().drag = false;
  ui.Press({500, 250});
  ui.Move({700, 250});
  ExpectAt(Camera(), {10, 0, -10});
  const int frames = host->shared;
  h.StepFrames(3);
  EXPECT_EQ(host->shared, frames + 3) << "the shared steps run once a frame";
}

}  // namespace
}  // namespace game
