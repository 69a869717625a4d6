// A walk copies the items of subtrees that did not change since their last
// walk: what is drawn and hit is what a walk of every object gives, frame
// by frame, whatever changed; and one row appended to a long list walks
// the row and its ancestors, not the rows already shown.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../CaseName.h"
#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace engine::uitest {
namespace {

// A masked 400 x 200 viewport over a vertical list of 30-high rows (an image
// and a name; every even row also holds a masked 20 x 20 box over a larger
// dot, a clip of its own).
struct Board {
  SceneObject* viewport = nullptr;
  SceneObject* content = nullptr;
  std::vector<SceneObject*> rows;
};

class ListTest : public UiTest {
 public:
  Board Build(int rows, SceneObject* parent = nullptr) {
    Board b;
    b.viewport = Ui("Viewport", parent, {0, 0}, {400, 200});
    b.viewport->AddComponent<Image>();
    b.viewport->AddComponent<Mask>();
    b.content = Ui("Content", b.viewport);
    auto* crt = b.content->GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    b.content->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    b.content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < rows; ++r) AddRow(b);
    return b;
  }
  SceneObject* AddRow(Board& b) {
    const int r = static_cast<int>(b.rows.size());
    SceneObject* row = Ui("Row" + std::to_string(r), b.content);
    row->AddComponent<Image>()->color = Color{0.05f * static_cast<float>(r % 20), 0.5f, 0.5f, 1};
    row->AddComponent<LayoutElement>()->preferredHeight = 30;
    SceneObject* label = Ui("Ten", row);
    auto* lrt = label->GetComponent<RectTransform>();
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    label->AddComponent<Text>()->text = "Row" + std::to_string(r);
    if (r % 2 == 0) {
      SceneObject* box = Ui("Box", row, {150, 0}, {20, 20});
      box->AddComponent<Image>();
      box->AddComponent<Mask>();
      MakeImage("Dot", box, {5, 5}, {40, 40});
    }
    b.rows.push_back(row);
    return row;
  }
  // Runs a frame and describes its drawing and what is hit down the list.
  std::string Frame() {
    h.Step();
    DrawList list;
    driver.ui().DrawScreenCanvases(list);
    for (Canvas* c : driver.ui().WorldCanvases()) driver.ui().DrawCanvas(*c, list);
    std::string out;
    char buf[96];
    for (const DrawCommand& c : list.commands()) {
      if (c.clip) {
        std::snprintf(buf, sizeof buf, "[%.2f %.2f %.2f %.2f]", c.clip->x, c.clip->y, c.clip->w, c.clip->h);
        out += buf;
      }
      if (c.kind == DrawCommand::Kind::Text) {
        std::snprintf(buf, sizeof buf, " %.2f,%.2f", c.origin.x, c.origin.y);
        out += c.text + buf;
      }
      for (const Vertex& v : c.vertices) {
        std::snprintf(buf, sizeof buf, " %.2f,%.2f/%.2f", v.position.x, v.position.y, v.color.r);
        out += buf;
      }
      out += "\n";
    }
    for (float y = 95; y > -100; y -= 10) {
      for (float x : {0.f, 150.f}) {
        const SceneObject* hit = driver.ui().Raycast(ScreenAt({x, y})).gameObject.Get();
        out += hit ? hit->name() + (hit->parent() ? "<" + hit->parent()->name() : "") + " " : "- ";
      }
    }
    return out;
  }
};

struct Step {
  const char* name;
  std::function<void(ListTest&, Board&)> apply;
};

class WalkCopyTest : public ListTest, public ::testing::WithParamInterface<Step> {
 protected:
  // The step's frames, with the copying walk on or off.
  std::vector<std::string> Run(bool copy) {
    driver.ui().SetCopyUnchanged(copy);
    Screen::SetSize(1920, 1080);
    Board b = Build(12);
    std::vector<std::string> frames;
    for (int f = 0; f < 2; ++f) frames.push_back(Frame());
    GetParam().apply(*this, b);
    for (int f = 0; f < 3; ++f) frames.push_back(Frame());
    // Once more after the list settled: a row changed on its own.
    b.rows[6]->GetComponent<Image>()->color = Color::green();
    frames.push_back(Frame());
    DestroyImmediate(b.viewport);
    return frames;
  }
};

TEST_P(WalkCopyTest, DrawsAndHitsWhatAWalkOfEveryObjectDoes) {
  const std::vector<std::string> whole = Run(false);
  const std::vector<std::string> copied = Run(true);
  ASSERT_EQ(copied.size(), whole.size());
  for (size_t f = 0; f < whole.size(); ++f) EXPECT_EQ(copied[f], whole[f]) << "frame " << f;
  EXPECT_NE(whole[1], whole[4]) << "the step shows";
}

RectTransform& RectOf(SceneObject* o) { return *o->GetComponent<RectTransform>(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, WalkCopyTest,
    ::testing::Values(
        Step{"rows appended", [](ListTest& t, Board& b) {
               for (int i = 0; i < 3; ++i) t.AddRow(b);
               b.content->SetLocalPosition(b.content->localPosition() + Vec3{0, 120, 0});
             }},
        Step{"the last row put first", [](ListTest&, Board& b) { b.rows.back()->SetSiblingIndex(0); }},
        Step{"a masked row put first", [](ListTest&, Board& b) { b.rows[2]->SetSiblingIndex(0); }},
        Step{"the first inner clip hidden", [](ListTest&, Board& b) { b.rows[0]->Child(1)->SetActive(false); }},
        Step{"the screen resized", [](ListTest&, Board&) { Screen::SetSize(1280, 720); }},
        Step{"a row made taller", [](ListTest&, Board& b) {
               b.rows[2]->GetComponent<LayoutElement>()->preferredHeight = 45;
             }},
        Step{"a masked row hidden", [](ListTest&, Board& b) { b.rows[0]->SetActive(false); }},
        Step{"a row destroyed", [](ListTest&, Board& b) { DestroyImmediate(b.rows[1]); }},
        Step{"an inner clip grown", [](ListTest&, Board& b) {
               RectOf(b.rows[2]->Child(1)).SetSizeDelta({30, 30});
             }},
        Step{"a dot moved out of its clip", [](ListTest&, Board& b) {
               RectOf(b.rows[4]->Child(1)->Child(0)).SetAnchoredPosition({80, 0});
             }},
        Step{"the list scrolled", [](ListTest&, Board& b) {
               b.content->SetLocalPosition(b.content->localPosition() + Vec3{0, 45, 0});
             }},
        Step{"the viewport narrowed", [](ListTest&, Board& b) { RectOf(b.viewport).SetSizeDelta({300, 200}); }},
        Step{"the viewport moved", [](ListTest&, Board& b) {
               b.viewport->SetLocalPosition(b.viewport->localPosition() + Vec3{7, -9, 0});
             }},
        Step{"a row moved into another row", [](ListTest&, Board& b) { b.rows[3]->SetParent(b.rows[2], false); }},
        Step{"the mask switched off", [](ListTest&, Board& b) {
               b.viewport->GetComponent<Mask>()->SetEnabled(false);
             }}),
    ::testsupport::CaseName{});

TEST_F(ListTest, AWorldCanvasCarriedWhileARowChangesClipsWhereItIsNow) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  std::vector<std::string> frames[2];
  for (bool copy : {false, true}) {
    driver.ui().SetCopyUnchanged(copy);
    SceneObject* unit = SceneObject::Create("Unit");
    unit->SetLocalScale({0.01f, 0.01f, 1});
    SceneObject* plate = SceneObject::Create("Plate", unit);
    plate->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    plate->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    Board b = Build(12, plate);
    frames[copy].push_back(Frame());
    frames[copy].push_back(Frame());
    unit->SetPosition({1, 0.5f, 0});
    b.rows[6]->GetComponent<Image>()->color = Color::green();
    frames[copy].push_back(Frame());
    frames[copy].push_back(Frame());
    DestroyImmediate(unit);
  }
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_NE(frames[0][1], frames[0][2]) << "the plate moved";
}

TEST_F(ListTest, ARowAppendedToALongListWalksTheRowAndItsAncestors) {
  Board b = Build(200);
  Frame();
  Frame();
  AddRow(b);
  // The row, then the list resized to hold it (the canvas, the viewport,
  // the list, the row with its name, box and dot at most).
  for (int f = 0; f < 3; ++f) {
    Frame();
    const UiSystem::Stats s = driver.ui().lastLayout();
    EXPECT_LE(s.walked, 8) << "frame " << f;
    EXPECT_EQ(s.objects, 3 + 201 * 2 + 101 * 2) << "frame " << f;  // every object is still listed
  }
  const SceneObject* hit = driver.ui().Raycast(ScreenAt({0, 85})).gameObject.Get();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name() == "Ten" ? hit->parent()->name() : hit->name(), "Row0");
}

}  // namespace
}  // namespace engine::uitest
