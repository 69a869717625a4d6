// The battle minimap on the real HUD template of the game scene: presses
// and drags move the camera along the map, the view indicator follows the
// camera, and each unit's dot is placed from its side, x and height.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MinimapController.h"
#include "tests/CaseName.h"
#include "tests/game/battle/HudFixture.h"

namespace game::hudtest {
namespace {

using engine::SceneObject;
using engine::Vec2;

class Minimap : public HudFixture {
 protected:
  // The order matters: the base builds the HUD that the minimap is taken from, and the step must
  // run before the camera, the rectangle and the indicator are checked, since the minimap's start
  // comes with it.
  void SetUp() override {
    HudFixture::SetUp();
    // Outside a battle: the stage's own camera drag stays out of the way;
    // the game is loaded, so the loading cover is down.
    stage().SetEnabled(false);
    game().menulogin->SetActive(false);
    map = hud->minimap.Get();
    ASSERT_NE(map, nullptr);
    h.Step();  // the minimap's start
    ASSERT_TRUE(map->mainCamera && map->minimapRectTransform && map->mapIndicator);
    // The expected values are derived from the map image's own bounds, so they follow the scene's
    // map rather than fixed numbers.
    const engine::Bounds b = stage().imgMap->bounds();
    left = b.min().x;
    right = b.max().x;
    bottom = b.min().y;
    top = b.max().y;
  }

  engine::RectTransform& Rect() { return *map->minimapRectTransform; }
  // In the rectangle's own units, whose origin need not be its left bottom corner. Expected places
  // therefore start from Local().x and Local().y, not from 0.
  engine::Rect Local() { return Rect().rect(); }
  SceneObject& Camera() { return *map->mainCamera->sceneObject(); }
  float CameraX() { return Camera().position().x; }
  // A screen point across the minimap (0: its left edge, 1: its right edge)
  // at its middle height.
  Vec2 Across(float f) {
    // Screen units, unlike Local(). An f outside 0 to 1 gives a point beside the minimap, which
    // the clamping cases use.
    const engine::Rect s = Rect().ScreenRect();
    return {s.x + f * s.w, s.y + s.h / 2};
  }
  // Hands the event straight to the minimap, so a point outside its rectangle arrives too, which a
  // press through the event system would not ensure.
  void PressAt(Vec2 screen) {
    engine::PointerEventData e;
    e.position = screen;
    map->OnPointerDown(e);
  }
  // A unit named id under the side root at (x, y).
  SceneObject* Unit(const char* side, const char* id, float x, float y) {
    // Any side other than "TeamXanh" lands under the red root.
    SceneObject* root = std::string_view(side) == "TeamXanh" ? stage().TeamXanh.Get() : stage().TeamDo.Get();
    SceneObject* u = SceneObject::Create(id);
    u->SetParent(root, false);
    // Set after the parent, so (x, y) is the final world position whatever the root's own
    // transform is.
    u->SetPosition({x, y, 0});
    return u;
  }
  // The dot's local x for a map x, as the minimap lays the map out.
  float DotX(float x) {
    // The dots span the camera range widened by 5 at each end: mapMinX - 5 falls on the left edge
    // and the middle of the range on the middle. Nothing is clamped here, so callers keep x inside
    // that span.
    const float from = map->mapMinX - 5, to = map->mapMaxX + 5;
    return Local().x + (x - from) / (to - from) * Local().w;
  }

  // Borrowed from the HUD, which keeps the minimap; set anew for each case in SetUp.
  MinimapController* map = nullptr;
  float left = 0, right = 0, bottom = 0, top = 0;
};

TEST_F(Minimap, TheCameraRangeIsTheMapInsetBy10Point3) {
  EXPECT_FLOAT_EQ(map->mapMinX, left + 10.3f);
  EXPECT_FLOAT_EQ(map->mapMaxX, right - 10.3f);
  EXPECT_FLOAT_EQ(map->yMin, 600);
  EXPECT_FLOAT_EQ(map->yMax, 80);
  EXPECT_FLOAT_EQ(map->boundsminy, 40);
  EXPECT_FLOAT_EQ(map->boundsmaxy, 0);
  // yMin and yMax are margins at the bottom and the top, so the height must exceed 600 + 80 = 680
  // or the dot area would turn upside down.
  EXPECT_GT(Local().h, map->yMin + map->yMax) << "the dot area lies inside the rectangle";
}

struct PressCase {
  const char* name;
  float across;  // 0: the left edge, 1: the right edge
  float t;       // where the camera ends, 0: mapMinX, 1: mapMaxX
};

class MinimapPress : public Minimap, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MinimapPress, PutsTheCameraAtThatPlaceOfItsRange) {
  const PressCase& c = GetParam();
  const engine::Vec3 before = Camera().position();
  PressAt(Across(c.across));
  // Linear across the rectangle: 0.5 gives the middle of the range, while -0.3 and 1.4 are clamped
  // to t 0 and 1.
  const float want = map->mapMinX + c.t * (map->mapMaxX - map->mapMinX);
  EXPECT_NEAR(CameraX(), want, 1e-3f);
  EXPECT_FLOAT_EQ(Camera().position().y, before.y) << "only x moves";
  EXPECT_FLOAT_EQ(Camera().position().z, before.z);
}

INSTANTIATE_TEST_SUITE_P(Table, MinimapPress,
                         ::testing::Values(PressCase{"LeftEdge", 0, 0}, PressCase{"RightEdge", 1, 1},
                                           PressCase{"Middle", 0.5f, 0.5f},
                                           PressCase{"LeftOfTheRectangle", -0.3f, 0},
                                           PressCase{"RightOfTheRectangle", 1.4f, 1}),
                         ::testsupport::CaseName{});

TEST_F(Minimap, APlayersPressAndADragPastTheEdgeGoThroughTheEventSystem) {
  ui.Press(Across(0.25f));
  EXPECT_NEAR(CameraX(), map->mapMinX + 0.25f * (map->mapMaxX - map->mapMinX), 0.05f);
  ui.Release(Across(0.25f));
  // The drag begins on the minimap, so the minimap receives it, and ends half a width beyond the
  // right edge.
  ui.DragTo(Across(0.5f), Across(1.5f));
  EXPECT_NEAR(CameraX(), map->mapMaxX, 1e-3f) << "the drag past the right edge clamps";
}

TEST_F(Minimap, TheIndicatorFollowsThePressedPlace) {
  PressAt(Across(0));
  // The indicator's travel is inset by 131 at both ends, so the left end of the camera range puts
  // it 131 right of the edge and not on it. The press updates it at once, without a step.
  EXPECT_NEAR(map->mapIndicator->anchoredPosition().x, Local().x + 131, 1e-2f);
  PressAt(Across(1));
  EXPECT_NEAR(map->mapIndicator->anchoredPosition().x, Local().x + Local().w - 131, 1e-2f);
}

TEST_F(Minimap, WithTheCameraAtItsRightEndTheIndicatorStands131InsideTheRightEdge) {
  const float y = map->mapIndicator->anchoredPosition().y;
  engine::Vec3 p = Camera().position();
  p.x = map->mapMaxX + 3;  // past the end: clamped
  Camera().SetPosition(p);
  // The camera was moved directly and not by a press, so the indicator has to be told.
  map->UpdateMapIndicator();
  EXPECT_FLOAT_EQ(map->mapIndicator->anchoredPosition().x, Local().x + Local().w - 131);
  EXPECT_FLOAT_EQ(map->mapIndicator->anchoredPosition().y, y) << "its height stays";
}

TEST_F(Minimap, AMapNoWiderThanTheViewPutsTheIndicatorAtItsLeftEnd) {
  // Minimum and maximum are equal, so the camera's share of the range would be 0 divided by 0. The
  // indicator must fall back to the left end instead of taking a NaN position.
  map->mapMinX = map->mapMaxX = CameraX() + 2;  // an empty camera range
  map->UpdateMapIndicator();
  EXPECT_FLOAT_EQ(map->mapIndicator->anchoredPosition().x, Local().x + 131);
  PressAt(Across(0.7f));
  // With a range of width 0 every press leads to the same x: mapMinX + 0.7 x 0.
  EXPECT_FLOAT_EQ(CameraX(), map->mapMinX);
}

TEST_F(Minimap, BlueDotsLeadTheirUnitByOneMapUnitAndRedOnesTrailByOne) {
  // The middle of the range, so a shift of one unit either way stays clear of the clamping at the
  // edges.
  const float x = (map->mapMinX + map->mapMaxX) / 2;
  SceneObject* blue = Unit("TeamXanh", "b1", x, 0);
  SceneObject* red = Unit("TeamDo", "d1", x, 0);
  SceneObject* blueDot = map->InitializeChamDo();
  SceneObject* redDot = map->InitializeChamDo();
  ASSERT_TRUE(blueDot && redDot);
  EXPECT_EQ(blueDot->parent(), map->sceneObject());
  map->UpdateMapDots(blue, blueDot);
  map->UpdateMapDots(red, redDot);
  EXPECT_NEAR(blueDot->localPosition().x, DotX(x + 1), 1e-2f);
  EXPECT_NEAR(redDot->localPosition().x, DotX(x - 1), 1e-2f);
  EXPECT_GT(blueDot->localPosition().x, redDot->localPosition().x);
  // The side shifts a dot along x alone; units of equal y get dots of equal height.
  EXPECT_FLOAT_EQ(blueDot->localPosition().y, redDot->localPosition().y);
}

TEST_F(Minimap, ADotsHeightComesFromTheNegatedUnitY) {
  const float x = (map->mapMinX + map->mapMaxX) / 2;
  SceneObject* low = Unit("TeamXanh", "low", x, -1);
  SceneObject* high = Unit("TeamXanh", "high", x, 1);
  SceneObject* lowDot = map->InitializeChamDo();
  SceneObject* highDot = map->InitializeChamDo();
  map->UpdateMapDots(low, lowDot);
  map->UpdateMapDots(high, highDot);
  // The negated y is measured over the map's height extended by boundsminy 40 below and boundsmaxy
  // 0 above, then spread over the area between the margins of 600 and 80.
  const float e = bottom - 40, f = top + 0;
  const float band0 = Local().y + 600, band1 = Local().y + Local().h - 80;
  auto height = [&](float unitY) {
    // A unit at y -1 enters as +1 and one at y 1 as -1, so the lower unit gets the larger share
    // and the higher dot.
    const float v = engine::Mathf::Clamp01((-unitY - e) / (f - e));
    return band0 + v * (band1 - band0);
  };
  EXPECT_NEAR(lowDot->localPosition().y, height(-1), 1e-2f);
  EXPECT_NEAR(highDot->localPosition().y, height(1), 1e-2f);
  EXPECT_GT(lowDot->localPosition().y, highDot->localPosition().y)
      << "a unit lower on the field sits higher on the minimap";
}

TEST_F(Minimap, DotsStayInsideTheMinimapForUnitsFarOffTheMap) {
  // Beyond the map both ways. The negated y is -1000, below the bottom of the range, so the share
  // clamps to 0 and the dot sits on the lower margin of 600; x clamps to the right edge.
  SceneObject* far = Unit("TeamDo", "far", right + 100, 1000);
  SceneObject* dot = map->InitializeChamDo();
  map->UpdateMapDots(far, dot);
  EXPECT_FLOAT_EQ(dot->localPosition().x, Local().x + Local().w);
  EXPECT_FLOAT_EQ(dot->localPosition().y, Local().y + 600) << "clamped to the bottom of the dot area";
}

}  // namespace
}  // namespace game::hudtest
