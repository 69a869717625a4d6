// Incremental layout (layout sizes kept per object, groups placing children
// only from the first one that changed) against the full pass it stands
// for: after each kind of change the same tree gets the same rects, to the
// bit, with it on and off.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace engine::uitest {
namespace {

// A scroll-list content sized by a fitter around a vertical list of rows
// (rows with a nested horizontal group of two texts and rows sized by their
// own text),
// next to a grid of cells.
struct Lists {
  SceneObject* root = nullptr;
  SceneObject* content = nullptr;
  SceneObject* grid = nullptr;
  VerticalLayoutGroup* list = nullptr;
  GridLayoutGroup* cells = nullptr;
  std::vector<SceneObject*> rows;
  int made = 0;

  SceneObject* AddRow() {
    const int i = made++;
    SceneObject* row = CreateUiObject("Row" + std::to_string(i), content);
    row->GetComponent<RectTransform>()->SetSizeDelta({100, 10});
    auto* e = row->AddComponent<LayoutElement>();
    if (i % 2 == 0) {
      e->preferredHeight = static_cast<float>(20 + (i % 4) * 3);
      auto* h = row->AddComponent<HorizontalLayoutGroup>();
      h->spacing = 2;
      h->paddingLeft = 1;
      h->childForceExpandWidth = false;
      for (const char* label : {"Ten", "Diem"}) {
        auto* t = CreateUiObject(label, row)->AddComponent<Text>();
        t->text = std::string(static_cast<size_t>(3 + i % 5), 'a');
        t->fontSize = 16;
      }
    } else {
      // Its height is the larger of the element's minimum and its text's.
      e->minHeight = 30;
      auto* t = row->AddComponent<Text>();
      t->text = "row " + std::to_string(i);
      t->fontSize = 18;
    }
    rows.push_back(row);
    return row;
  }

  void RemoveRow(size_t i) {
    DestroyImmediate(rows[i]);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
  }
  Text* NameOf(size_t row) {
    SceneObject* name = rows[row]->FindChild("Ten");
    return (name ? name : rows[row])->GetComponent<Text>();
  }

  SceneObject* AddCell() {
    SceneObject* c = CreateUiObject("Cell", grid);
    c->AddComponent<Image>();
    return c;
  }

  explicit Lists(SceneObject* canvas) {
    root = CreateUiObject("Lists", canvas);
    root->GetComponent<RectTransform>()->SetSizeDelta({800, 600});
    content = CreateUiObject("Content", root);
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {0, 1});
    crt->SetPivot({0, 1});
    crt->SetSizeDelta({300, 10});
    list = content->AddComponent<VerticalLayoutGroup>();
    list->paddingLeft = 3;
    list->paddingRight = 4;
    list->paddingTop = 5;
    list->paddingBottom = 6;
    list->spacing = 4;
    list->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) AddRow();

    grid = CreateUiObject("Grid", root);
    grid->GetComponent<RectTransform>()->SetSizeDelta({250, 200});
    cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {50, 40};
    cells->spacing = {5, 5};
    for (int i = 0; i < 7; ++i) AddCell();
  }
};

struct Change {
  const char* name;
  std::function<void(Lists&)> apply;
};

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"append", [](Lists& l) { for (int i = 0; i < 5; ++i) l.AddRow(); }},
      {"remove a middle row", [](Lists& l) { l.RemoveRow(3); }},
      {"remove the last row", [](Lists& l) { l.RemoveRow(l.rows.size() - 1); }},
      {"reorder", [](Lists& l) { l.rows[1]->SetSiblingIndex(5); }},
      {"resize a middle row",
       [](Lists& l) { l.rows[4]->GetComponent<LayoutElement>()->preferredHeight = 47; }},
      {"grow a nested text", [](Lists& l) { l.NameOf(2)->text = "a much longer name"; }},
      {"grow a row's own text", [](Lists& l) { l.NameOf(1)->fontSize = 40; }},
      {"hide a row", [](Lists& l) { l.rows[2]->SetActive(false); }},
      {"ignore a row", [](Lists& l) { l.rows[5]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
      {"disable a row's element", [](Lists& l) { l.rows[3]->GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"spacing", [](Lists& l) { l.list->spacing = 9; }},
      {"padding", [](Lists& l) { l.list->paddingTop = 12; }},
      {"alignment",
       [](Lists& l) {
         l.list->childForceExpandWidth = false;
         l.list->childAlignment = TextAnchor::UpperRight;
       }},
      {"expand into a taller rect",
       [](Lists& l) {
         l.content->GetComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
         l.content->GetComponent<RectTransform>()->SetSizeDelta({300, 900});
         l.list->childForceExpandHeight = true;
       }},
      {"stop controlling heights",
       [](Lists& l) {
         l.list->childControlHeight = false;
         l.rows[2]->GetComponent<RectTransform>()->SetSizeDelta({100, 33});
       }},
      {"the group's own width",
       [](Lists& l) { l.content->GetComponent<RectTransform>()->SetSizeDelta({260, 10}); }},
      {"a nested group's spacing",
       [](Lists& l) { l.rows[2]->GetComponent<HorizontalLayoutGroup>()->spacing = 11; }},
      {"append cells", [](Lists& l) { for (int i = 0; i < 4; ++i) l.AddCell(); }},
      {"cell size", [](Lists& l) { l.cells->cellSize = Vec2{60, 30}; }},
      {"remove a cell", [](Lists& l) { DestroyImmediate(l.grid->Child(2)); }},
  };
  return changes;
}

// Every rect under `o`, depth first: position and size, as bits.
void Snapshot(SceneObject* o, std::vector<std::uint32_t>& out) {
  if (auto* rt = o->GetComponent<RectTransform>()) {
    const Rect r = rt->rect();
    const Vec3 p = o->localPosition();
    for (float v : {p.x, p.y, r.x, r.y, r.w, r.h}) out.push_back(std::bit_cast<std::uint32_t>(v));
  }
  for (int i = 0; i < o->ChildCount(); ++i) Snapshot(o->Child(i), out);
}

class IncrementalLayoutTest : public UiTest {
 protected:
  ~IncrementalLayoutTest() override { SetIncrementalLayout(true); }

  // The rects after a warm-up (a page appended) and `change`, with
  // incremental layout on or off; the first snapshot is before the change.
  std::vector<std::uint32_t> Run(const Change& change, bool incremental, std::vector<std::uint32_t>& before) {
    SetIncrementalLayout(incremental);
    Lists l(canvasObject);
    h.Step();
    for (int i = 0; i < 3; ++i) l.AddRow();
    h.Step();
    before.clear();
    Snapshot(l.root, before);
    change.apply(l);
    h.Step();
    h.Step();
    std::vector<std::uint32_t> after;
    Snapshot(l.root, after);
    DestroyImmediate(l.root);
    h.Step();
    return after;
  }
};

TEST_F(IncrementalLayoutTest, EachChangeGivesWhatTheFullPassGives) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> kept, fullBefore, keptBefore;
    const std::vector<std::uint32_t> full = Run(c, false, fullBefore);
    kept = Run(c, true, keptBefore);
    EXPECT_EQ(keptBefore, fullBefore);
    EXPECT_EQ(kept, full);
    EXPECT_NE(full, fullBefore);  // the change moved something
  }
}

// Changes made one after another on one tree, so that every step starts
// from what the last one kept.
TEST_F(IncrementalLayoutTest, ChangesInARowGiveWhatTheFullPassGives) {
  auto run = [&](bool incremental) {
    SetIncrementalLayout(incremental);
    Lists l(canvasObject);
    h.Step();
    std::vector<std::uint32_t> out;
    for (const Change& c : Changes()) {
      c.apply(l);
      h.Step();
      Snapshot(l.root, out);
    }
    DestroyImmediate(l.root);
    h.Step();
    return out;
  };
  const std::vector<std::uint32_t> full = run(false);
  EXPECT_EQ(run(true), full);
}

}  // namespace
}  // namespace engine::uitest
