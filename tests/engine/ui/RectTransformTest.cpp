/*
 * Checks how anchors, pivot, size delta and anchored position turn into local positions, sizes and
 * screen rects, and how canvases scale and carry those rects to the screen or into a camera's
 * view. Changes to a rect are checked straight after the setter, while results that depend on the
 * canvas are read after a Step. The table tests run one body over rows of inputs and expected
 * values, and the single tests cover resizing, re-parenting, copying templates and moving between
 * canvases. Much of the arithmetic rests on a 1920 x 1080 screen, whose centre is (960, 540).
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::uitest {
namespace {

// The anchors mark out a box in the parent, sizeDelta is added to the size of that box, and
// anchored is the offset of the pivot from its matching point in the box. wantLocal is the pivot
// measured from the parent's centre. For TopBarPivotTop the box is the top edge at y 100, so the
// pivot is at 100 - 10 = 90 and the size is 400 + 0 by 0 + 40.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Vec2 wantLocal, wantSize;
};

// Inside a 400 x 200 parent whose pivot is its centre.
const RectCase kRectCases[] = {
    {"CentreAnchors",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {0, 0},
     {100, 50}},
    {"LowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80}, {100, 50}},
    {"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {195, 95}, {100, 50}},
    {"StretchBoth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {0, 0}, {380, 190}},
    {"StretchRowPivotLeft", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 30}, {0, 0}, {-200, 0}, {400, 30}},
    {"TopBarPivotTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -10}, {0, 90}, {400, 40}},
};

class RectTransformTable : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTable, PlacesAndSizesInsideTheParent) {
  const RectCase& c = GetParam();
  SceneObject* parent = Ui("Parent", nullptr, {}, {400, 200});
  SceneObject* child = CreateUiObject("Child", parent);
  auto* rt = child->GetComponent<RectTransform>();
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetSizeDelta(c.sizeDelta);
  rt->SetAnchoredPosition(c.anchored);

  // No Step has run yet: the setters have to update the position and size at once.
  EXPECT_EQ(child->localPosition().xy(), c.wantLocal);
  EXPECT_EQ(rt->size(), c.wantSize);
  Rect r = rt->rect();
  // The rect is measured from the pivot, so its lower-left corner is minus the pivot's fraction of
  // the size: (-50, -25) for a centred pivot and 100 x 50.
  EXPECT_EQ(Vec2(r.x, r.y), Vec2(-c.pivot.x * c.wantSize.x, -c.pivot.y * c.wantSize.y));
  // Offsets are the corners relative to the anchor box.
  Vec2 boxMin{-200 + c.anchorMin.x * 400, -100 + c.anchorMin.y * 200};
  Vec2 boxMax{-200 + c.anchorMax.x * 400, -100 + c.anchorMax.y * 200};
  Vec2 lowerLeft = c.wantLocal + Vec2(r.x, r.y);
  // For StretchBoth the lower-left corner (-190, -95) against the box corner (-200, -100) gives
  // (10, 5), and the upper-right corner gives (-10, -5). The size delta is the second minus the
  // first, (-20, -10).
  EXPECT_EQ(rt->offsetMin(), lowerLeft - boxMin);
  EXPECT_EQ(rt->offsetMax(), lowerLeft + c.wantSize - boxMax);

  // The parent sits at the screen centre of the overlay canvas.
  h.Step();
  Rect s = rt->ScreenRect();
  EXPECT_FLOAT_EQ(s.x, 960 + lowerLeft.x);
  EXPECT_FLOAT_EQ(s.y, 540 + lowerLeft.y);
  EXPECT_FLOAT_EQ(s.w, c.wantSize.x);
}

// The case name becomes part of the test name, so it has to be unique in the table and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformTable, ::testing::ValuesIn(kRectCases),
                         [](const auto& p) { return std::string(p.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentIsResized) {
  SceneObject* parent = Ui("Parent", nullptr, {}, {400, 200});
  auto* corner = CreateUiObject("Corner", parent)->GetComponent<RectTransform>();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  auto* fill = CreateUiObject("Fill", parent)->GetComponent<RectTransform>();
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -20});
  // One level further down: under the stretching child a corner moves with
  // it; under the fixed-size one it stays put.
  auto* fillCorner = CreateUiObject("FillCorner", fill->sceneObject())->GetComponent<RectTransform>();
  fillCorner->SetAnchors({0, 0}, {0, 0});
  fillCorner->SetAnchoredPosition({10, 10});
  auto* cornerCorner = CreateUiObject("CornerCorner", corner->sceneObject())->GetComponent<RectTransform>();
  cornerCorner->SetAnchors({0, 0}, {0, 0});
  cornerCorner->SetAnchoredPosition({10, 10});
  // Stored before the resize, because the check is that this position does not change at all.
  const Vec2 cornerCornerBefore = cornerCorner->sceneObject()->localPosition().xy();

  // The children are checked without a Step, so the resize has to reach them, and the children of
  // a stretched child, within this call.
  parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  // The parent's upper-right corner is now at (300, 150), and the kept offset of (-5, -5) puts the
  // child at (295, 145).
  EXPECT_EQ(corner->sceneObject()->localPosition().xy(), Vec2(295, 145));
  EXPECT_EQ(corner->anchoredPosition(), Vec2(-5, -5));
  EXPECT_EQ(fill->size(), Vec2(580, 280));
  // The stretched child is 580 x 280, so its lower-left corner is at (-290, -140), and adding (10,
  // 10) gives this position.
  EXPECT_EQ(fillCorner->sceneObject()->localPosition().xy(), Vec2(-280, -130));
  EXPECT_EQ(cornerCorner->sceneObject()->localPosition().xy(), cornerCornerBefore);
  EXPECT_EQ(cornerCorner->anchoredPosition(), Vec2(10, 10));
}

TEST_F(RectTransformTest, MovingTheTransformUpdatesTheAnchoredPosition) {
  SceneObject* parent = Ui("Parent", nullptr, {}, {400, 200});
  auto* rt = CreateUiObject("Child", parent)->GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-5, -5});

  // The anchor is at (200, 100), so a local position of (100, 50) has to be stored as an offset of
  // (-100, -50).
  rt->sceneObject()->SetLocalPosition({100, 50, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(-100, -50));
  // From then on the new anchored position is kept through a resize.
  parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  // The corner moves to (300, 150) and the offset stays, which gives (200, 100). An offset left at
  // the old (-5, -5) would give (295, 145).
  EXPECT_EQ(rt->sceneObject()->localPosition().xy(), Vec2(200, 100));
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPositionOrAnchoredPositionAsAsked) {
  SceneObject* a = Ui("A", nullptr, {-300, 0}, {400, 200});
  // B differs from A in both place and size, so keeping the world position and keeping the
  // anchored position lead to different results.
  SceneObject* b = Ui("B", nullptr, {300, 0}, {200, 100});
  auto* rt = CreateUiObject("Child", a)->GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-5, -5});
  h.Step();
  // Taken after a Step, so that the canvas is already in place when the world position is read.
  Vec3 world = rt->sceneObject()->position();

  rt->sceneObject()->SetParent(b, true);
  h.Step();
  EXPECT_EQ(rt->sceneObject()->position(), world);

  // Without keeping the world position, the anchored offset is what survives the move, and the
  // local position is worked out again from the new parent's size.
  rt->sceneObject()->SetParent(a, false);  // local values: the anchored position
  h.Step();
  rt->sceneObject()->SetParent(b, false);
  h.Step();
  // B is 200 x 100, so its upper-right corner is (100, 50) from its centre, and the local position
  // is that corner plus the offset.
  EXPECT_EQ(rt->sceneObject()->localPosition().xy(), rt->anchoredPosition() + Vec2(100, 50));
}

TEST_F(RectTransformTest, TemplateCopiesKeepAnchorsUnlessPlacedExplicitly) {
  SceneObject* tpl = SceneObject::CreateStaged("Badge");
  auto* trt = tpl->AddComponent<RectTransform>();
  trt->SetAnchors({1, 1}, {1, 1});
  trt->SetPivot({1, 1});
  trt->SetSizeDelta({40, 40});
  trt->SetAnchoredPosition({-5, -5});
  SceneObject* parent = Ui("Parent", nullptr, {}, {400, 200});

  SceneObject* kept = Instantiate(tpl, parent);
  // The copy gets its parent's corner at (200, 100) plus the template's offset, although the
  // template itself had no parent to measure against.
  EXPECT_EQ(kept->localPosition().xy(), Vec2(195, 95));
  EXPECT_EQ(kept->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-5, -5));

  SceneObject* placed = Instantiate(tpl, Vec3(960, 540, 0), parent);
  h.Step();
  EXPECT_EQ(placed->position(), Vec3(960, 540, 0));
  // The explicit world position is the parent's centre. Seen from the corner anchor at (200, 100),
  // that is an offset of (-200, -100), which replaces the template's (-5, -5).
  EXPECT_EQ(placed->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-200, -100));
}

TEST_F(RectTransformTest, ScreenPointsMapThroughScaleAndRotation) {
  SceneObject* parent = Ui("Parent", nullptr, {100, 0}, {400, 200});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 90});
  auto* rt = Ui("Child", parent, {10, 0}, {20, 10})->GetComponent<RectTransform>();
  h.Step();
  // Child centre: parent at screen (1060, 540); (10, 0) scaled by 2 and turned 90 degrees.
  Vec2 local;
  // The offset (10, 0) becomes (20, 0) by the scale and (0, 20) by the turn, so the child's centre
  // is at (1060, 560). A failed mapping ends the test before the local point is read.
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({1060, 560}, local));
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  // Scaled and turned, the 20 x 10 child covers 20 across and 40 up on the screen. A point 9 left
  // and 19 up is inside, and one 19 to the right is outside, though it would be inside without the
  // turn.
  EXPECT_TRUE(rt->ContainsScreenPoint({1060 - 9, 560 + 19}));
  EXPECT_FALSE(rt->ContainsScreenPoint({1060 + 19, 560}));
}

// ---- canvas scaling ------------------------------------------------------------

struct ScaleCase {
  const char* name;
  int width, height;
  float match;
  float wantScale;
  Vec2 wantCanvasSize;
};

// A match of 0 takes the scale from the width and 1 from the height. For 1280 x 1024 that is 1280
// / 1920 = 2/3, with a canvas 1024 / (2/3) = 1536 high, or 1024 / 1080, with a canvas 1280 x 1080
// / 1024 = 1350 wide.
const ScaleCase kScaleCases[] = {
    {"Reference", 1920, 1080, 0, 1, {1920, 1080}},
    {"HalfSize", 960, 540, 0, 0.5f, {1920, 1080}},
    {"TallMatchWidth", 1280, 1024, 0, 2.0f / 3, {1920, 1536}},
    {"TallMatchHeight", 1280, 1024, 1, 1024.0f / 1080, {1350, 1080}},
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, FitsTheReferenceResolutionToTheWindow) {
  const ScaleCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  canvas->matchWidthOrHeight = c.match;
  auto* corner = CreateUiObject("Corner", canvasObject)->GetComponent<RectTransform>();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({100, 100});
  // The window size and the match value are both set before this Step, which is where the canvas
  // takes its scale and size from them.
  h.Step();

  EXPECT_NEAR(canvas->scaleFactor(), c.wantScale, 1e-4);
  Vec2 size = canvasObject->GetComponent<RectTransform>()->size();
  EXPECT_NEAR(size.x, c.wantCanvasSize.x, 0.05);
  EXPECT_NEAR(size.y, c.wantCanvasSize.y, 0.05);
  // A top-right element stays in the window's top-right corner, scaled.
  Rect r = corner->ScreenRect();
  EXPECT_NEAR(r.x + r.w, c.width, 0.05);
  EXPECT_NEAR(r.y + r.h, c.height, 0.05);
  EXPECT_NEAR(r.w, 100 * c.wantScale, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasScaling, ::testing::ValuesIn(kScaleCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RectTransformTest, CameraCanvasPutsUiInTheCamerasWorldUnits) {
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({3, 2, -10});
  // The orthographic size is half the height of the view, so the camera sees 10 units vertically
  // and, at 16:9, 5 x 16 / 9 = 8.89 units to either side of its centre.
  camObj->AddComponent<Camera>()->orthographicSize = 5;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  auto* corner = CreateUiObject("Corner", canvasObject)->GetComponent<RectTransform>();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  // With no size, the element's position is exactly the corner of the canvas.
  corner->SetSizeDelta({0, 0});
  h.Step();

  EXPECT_NEAR(canvasObject->position().x, 3, 1e-4);
  EXPECT_NEAR(canvasObject->position().y, 2, 1e-4);
  Vec3 p = corner->sceneObject()->position();
  // The corner of the view is the camera's centre plus half the view: 3 + 8.89 across and 2 + 5
  // up.
  EXPECT_NEAR(p.x, 3 + 5 * 16.0f / 9, 1e-3);
  EXPECT_NEAR(p.y, 2 + 5, 1e-3);
  // The camera moves; the canvas follows on the next frame.
  camObj->SetPosition({-1, 0, -10});
  h.Step();
  EXPECT_NEAR(corner->sceneObject()->position().x, -1 + 5 * 16.0f / 9, 1e-3);
}

// A control moved from a camera canvas (world units) to an overlay canvas
// (pixels) and back stays where it is drawn, at its size; a plain re-parent
// keeping the world position would put it elsewhere.
TEST_F(RectTransformTest, ReparentingKeepingTheScreenPlaceConvertsBetweenCanvasUnits) {
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({3, 2, -10});
  camObj->AddComponent<Camera>()->orthographicSize = 5;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  SceneObject* overlay = SceneObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 2;
  SceneObject* control = CreateUiObject("Control", canvasObject);
  auto* rt = control->GetComponent<RectTransform>();
  rt->SetAnchoredPosition({-400, 200});
  rt->SetSizeDelta({120, 80});
  h.Step();
  // A copy of the rect from before any move, which all later places are compared with.
  const Rect drawn = rt->ScreenRect();
  auto expectDrawn = [&](const char* where) {
    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, drawn.x, 0.01) << where;
    EXPECT_NEAR(r.y, drawn.y, 0.01) << where;
    EXPECT_NEAR(r.w, drawn.w, 0.01) << where;
    EXPECT_NEAR(r.h, drawn.h, 0.01) << where;
  };

  // The control's coordinates change from world units to pixels here, so both its position and its
  // scale have to be converted for the drawn rect to stay the same.
  SetParentKeepingScreenPlace(*control, overlay);
  h.Step();
  EXPECT_EQ(control->parent(), overlay);
  expectDrawn("lifted into the overlay");
  SetParentKeepingScreenPlace(*control, canvasObject);
  h.Step();
  expectDrawn("put back");

  control->SetParent(overlay, true);
  h.Step();
  // The control's world position is only a few units from the origin. Read as pixels, that is
  // close to the lower-left corner of the screen, hundreds of pixels from where it was drawn.
  EXPECT_GT(std::abs(rt->ScreenRect().x - drawn.x), 100) << "the world position alone is not the place";

  // Moved onto a control of the other canvas: its middle where that one's is.
  SceneObject* mark = CreateUiObject("Mark", canvasObject);
  mark->GetComponent<RectTransform>()->SetAnchoredPosition({300, -100});
  h.Step();
  MoveToScreenPlaceOf(*control, *mark);
  h.Step();
  const Rect a = rt->ScreenRect(), b = mark->GetComponent<RectTransform>()->ScreenRect();
  // Centres are compared and not corners, because the two controls may differ in size.
  EXPECT_NEAR(a.x + a.w / 2, b.x + b.w / 2, 0.01);
  EXPECT_NEAR(a.y + a.h / 2, b.y + b.h / 2, 0.01);
}

// Something flying from an overlay control to a world object or back aims
// at where the other is drawn, in its own units, and a world unit of the
// camera's view spans the camera's pixels per unit on the overlay.
TEST_F(RectTransformTest, AFlightAimsInItsOwnUnitsAtWhereItsTargetIsDrawn) {
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({3, 2, -10});
  camObj->AddComponent<Camera>()->orthographicSize = 5;  // 1080 px tall: 108 px a unit
  SceneObject* control = CreateUiObject("Control", canvasObject);  // the overlay
  control->GetComponent<RectTransform>()->SetAnchoredPosition({-400, 200});
  SceneObject* world = SceneObject::Create("Coin");
  world->SetPosition({4, 1, 0});
  h.Step();

  // The view is 2 x 5 = 10 units high on 1080 pixels, so one world unit spans 108 of the overlay's
  // units.
  EXPECT_NEAR(UnitsPerWorldUnit(*control), 108, 0.01);
  EXPECT_NEAR(UnitsPerWorldUnit(*world), 1, 1e-4);
  // The result is in the units of the first object and marks where the second is drawn. The coin
  // is one unit right of and one below the camera's centre, so it should be near (960 + 108, 540 -
  // 108) = (1068, 432).
  const Vec3 coinOnOverlay = ScreenPlaceIn(*control, *world);
  const Vec3 coinOnScreen = Camera::main()->WorldToScreenPoint(world->position());
  EXPECT_NEAR(coinOnOverlay.x, coinOnScreen.x, 0.01) << "an overlay's units are pixels";
  EXPECT_NEAR(coinOnOverlay.y, coinOnScreen.y, 0.01);
  const Vec3 controlInWorld = ScreenPlaceIn(*world, *control);
  // Goes back from world units to the screen, which has to return the control's own pixel
  // position. Setting z to 0 does no harm, since depth does not shift x and y in an orthographic
  // view.
  const Vec3 back = Camera::main()->WorldToScreenPoint({controlInWorld.x, controlInWorld.y, 0});
  EXPECT_NEAR(back.x, control->position().x, 0.01);
  EXPECT_NEAR(back.y, control->position().y, 0.01);
  // With the same object on both sides no conversion is left, so its own position has to come
  // back.
  const Vec3 same = ScreenPlaceIn(*world, *world);
  EXPECT_NEAR(same.x, 4, 1e-4);
  EXPECT_NEAR(same.y, 1, 1e-4);
}

}  // namespace
}  // namespace engine::uitest
