// The UiSystem keeps its draw and raycast lists while nothing under the
// canvases changed: every kind of change (plain fields included) shows in
// the next frame's drawing, and an unchanged frame walks nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../CaseName.h"
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Layout.h"

namespace engine::uitest {
namespace {

struct Change {
  const char* name;
  std::function<void(struct ListScreen&)> apply;
  std::function<void(struct ListScreen&, const DrawList& before, const DrawList& after)> check;
};

// A 100-high masked viewport over a list of 10 rows of 30 (a row image and a
// name text each): rows 0..3 show, the others are clipped away.
struct ListScreen {
  SceneObject* viewport = nullptr;
  SceneObject* content = nullptr;
  VerticalLayoutGroup* group = nullptr;
  std::vector<SceneObject*> rows;
  std::vector<Text*> names;
};

const DrawCommand* RunOf(const DrawList& list, const std::string& text) {
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Text && c.text == text) return &c;
  }
  return nullptr;
}

int Quads(const DrawList& list) {
  int n = 0;
  for (const DrawCommand& c : list.commands()) n += c.kind == DrawCommand::Kind::Triangles;
  return n;
}

class DrawListCacheTest : public UiTest, public ::testing::WithParamInterface<Change> {
 protected:
  DrawListCacheTest() {
    s.viewport = Ui("Viewport", nullptr, {0, 0}, {400, 100});
    s.viewport->AddComponent<Image>();
    s.viewport->AddComponent<Mask>();
    s.content = Ui("Content", s.viewport, {0, 0}, {400, 100});
    auto* crt = s.content->GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    s.group = s.content->AddComponent<VerticalLayoutGroup>();
    s.group->childForceExpandHeight = false;
    s.content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 10; ++r) {
      SceneObject* row = Ui("Row" + std::to_string(r), s.content);
      row->AddComponent<Image>();
      row->AddComponent<LayoutElement>()->preferredHeight = 30;
      SceneObject* label = Ui("Ten", row);
      auto* lrt = label->GetComponent<RectTransform>();
      lrt->SetAnchors({0, 0}, {1, 1});
      lrt->SetSizeDelta({0, 0});
      auto* t = label->AddComponent<Text>();
      t->text = "Row" + std::to_string(r);
      if (r == 0) {
        auto* button = row->AddComponent<Button>();
        button->targetGraphic = row->GetComponent<Image>();
      }
      s.rows.push_back(row);
      s.names.push_back(t);
    }
    Frame(before);
    Frame(before);
  }
  // One frame with its drawing; returns the walks it made.
  int Frame(DrawList& list) {
    h.Step();
    list.Clear();
    driver.ui().DrawScreenCanvases(list);
    return driver.ui().lastLayout().walks;
  }

  ListScreen s;
  DrawList before, after;
};

// The viewport's image is the first quad, row 0's image the second.
const DrawCommand* RowZeroQuad(const DrawList& list) {
  int quads = 0;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Triangles && ++quads == 2) return &c;
  }
  return nullptr;
}

TEST_F(DrawListCacheTest, AnUnchangedFrameWalksNothingAndDrawsTheSame) {
  EXPECT_EQ(Frame(after), 0);
  EXPECT_EQ(driver.ui().lastLayout().digests, 0);  // no watched field was even read
  ASSERT_EQ(after.commands().size(), before.commands().size());
  ASSERT_NE(RunOf(after, "Row0"), nullptr);
  EXPECT_EQ(RunOf(after, "Row0")->origin, RunOf(before, "Row0")->origin);
  EXPECT_EQ(RunOf(after, "Row7"), nullptr);  // clipped away
}

TEST_F(DrawListCacheTest, PressingAButtonTintsItWithoutAnyFieldWritten) {
  driver.Press(testing::UiDriver::PointOf(s.rows[0]));
  Frame(after);
  const DrawCommand* row = RowZeroQuad(after);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->vertices.front().color == Color::white());
  driver.Release(testing::UiDriver::PointOf(s.rows[0]));
  Frame(after);
  row = RowZeroQuad(after);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->vertices.front().color == Color::white());
}

TEST_F(DrawListCacheTest, AFieldSetThroughReflectionShowsLikeAnAssignment) {
  const TypeInfo* t = h.registry().Find("Text");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->SetField(*s.names[2], "text", Value(std::string("Qua mau"))).ok());
  Frame(after);
  EXPECT_NE(RunOf(after, "Qua mau"), nullptr);
  EXPECT_EQ(RunOf(after, "Row2"), nullptr);
}

TEST_P(DrawListCacheTest, AChangeShowsInTheNextFramesDrawing) {
  GetParam().apply(s);
  Frame(after);
  GetParam().check(s, before, after);
}

float RowShift(const DrawList& before, const DrawList& after, const char* row) {
  const DrawCommand* b = RunOf(before, row);
  const DrawCommand* a = RunOf(after, row);
  if (!a || !b) {
    ADD_FAILURE() << row << " not drawn";
    return 0;
  }
  return a->origin.y - b->origin.y;
}

INSTANTIATE_TEST_SUITE_P(
    FieldKinds, DrawListCacheTest,
    ::testing::Values(
        Change{"a shown row's text",
               [](ListScreen& s) { s.names[1]->text = "Doi ten"; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_NE(RunOf(a, "Doi ten"), nullptr);
                 EXPECT_EQ(RunOf(a, "Row1"), nullptr);
                 EXPECT_EQ(a.commands().size(), b.commands().size());
               }},
        Change{"a clipped row's text",
               [](ListScreen& s) { s.names[8]->text = "Doi ten"; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(RunOf(a, "Doi ten"), nullptr);
                 EXPECT_EQ(a.commands().size(), b.commands().size());
               }},
        Change{"a layout element's preferred height",
               [](ListScreen& s) { s.rows[0]->GetComponent<LayoutElement>()->preferredHeight = 40; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(RowShift(b, a, "Row1"), 10);
               }},
        Change{"the group's spacing",
               [](ListScreen& s) { s.group->spacing = 5; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(RowShift(b, a, "Row2"), 10);
               }},
        Change{"the group's padding",
               [](ListScreen& s) { s.group->paddingTop = 7; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(RowShift(b, a, "Row0"), 7);
               }},
        Change{"the mask's own graphic hidden",
               [](ListScreen& s) { s.viewport->GetComponent<Mask>()->showMaskGraphic = false; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(Quads(a), Quads(b) - 1);
               }},
        Change{"a row image disabled",
               [](ListScreen& s) { s.rows[0]->GetComponent<Image>()->SetEnabled(false); },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(Quads(a), Quads(b) - 1);
               }},
        Change{"the list scrolled through the content's transform",
               [](ListScreen& s) {
                 Vec3 p = s.content->localPosition();
                 s.content->SetLocalPosition({p.x, p.y + 40, p.z});
               },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 EXPECT_EQ(RunOf(a, "Row0"), nullptr);
                 EXPECT_NE(RunOf(a, "Row4"), nullptr);
                 EXPECT_EQ(RowShift(b, a, "Row1"), -40);
               }},
        Change{"a row's button made not interactable",
               [](ListScreen& s) { s.rows[0]->GetComponent<Button>()->interactable = false; },
               [](ListScreen&, const DrawList& b, const DrawList& a) {
                 ASSERT_EQ(Quads(a), Quads(b));
                 const DrawCommand* row = RowZeroQuad(a);  // now tinted
                 ASSERT_NE(row, nullptr);
                 EXPECT_FALSE(row->vertices.front().color == Color::white());
               }}),
    ::testsupport::CaseName{});

class RootCanvasListTest : public UiTest {
 protected:
  std::string Names(const std::vector<Canvas*>& list) {
    std::string s;
    for (Canvas* c : list) s += (s.empty() ? "" : " ") + c->sceneObject()->name();
    return s;
  }
};

// World canvases over objects that move every frame keep the root lists as
// they were; a sorting order, a hidden canvas, a canvas moved under another
// and a changed mode each show in the lists at once.
TEST_F(RootCanvasListTest, KeptWhileObjectsOnlyMoveAndRedoneForWhatChangesThem) {
  std::vector<Canvas*> w;
  for (int i = 0; i < 3; ++i) {
    w.push_back(SceneObject::Create("W" + std::to_string(i))->AddComponent<Canvas>());
    w.back()->renderMode = RenderMode::WorldSpace;
  }
  h.Step();
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W0 W1 W2");
  const int builds = driver.ui().rootListBuilds();
  for (int f = 1; f <= 5; ++f) {
    for (Canvas* c : w) c->sceneObject()->SetLocalPosition({static_cast<float>(f), 0, 0});
    h.Step();
  }
  EXPECT_EQ(driver.ui().rootListBuilds(), builds) << "moving objects changes no root list";
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W0 W1 W2");

  w[0]->sortingOrder = 5;
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W1 W2 W0");
  w[1]->SetEnabled(false);
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W2 W0");
  w[2]->sceneObject()->SetParent(w[0]->sceneObject(), false);
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W0");
  w[1]->SetEnabled(true);
  w[1]->renderMode = RenderMode::ScreenSpaceOverlay;
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "W0");
  EXPECT_EQ(Names(driver.ui().ScreenCanvases()), "Canvas W1");
  engine::DestroyImmediate(w[0]->sceneObject());
  EXPECT_EQ(Names(driver.ui().WorldCanvases()), "");
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// A hidden page of many texts (a bag page not on show) adds nothing to a
// frame that follows a write elsewhere, and a text changed while hidden
// draws its new words once the page is shown.
TEST_F(DrawListCacheTest, HiddenTextsAreNotDigestedAndShowTheirLatestWordsWhenShown) {
  auto digestsAfterAWrite = [&](const std::string& words) {
    s.names[0]->text = words;
    Frame(after);
    return driver.ui().lastLayout().digests;
  };
  const int shownOnly = digestsAfterAWrite("Moi");
  ASSERT_GT(shownOnly, 0);

  constexpr int kHidden = 500;
  SceneObject* page = Ui("Page", nullptr, {0, 300}, {400, 100});
  page->SetActive(false);
  std::vector<Text*> hidden;
  for (int i = 0; i < kHidden; ++i) {
    hidden.push_back(Ui("Dong" + std::to_string(i), page)->AddComponent<Text>());
    hidden.back()->text = "Dong" + std::to_string(i);
  }
  Frame(after);
  EXPECT_EQ(digestsAfterAWrite("Moi hon"), shownOnly);

  hidden[7]->text = "Da doi";
  Frame(after);
  EXPECT_EQ(RunOf(after, "Da doi"), nullptr);
  page->SetActive(true);
  Frame(after);
  EXPECT_NE(RunOf(after, "Da doi"), nullptr);
  EXPECT_EQ(digestsAfterAWrite("Lan nua"), shownOnly + kHidden);

  page->SetActive(false);
  Frame(after);
  EXPECT_EQ(RunOf(after, "Da doi"), nullptr);
  EXPECT_EQ(digestsAfterAWrite("Cuoi"), shownOnly);
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// Name plates over moving units (world canvases under them, as over the
// island's dragons): a plate is walked only when something under it
// changed. Plates only carried along keep their lists and draw and take
// presses at their new place.
class PlateWalkTest : public UiTest {
 protected:
  PlateWalkTest() : pass(h.runtime().Emplace<DrawPass>(renderer)) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    for (int i = 0; i < kUnits; ++i) {
      SceneObject* unit = SceneObject::Create("U" + std::to_string(i));
      unit->SetPosition({static_cast<float>(i) - 4, 0, 0});
      SceneObject* plate = SceneObject::Create("Plate", unit);
      plate->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
      plate->GetComponent<RectTransform>()->SetSizeDelta({0.5f, 0.5f});
      Image* hp = MakeImage("Hp", plate, {}, {0.5f, 0.2f});
      hp->color = Color{0.1f * static_cast<float>(i), 0, 1, 1};
      bars.push_back(hp);
    }
    Frame();
    Frame();
  }
  static constexpr int kUnits = 10;
  // One frame with its draw pass; the canvases walked in it.
  int Frame() {
    h.Step();
    return driver.ui().lastLayout().canvasWalks;
  }
  // The left edge, in screen pixels, of unit i's bar in the last frame.
  float BarLeft(int i) const {
    for (const DrawCommand& c : pass.lastFrame().commands()) {
      if (c.kind != DrawCommand::Kind::Triangles || c.vertices.empty() ||
          !(c.vertices[0].color == bars[static_cast<size_t>(i)]->color)) {
        continue;
      }
      float left = 1e9f;
      for (const Vertex& v : c.vertices) left = std::min(left, v.position.x);
      return left;
    }
    return -1e9f;
  }
  // Every unit moves; every bar is given the scale it has (as a unit
  // turning its label to its heading each frame does).
  void MoveAll(float dx) {
    for (Image* b : bars) {
      SceneObject* unit = b->sceneObject()->parent()->parent();
      unit->SetPosition(unit->position() + Vec3{dx, 0, 0});
      b->sceneObject()->SetLocalScale(b->sceneObject()->localScale());
    }
  }
  NullRenderer renderer;
  DrawPass& pass;
  std::vector<Image*> bars;
};

TEST_F(PlateWalkTest, MovingUnitsWalkNoPlateAndThePlatesFollow) {
  EXPECT_EQ(Frame(), 0) << "nothing changed";
  const float left = BarLeft(3);
  for (int f = 0; f < 3; ++f) {
    MoveAll(1);
    EXPECT_EQ(Frame(), 0) << "frame " << f;
  }
  // 3 units at 108 pixels per unit (orthographic size 5 over 1080 pixels).
  EXPECT_NEAR(BarLeft(3), left + 3 * 108, 1e-2);
  const Vec2 centre{BarLeft(3) + 27, 540};  // the bar is 54 pixels wide
  EXPECT_EQ(driver.ui().Raycast(centre).gameObject.Get(), bars[3]->sceneObject());
}

TEST_F(PlateWalkTest, OnlyThePlateThatChangedIsWalked) {
  // One bar resized while every unit moves: that plate alone is walked
  // (once more the next frame, to settle what the walk placed).
  MoveAll(1);
  bars[4]->GetComponent<RectTransform>()->SetSizeDelta({0.25f, 0.2f});
  const int walks = Frame() + Frame();
  EXPECT_GE(walks, 1);
  EXPECT_LE(walks, 2);
  EXPECT_EQ(Frame(), 0);
  EXPECT_NEAR(BarLeft(4) - BarLeft(3), 108 + 13.5f, 1e-2) << "a quarter unit wide, centred";
  // A field written shows in the next frame's drawing.
  bars[5]->color = Color::green();
  Frame();
  EXPECT_NEAR(BarLeft(5), BarLeft(4) + 108 - 13.5f, 1e-2);
  EXPECT_LE(Frame(), 1);
}

TEST_F(PlateWalkTest, ADestroyedBarIsNeitherDrawnNorHit) {
  const Vec2 centre{BarLeft(6) + 27, 540};
  ASSERT_EQ(driver.ui().Raycast(centre).gameObject.Get(), bars[6]->sceneObject());
  const int quads = Quads(pass.lastFrame());
  engine::Destroy(bars[6]->sceneObject());  // freed at the end of the frame
  Frame();
  Frame();
  EXPECT_EQ(Quads(pass.lastFrame()), quads - 1);
  EXPECT_EQ(driver.ui().Raycast(centre).gameObject.Get(), nullptr);
}

}  // namespace
}  // namespace engine::uitest
