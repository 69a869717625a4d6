#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "tests/CaseName.h"

namespace engine::uitest {
namespace {

using Method = Image::FillMethod;

float Area(const std::vector<Vec2>& p, const std::vector<int>& idx) {
  float a = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 u = p[idx[i + 1]] - p[idx[i]], v = p[idx[i + 2]] - p[idx[i]];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

bool Covers(const std::vector<Vec2>& p, const std::vector<int>& idx, Vec2 q) {
  auto side = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
    float d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  Method method;
  int origin;
  bool clockwise;
  float amount;
  float area;  // share of the rect
  Vec2 inside, outside;
};

// A 100 x 100 rect from (0, 0), y up.
const FillCase kFillCases[] = {
    {"HorizontalNone", Method::Horizontal, 0, true, 0, 0, {-1, -1}, {10, 50}},
    {"HorizontalLeftQuarter", Method::Horizontal, 0, true, 0.25f, 0.25f, {10, 50}, {30, 50}},
    {"HorizontalRightQuarter", Method::Horizontal, 1, true, 0.25f, 0.25f, {90, 50}, {70, 50}},
    {"VerticalBottomHalf", Method::Vertical, 0, true, 0.5f, 0.5f, {50, 10}, {50, 60}},
    {"VerticalTopHalf", Method::Vertical, 1, true, 0.5f, 0.5f, {50, 90}, {50, 40}},
    {"VerticalFull", Method::Vertical, 0, true, 1, 1, {50, 99}, {-1, 50}},
    {"Radial360BottomClockwiseQuarter",
     Method::Radial360,
     0,
     true,
     0.25f,
     0.25f,
     {25, 25},
     {75, 25}},
    {"Radial360BottomCounterQuarter",
     Method::Radial360,
     0,
     false,
     0.25f,
     0.25f,
     {75, 25},
     {25, 25}},
    {"Radial360TopClockwiseHalf", Method::Radial360, 2, true, 0.5f, 0.5f, {75, 50}, {25, 50}},
    {"Radial360ThreeQuarters", Method::Radial360, 0, true, 0.75f, 0.75f, {75, 75}, {75, 25}},
    {"Radial360Full", Method::Radial360, 0, true, 1, 1, {75, 25}, {101, 50}},
    {"Radial360None", Method::Radial360, 0, true, 0, 0, {-1, -1}, {50, 50}},
    {"Radial180BottomClockwiseHalf", Method::Radial180, 0, true, 0.5f, 0.5f, {25, 50}, {75, 50}},
    {"Radial180BottomClockwiseQuarter",
     Method::Radial180,
     0,
     true,
     0.25f,
     0.125f,
     {10, 20},
     {40, 80}},
    {"Radial90BottomLeftClockwiseHalf", Method::Radial90, 0, true, 0.5f, 0.5f, {20, 80}, {80, 20}},
    {"Radial90BottomLeftClockwiseQuarter",
     Method::Radial90,
     0,
     true,
     0.25f,
     0.20710678f,
     {5, 90},
     {50, 50}},
    {"Radial90TopRightCounterHalf", Method::Radial90, 2, false, 0.5f, 0.5f, {20, 80}, {80, 20}},
};

class FillGeometry : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometry, CoversTheFilledShare) {
  const FillCase& c = GetParam();
  std::vector<Vec2> pts;
  std::vector<int> idx;
  Image::FillGeometry(Rect{0, 0, 100, 100}, Image::Type::Filled, c.method, c.origin, c.amount,
                      c.clockwise, pts, idx);
  EXPECT_NEAR(Area(pts, idx) / 10000, c.area, 1e-4);
  if (c.area > 0) {
    EXPECT_TRUE(Covers(pts, idx, c.inside));
  }
  EXPECT_FALSE(Covers(pts, idx, c.outside));
}

INSTANTIATE_TEST_SUITE_P(Cases, FillGeometry, ::testing::ValuesIn(kFillCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FillGeometry, RadialFillIsOneFanAroundThePivot) {
  std::vector<Vec2> pts;
  std::vector<int> idx;
  Image::FillGeometry(Rect{0, 0, 100, 100}, Image::Type::Filled, Method::Radial360, 0, 0.6f, true,
                      pts, idx);
  ASSERT_GE(pts.size(), 3u);
  EXPECT_EQ(pts[0], Vec2(50, 50));
  for (size_t i = 0; i < idx.size(); i += 3) EXPECT_EQ(idx[i], 0);
}

// Nine-slice grid lines of a rect from (0, 0) for a sprite of 60 x 60 pixels
// unless a case says otherwise.
struct SliceCase {
  const char* name;
  Vec2 size;         // the rect
  Vec2 pixels;       // the sprite
  Sprite::Border border;
  float unitsPerPixel;
  float x[4], y[4];  // expected lines
  float u[4], v[4];  // expected places in the sprite
};

const SliceCase kSliceCases[] = {
    // corners keep their 20 px, the middle takes the rest
    {"StretchedBothWays", {200, 100}, {60, 60}, {20, 20, 20, 20}, 1,
     {0, 20, 180, 200}, {0, 20, 80, 100}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
    {"AtTheSpritesOwnSize", {60, 60}, {60, 60}, {20, 20, 20, 20}, 1,
     {0, 20, 40, 60}, {0, 20, 40, 60}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
    // each edge its own width, in the sprite as on screen
    {"UnevenEdges", {300, 90}, {80, 40}, {10, 5, 30, 15}, 1,
     {0, 10, 270, 300}, {0, 5, 75, 90}, {0, 0.125f, 0.625f, 1}, {0, 0.125f, 0.625f, 1}},
    // 50 pixels per unit draw the edges twice as wide, as the native size does
    {"HalfThePixelsPerUnit", {200, 100}, {60, 60}, {20, 20, 20, 20}, 2,
     {0, 40, 160, 200}, {0, 40, 60, 100}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
    // narrower than its two edges: both shrink alike and the middle is gone
    {"NarrowerThanItsBorders", {30, 100}, {60, 60}, {20, 20, 20, 20}, 1,
     {0, 15, 15, 30}, {0, 20, 80, 100}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
    {"LowerThanUnevenBorders", {100, 20}, {60, 60}, {0, 10, 0, 30}, 1,
     {0, 0, 100, 100}, {0, 5, 5, 20}, {0, 0, 1, 1}, {0, 1 / 6.f, 0.5f, 1}},
    {"OfNoSize", {0, 0}, {60, 60}, {20, 20, 20, 20}, 1,
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 1 / 3.f, 2 / 3.f, 1}},
    // an edge of 0 on one axis stretches the whole sprite along it
    {"OnlySideEdges", {200, 100}, {60, 60}, {20, 0, 20, 0}, 1,
     {0, 20, 180, 200}, {0, 0, 100, 100}, {0, 1 / 3.f, 2 / 3.f, 1}, {0, 0, 1, 1}},
};

class SliceGrid : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceGrid, KeepsTheCornersAndStretchesTheMiddle) {
  const SliceCase& c = GetParam();
  Image::Slices g =
      Image::SliceGrid(Rect{0, 0, c.size.x, c.size.y}, c.pixels, c.border, c.unitsPerPixel);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(g.x[i], c.x[i], 1e-4);
    EXPECT_NEAR(g.y[i], c.y[i], 1e-4);
    EXPECT_NEAR(g.u[i], c.u[i], 1e-4);
    EXPECT_NEAR(g.v[i], c.v[i], 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceGrid, ::testing::ValuesIn(kSliceCases),
                         [](const auto& p) { return std::string(p.param.name); });

class ImageTest : public UiTest {
 protected:
  SpritePtr MakeSprite(int w, int h, float ppu = 100) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    return Sprite::Create(Graphics::renderer().CreateTexture(w, h, px.data()), {}, {0.5f, 0.5f},
                          ppu);
  }
};

TEST_F(ImageTest, NativeSizeIsTheSpritesPixelsAndCollapsesStretchedAnchors) {
  Image* img = MakeImage("Icon", nullptr);
  auto* rt = img->rectTransform();
  rt->SetAnchors({0, 0}, {1, 1});
  img->sprite = MakeSprite(64, 32);
  img->SetNativeSize();
  EXPECT_EQ(rt->anchorMin(), rt->anchorMax());
  EXPECT_EQ(rt->size(), Vec2(64, 32));
  img->sprite = MakeSprite(64, 32, 50);  // 50 pixels per unit draw twice as large
  img->SetNativeSize();
  EXPECT_EQ(rt->size(), Vec2(128, 64));
  img->sprite = nullptr;
  img->SetNativeSize();
  EXPECT_EQ(rt->size(), Vec2(128, 64));
}

TEST_F(ImageTest, DrawsQuadsAndFillsWithItsColourAndClipsUnderAMask) {
  SceneObject* viewport = Ui("Viewport", nullptr, {0, 0}, {100, 100});
  viewport->AddComponent<Mask>()->showMaskGraphic = false;
  viewport->AddComponent<Image>();
  Image* bar = MakeImage("Bar", viewport, {50, 0}, {200, 20});
  bar->color = {1, 0, 0, 0.5f};
  bar->sprite = MakeSprite(8, 8);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Method::Horizontal;
  bar->fillAmount = 0.5f;
  DrawList list;
  driver.ui().DrawScreenCanvases(list);

  ASSERT_EQ(list.commands().size(), 1u);  // the mask's own graphic is hidden
  const DrawCommand& c = list.commands()[0];
  EXPECT_EQ(c.texture, bar->sprite->texture());
  EXPECT_EQ(c.vertices[0].color, bar->color);
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : c.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_EQ(minX, 960 - 50);  // the bar's left edge
  EXPECT_EQ(maxX, 960 + 50);  // half of 200 wide
  ASSERT_TRUE(c.clip.has_value());
  EXPECT_EQ(c.clip->x, 910);
  EXPECT_EQ(c.clip->w, 100);

  bar->fillAmount = 0;
  bar->sceneObject()->SetActive(true);
  list.Clear();
  h.Step();
  driver.ui().DrawScreenCanvases(list);
  EXPECT_TRUE(list.commands().empty());
}

// A graphic wholly outside its mask is not drawn at all, unless it draws
// beyond its own rect (an overflowing text); scrolling it in brings it back.
TEST_F(ImageTest, GraphicsWhollyOutsideTheirMaskAreLeftOutOfTheDrawList) {
  SceneObject* viewport = Ui("Viewport", nullptr, {0, 0}, {100, 100});
  viewport->AddComponent<Mask>()->showMaskGraphic = false;
  Image* below = MakeImage("Below", viewport, {0, -200}, {80, 20});
  SceneObject* fits = Ui("Fits", viewport, {0, -300}, {80, 40});
  fits->AddComponent<Text>()->text = "a";
  SceneObject* spills = Ui("Spills", viewport, {0, -70}, {80, 20});
  Text* tall = spills->AddComponent<Text>();
  tall->text = "a";
  tall->verticalOverflow = VerticalWrapMode::Overflow;
  auto draw = [&] {
    DrawList list;
    h.Step();
    driver.ui().DrawScreenCanvases(list);
    int quads = 0, texts = 0;
    for (const DrawCommand& c : list.commands()) ++(c.kind == DrawCommand::Kind::Text ? texts : quads);
    return std::pair{quads, texts};
  };
  draw();  // the texts are laid out for their rects once
  EXPECT_EQ(draw(), std::pair(0, 1));  // only the text that may spill over
  below->sceneObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
  EXPECT_EQ(draw(), std::pair(1, 1));
}

// A bordered sprite on a Simple image: one mesh of nine cells whose corner
// cells keep the border's size on screen at any rect size; Filled and
// aspect-kept images still draw it whole.
TEST_F(ImageTest, ABorderedSpriteIsDrawnInNineCellsWithFixedCorners) {
  Image* panel = MakeImage("Panel", nullptr, {0, 0}, {400, 200});
  SpritePtr frame = MakeSprite(60, 60);
  ASSERT_TRUE(frame->SetBorder({20, 20, 20, 20}));
  panel->sprite = frame;
  panel->color = {1, 1, 1, 0.5f};
  auto drawn = [&] {
    DrawList list;
    h.Step();
    driver.ui().DrawScreenCanvases(list);
    return std::vector<DrawCommand>(list.commands().begin(), list.commands().end());
  };
  for (Vec2 size : {Vec2{400, 200}, Vec2{120, 300}}) {
    SCOPED_TRACE(size.x);
    panel->rectTransform()->SetSizeDelta(size);
    auto cmds = drawn();
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& c = cmds[0];
    EXPECT_EQ(c.texture, frame->texture());
    ASSERT_EQ(c.vertices.size(), 16u);
    EXPECT_EQ(c.indices.size(), 54u);
    EXPECT_EQ(c.vertices[0].color, panel->color);
    // Screen pixels, y down: the bottom-left vertex, the one inside it and
    // the inner top-right one.
    float left = 960 - size.x / 2, bottom = 540 + size.y / 2;
    EXPECT_EQ(c.vertices[0].position, Vec2(left, bottom));
    EXPECT_EQ(c.vertices[5].position, Vec2(left + 20, bottom - 20));
    EXPECT_EQ(c.vertices[10].position, Vec2(960 + size.x / 2 - 20, 540 - size.y / 2 + 20));
    EXPECT_NEAR(c.vertices[5].uv.x, 1 / 3.f, 1e-5);
    EXPECT_NEAR(c.vertices[5].uv.y, 2 / 3.f, 1e-5);  // texture rows run top down
  }
  panel->preserveAspect = true;
  auto whole = drawn();
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].vertices.size(), 4u);
  panel->preserveAspect = false;
  panel->type = Image::Type::Filled;
  panel->fillMethod = Method::Horizontal;
  panel->fillAmount = 0.5f;
  auto filled = drawn();
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].vertices.size(), 4u);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
  Rect r = Image::FitAspect(Rect{0, 0, 200, 100}, {0.5f, 0.5f}, 1);
  EXPECT_EQ(r.x, 50);
  EXPECT_EQ(r.w, 100);
  r = Image::FitAspect(Rect{0, 0, 100, 200}, {0.5f, 0}, 2);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.h, 50);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// The frame's draw pass puts world-space canvases among the sprites and the
// screen canvases on top.
TEST_F(ImageTest, TheDrawPassDrawsWorldCanvasesThenScreenCanvases) {
  NullRenderer renderer;
  auto& pass = h.runtime().Emplace<DrawPass>(renderer);
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  camObj->AddComponent<Camera>();
  SceneObject* worldCanvas = SceneObject::Create("NameTag");
  worldCanvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  worldCanvas->GetComponent<RectTransform>()->SetSizeDelta({2, 1});
  MakeImage("Back", worldCanvas, {}, {2, 1})->color = Color::red();
  MakeImage("Hud", nullptr, {}, {100, 100})->color = Color::blue();
  h.Step();

  const auto& cmds = pass.lastFrame().commands();
  ASSERT_EQ(cmds.size(), 3u);  // background, the world canvas, the screen canvas
  EXPECT_EQ(cmds[1].vertices[0].color, Color::red());
  EXPECT_EQ(cmds[2].vertices[0].color, Color::blue());
  // 2 x 1 units at 108 pixels per unit (orthographic size 5 over 1080 pixels).
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : cmds[1].vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_NEAR(minX, 960 - 108, 1e-3);
  EXPECT_NEAR(maxX, 960 + 108, 1e-3);
  EXPECT_EQ(renderer.framesRendered(), 1);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// A picture missing from the assets draws as one neutral tile: never its
// name, whatever the box or the label around it.
struct PlaceholderCase {
  const char* name;
  std::string picture;
  Vec2 size;
  bool childLabel;
};

class PlaceholderTiles : public UiTest, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(PlaceholderTiles, DrawNoText) {
  const PlaceholderCase& c = GetParam();
  Image* img = MakeImage("Picture", nullptr, {}, c.size);
  img->sprite = Sprites::Placeholder(c.picture);
  if (c.childLabel) {
    Ui("Label", img->sceneObject(), {}, c.size)->AddComponent<Text>()->text = "Đóng";
  }
  DrawList list;
  driver.ui().DrawScreenCanvases(list);

  int tiles = 0;
  for (const DrawCommand& d : list.commands()) {
    if (d.kind == DrawCommand::Kind::Text) {
      EXPECT_EQ(d.text, "Đóng");  // only the label of its own
    } else if (d.texture == img->sprite->texture()) {
      ++tiles;
    }
  }
  EXPECT_EQ(tiles, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaceholderTiles,
    ::testing::Values(PlaceholderCase{"BareIcon", "GameData/Sprite/IconVang", {200, 100}, false},
                      PlaceholderCase{"LargeBox", "GameData/Sprite/Nen", {900, 600}, false},
                      PlaceholderCase{"ButtonUnderItsLabel", "GameData/Menu/btnDong", {200, 60}, true}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace engine::uitest
