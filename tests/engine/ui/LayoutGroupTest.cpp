// Vertical and horizontal layout groups, layout elements, content size
// fitters around nested groups, templates naming them, and layout that only
// touches what changed.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/data/Template.h"
#include "engine/ui/Layout.h"

namespace engine::uitest {
namespace {

// A child's rect measured from its parent's upper-left corner (x right, y down).
struct Box {
  float left, top, width, height;
};

// Converts the child's place to top-left coordinates with y down. A rect's x and y are measured
// from its own pivot and localPosition puts that pivot in the parent's space, so adding them gives
// the child's edges there. With a parent rect of (-200, -150, 400, 300) and a 100 x 50 child with
// a central pivot at (-150, 125), left is -150 - 50 + 200 = 0 and top is 150 - 150 = 0. Scale and
// rotation are not considered, and both objects need a RectTransform.
Box BoxIn(SceneObject* child) {
  auto* prt = child->parent()->GetComponent<RectTransform>();
  auto* rt = child->GetComponent<RectTransform>();
  Rect p = prt->rect(), r = rt->rect();
  Vec2 pos = child->localPosition().xy();
  return {pos.x + r.x - p.x, (p.y + p.h) - (pos.y + r.y + r.h), r.w, r.h};
}

// The tolerance of 0.01 covers places that are thirds of a width, such as 50/3, which floats can't
// hold exactly. The child's name is added to a failure because one test checks several boxes.
void ExpectBox(SceneObject* child, Box want) {
  Box got = BoxIn(child);
  EXPECT_NEAR(got.left, want.left, 0.01f) << child->name();
  EXPECT_NEAR(got.top, want.top, 0.01f) << child->name();
  EXPECT_NEAR(got.width, want.width, 0.01f) << child->name();
  EXPECT_NEAR(got.height, want.height, 0.01f) << child->name();
}

class LayoutGroupTest : public UiTest {
 protected:
  // A 400 x 300 group at the canvas centre with three 100 x 50 children.
  template <class Group>
  Group* MakeGroup(std::vector<SceneObject*>& kids, int count = 3) {
    // The children start offset by 7 on both axes, which matches none of the boxes expected of
    // them, so a child the group fails to place is noticed.
    SceneObject* o = Ui("Group", nullptr, {0, 0}, {400, 300});
    auto* g = o->AddComponent<Group>();
    for (int i = 0; i < count; ++i) kids.push_back(Ui("Kid" + std::to_string(i), o, {7, 7}, {100, 50}));
    return g;
  }
  // A height of -1 means the element gives no value of its own. An element left at the default
  // flexH gets no share of leftover space, as the 320 high step of the min, preferred and flexible
  // test shows.
  LayoutElement* Element(SceneObject* o, float minH, float prefH, float flexH = -1) {
    auto* e = o->AddComponent<LayoutElement>();
    e->minHeight = minH;
    e->preferredHeight = prefH;
    e->flexibleHeight = flexH;
    return e;
  }
  // The number covers the latest layout pass and is not a running total, so it has to be read
  // right after the Step it is about, before another one replaces it.
  int RectsLaidOut() { return driver.ui().lastLayout().rects; }
};

// ---- alignment, padding, spacing, control and expansion -------------------------

struct GroupCase {
  std::string name;
  bool vertical;
  std::array<int, 4> padding;  // left, right, top, bottom
  float spacing;
  TextAnchor alignment;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  // One box for each child in sibling order. The size of three has to agree with the default count
  // of MakeGroup, since the test indexes this array by child.
  std::array<Box, 3> want;
};

class GroupTable : public LayoutGroupTest, public ::testing::WithParamInterface<GroupCase> {};

// Both group kinds are handled through their common base, so one body can set the fields for
// either direction. Each field that the case describes is written, which keeps the expected boxes
// independent of the groups' default values.
TEST_P(GroupTable, PlacesTheChildren) {
  const GroupCase& c = GetParam();
  std::vector<SceneObject*> kids;
  HorizontalOrVerticalLayoutGroup* g =
      c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(MakeGroup<VerticalLayoutGroup>(kids))
                 : MakeGroup<HorizontalLayoutGroup>(kids);
  g->paddingLeft = c.padding[0];
  g->paddingRight = c.padding[1];
  g->paddingTop = c.padding[2];
  g->paddingBottom = c.padding[3];
  g->spacing = c.spacing;
  g->childAlignment = c.alignment;
  g->childControlWidth = c.controlWidth;
  g->childControlHeight = c.controlHeight;
  g->childForceExpandWidth = c.expandWidth;
  g->childForceExpandHeight = c.expandHeight;
  // Nothing is placed while the fields are being assigned. The layout pass runs inside this Step
  // and sees all of them together.
  h.Step();
  for (size_t i = 0; i < kids.size(); ++i) ExpectBox(kids[i], c.want[i]);
}

// The boxes follow from the 400 x 300 group. Lower right leaves 300 - 3 x 50 = 150 above the block
// and 400 - 100 = 300 to its left. Filling inside padding and spacing gives each child (300 - 20 -
// 10 - 2 x 15) / 3 = 80 of height, so the tops are 20, 115 and 210. The upper centre row is 3 x
// 100 + 2 x 10 = 320 wide and starts at (400 - 320) / 2 = 40. Slots without control are 400/3
// wide, and a 100 wide child centred in the first starts at 50/3.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupTable,
    ::testing::Values(
        GroupCase{"VerticalUpperLeftOwnSizes", true, {0, 0, 0, 0}, 0, TextAnchor::UpperLeft,
                  false, false, false, false,
                  {Box{0, 0, 100, 50}, Box{0, 50, 100, 50}, Box{0, 100, 100, 50}}},
        // Block of 3 x 50 + 2 x 10 + 20 padding = 190 centred in 300; across,
        // 100 wide centred in 400 between paddings of 10 and 20.
        GroupCase{"VerticalMiddleCenterPaddingSpacing", true, {10, 20, 5, 15}, 10,
                  TextAnchor::MiddleCenter, false, false, false, false,
                  {Box{145, 60, 100, 50}, Box{145, 120, 100, 50}, Box{145, 180, 100, 50}}},
        GroupCase{"VerticalLowerRight", true, {0, 0, 0, 0}, 0, TextAnchor::LowerRight, false,
                  false, false, false,
                  {Box{300, 150, 100, 50}, Box{300, 200, 100, 50}, Box{300, 250, 100, 50}}},
        // Controlled without layout sizes: everything comes from expansion.
        GroupCase{"VerticalControlAndExpandFillsTheRect", true, {0, 0, 0, 0}, 0,
                  TextAnchor::UpperLeft, true, true, true, true,
                  {Box{0, 0, 400, 100}, Box{0, 100, 400, 100}, Box{0, 200, 400, 100}}},
        GroupCase{"VerticalControlAndExpandInsidePaddingAndSpacing", true, {10, 30, 20, 10}, 15,
                  TextAnchor::UpperLeft, true, true, true, true,
                  {Box{10, 20, 360, 80}, Box{10, 115, 360, 80}, Box{10, 210, 360, 80}}},
        GroupCase{"HorizontalUpperCenterSpacing", false, {0, 0, 0, 0}, 10,
                  TextAnchor::UpperCenter, false, false, false, false,
                  {Box{40, 0, 100, 50}, Box{150, 0, 100, 50}, Box{260, 0, 100, 50}}},
        // Expansion without control widens the slots; the children keep
        // their width and sit in the slot by the alignment.
        GroupCase{"HorizontalExpandWithoutControlSpreadsSlots", false, {0, 0, 0, 0}, 0,
                  TextAnchor::MiddleCenter, false, false, true, false,
                  {Box{50.0f / 3, 125, 100, 50}, Box{150, 125, 100, 50},
                   Box{850.0f / 3, 125, 100, 50}}},
        GroupCase{"HorizontalLowerLeftPaddingControlHeight", false, {5, 0, 0, 25}, 0,
                  TextAnchor::LowerLeft, false, true, false, true,
                  {Box{5, 0, 100, 275}, Box{105, 0, 100, 275}, Box{205, 0, 100, 275}}}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return i.param.name; });

// ---- min, preferred, flexible ------------------------------------------------------

TEST_F(LayoutGroupTest, SpaceGoesToMinThenPreferredThenFlexible) {
  std::vector<SceneObject*> kids;
  auto* g = MakeGroup<VerticalLayoutGroup>(kids);
  // With forced expansion on, every child would get a share of the spare height, and the flexible
  // value of the third child alone could not be observed.
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = false;
  Element(kids[0], 50, 100);
  Element(kids[1], 50, 100);
  Element(kids[2], 20, 20, 1);
  auto* rt = g->GetComponent<RectTransform>();
  // At 170 there are 50 units above the minimums of 120, half of the 100 that separate them from
  // the preferred sizes, so the first two children get 50 + 0.5 x 50 = 75. At 320 the 100 units
  // beyond the preferred 220 go to the only flexible child, making it 120. At 60 the minimums hold
  // and the children run past the end of the group.
  struct Step {
    float height;
    float want[3];
  };
  // Minimums 120, preferred 220, one flexible share.
  for (Step s : {Step{120, {50, 50, 20}}, Step{170, {75, 75, 20}}, Step{220, {100, 100, 20}},
                 Step{320, {100, 100, 120}}, Step{60, {50, 50, 20}}}) {
    // The same tree is resized each time, and the last step shrinks it from 320 to 60, so sizes
    // kept from a taller step would show up as a failure.
    rt->SetSizeDelta({400, s.height});
    h.Step();
    float top = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("height " + std::to_string(s.height) + " child " + std::to_string(i));
      // The expected width is 0 because these children have no layout width and the group does not
      // expand them across.
      ExpectBox(kids[static_cast<size_t>(i)], {0, top, 0, s.want[i]});
      top += s.want[i];
    }
  }
}

TEST_F(LayoutGroupTest, ALayoutElementWinsOverAGraphicAndUnsetValuesFallThrough) {
  std::vector<SceneObject*> kids;
  auto* g = MakeGroup<HorizontalLayoutGroup>(kids, 2);
  // Expansion would hand the spare width of the 400 wide group to the children and hide their
  // preferred widths.
  g->childForceExpandWidth = false;
  auto* text = kids[0]->AddComponent<Text>();
  text->text = "abcdef";  // 6 characters at 20: 60 wide
  text->fontSize = 20;
  kids[1]->AddComponent<Text>()->text = text->text;
  kids[1]->GetComponent<Text>()->fontSize = 20;
  // Only the width is set here, so it replaces the text's 60.
  kids[1]->AddComponent<LayoutElement>()->preferredWidth = 90;  // heights stay the text's
  h.Step();
  EXPECT_NEAR(BoxIn(kids[0]).width, 60, 0.01f);
  EXPECT_NEAR(BoxIn(kids[1]).width, 90, 0.01f);
  // The second child starts where the first one's 60 ends, which also confirms that the group
  // placed them by these widths.
  EXPECT_NEAR(BoxIn(kids[1]).left, 60, 0.01f);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenAreSkippedAndLeftAlone) {
  std::vector<SceneObject*> kids;
  auto* g = MakeGroup<VerticalLayoutGroup>(kids, 4);
  // Without control or expansion the children keep their own 100 x 50, so each counted child moves
  // the next one down by exactly 50.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  kids[1]->SetActive(false);
  kids[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
  // A position that the group would not choose. It has to come through the layout unchanged, since
  // ignoring a child means its rect is not written either.
  kids[2]->GetComponent<RectTransform>()->SetAnchoredPosition({-123, 45});
  h.Step();
  ExpectBox(kids[0], {0, 0, 100, 50});
  // The fourth child comes directly after the first, so neither the hidden child nor the ignored
  // one takes up a slot.
  ExpectBox(kids[3], {0, 50, 100, 50});
  EXPECT_EQ(kids[2]->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-123, 45));

  kids[1]->SetActive(true);  // shown again: it takes its place back
  h.Step();
  ExpectBox(kids[1], {0, 50, 100, 50});
  // The ignored child still takes no room: the last one moves down by one height, from 50 to 100,
  // and not by two.
  ExpectBox(kids[3], {0, 100, 100, 50});
}

// ---- fitters around nested groups --------------------------------------------------

TEST_F(LayoutGroupTest, AFitterSizesAListOfRowsOfTextsAndFollowsTheirChanges) {
  // The height of 10 is only a start value, which the fitter replaces. The width of 500 stays,
  // because only the vertical fit is set.
  SceneObject* content = Ui("Content", nullptr, {0, 0}, {500, 10});
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->paddingLeft = list->paddingRight = list->paddingTop = list->paddingBottom = 10;
  list->spacing = 5;
  list->childForceExpandHeight = false;
  auto* fit = content->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Text*> names;
  for (int r = 0; r < 3; ++r) {
    SceneObject* row = Ui("Row" + std::to_string(r), content);
    auto* rg = row->AddComponent<HorizontalLayoutGroup>();
    rg->paddingTop = rg->paddingBottom = 2;
    rg->childForceExpandWidth = rg->childForceExpandHeight = false;
    for (const char* label : {"Ten", "Diem"}) {
      auto* t = Ui(label, row)->AddComponent<Text>();
      t->text = "abcd";
      t->fontSize = 20;
      names.push_back(t);
    }
  }
  // Sizes have to travel upwards before anything is placed: texts give the rows their heights,
  // rows give the list its height, and the fitter applies that to the content. Positions then go
  // down from the content to the texts.
  h.Step();
  // Rows: 20 + 2 + 2; list: 10 + 3 x 24 + 2 x 5 + 10.
  EXPECT_EQ(content->GetComponent<RectTransform>()->size(), Vec2(500, 102));
  // The second row starts at 10 + 24 + 5 = 39 and is 500 - 2 x 10 = 480 wide. Inside it the second
  // text starts after four characters of 10 each.
  ExpectBox(content->Child(1), {10, 39, 480, 24});
  ExpectBox(content->Child(1)->Child(1), {40, 2, 40, 20});

  // Two texts are stored per row, so index 2 is the first text of the second row.
  names[2]->fontSize = 40;  // the second row's name grows
  h.Step();
  // The row grows from 24 to 40 + 2 + 2 = 44, and those 20 units reach the content: 102 becomes
  // 122. The third row moves to 39 + 44 + 5 = 88. The neighbouring text moves right to 4 x 20 = 80
  // but keeps its height of 20, because the row doesn't expand heights.
  EXPECT_EQ(content->GetComponent<RectTransform>()->size(), Vec2(500, 122));
  ExpectBox(content->Child(1), {10, 39, 480, 44});
  ExpectBox(content->Child(2), {10, 88, 480, 24});
  ExpectBox(content->Child(1)->Child(1), {80, 2, 40, 20});
}

// ---- templates ---------------------------------------------------------------------

TEST_F(LayoutGroupTest, TemplatesNameTheGroupsAndTheirFields) {
  // The alignment is given as its number. A value of 1 has to centre the children across at the
  // top, which the left of 100 expected below depends on: (300 - 100) / 2.
  constexpr const char* kList = R"({
    "name": "DanhSach",
    "rect": {"sizeDelta": [300, 200]},
    "components": [
      {"type": "VerticalLayoutGroup", "fields": {"paddingTop": 8, "spacing": 4,
        "childAlignment": 1, "childControlWidth": false, "childControlHeight": false,
        "childForceExpandWidth": false, "childForceExpandHeight": false}}
    ],
    "children": [
      {"name": "A", "rect": {"sizeDelta": [100, 30]}},
      {"name": "B", "rect": {"sizeDelta": [100, 30]},
       "components": [{"type": "LayoutElement", "fields": {"ignoreLayout": true}}]},
      {"name": "C", "rect": {"sizeDelta": [100, 30]},
       "components": [{"type": "HorizontalLayoutGroup", "fields": {"paddingLeft": 3}}]}
    ]
  })";
  auto parsed = Template::Parse(kList, "GameData/Menu/DanhSach.json");
  // A failed parse has to end the test here, because the parsed value is dereferenced next.
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  SceneObject* o = Instantiate(*parsed.value(), canvasObject);
  h.Step();
  ExpectBox(o->FindChild("A"), {100, 8, 100, 30});
  // C comes at 8 + 30 + 4 = 42. If the ignored B were counted, C would be at 76.
  ExpectBox(o->FindChild("C"), {100, 42, 100, 30});
  EXPECT_EQ(o->FindChild("C")->GetComponent<HorizontalLayoutGroup>()->paddingLeft, 3);
}

// ---- dirty-only layout -------------------------------------------------------------

class DirtyLayoutTest : public LayoutGroupTest {
 protected:
  // A content list of 20 rows, 30 high by their LayoutElement, each with a
  // stretched name text, sized by a fitter.
  DirtyLayoutTest() {
    content = Ui("Content", nullptr, {0, 0}, {400, 10});
    group = content->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 20; ++r) {
      SceneObject* row = Ui("Row" + std::to_string(r), content);
      rows.push_back(Element(row, -1, 30));
      SceneObject* label = Ui("Ten", row);
      // The row has no layout group, so the label gets its rect from these stretched anchors and
      // follows the row's size without being placed by a group.
      label->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
      label->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
      names.push_back(label->AddComponent<Text>());
      names.back()->text = "Nguoi choi " + std::to_string(r);
    }
    // The first frame belongs to the setup, so each test begins with a list that is already laid
    // out, and the counter then holds the numbers of that first pass.
    h.Step();
  }
  // The index is the current sibling position, not the order of creation. After a reorder it
  // refers to a different row, while the rows and names vectors still follow creation order.
  float TopOf(int row) { return BoxIn(content->Child(row)).top; }

  SceneObject* content = nullptr;
  VerticalLayoutGroup* group = nullptr;
  std::vector<LayoutElement*> rows;
  std::vector<Text*> names;
};

TEST_F(DirtyLayoutTest, AnUnchangedFrameLaysOutNothing) {
  EXPECT_GT(RectsLaidOut(), 20);  // the first frame placed everything
  h.Step();
  EXPECT_EQ(RectsLaidOut(), 0);
  h.Step();
  EXPECT_EQ(RectsLaidOut(), 0);
}

TEST_F(DirtyLayoutTest, ATextInsideARowLaysOutNoRect) {
  h.Step();
  // The row's height comes from its LayoutElement and the label's rect from its anchors, so new
  // text changes neither, and no rect needs layout.
  names[4]->text = "Doi ten";
  h.Step();
  EXPECT_EQ(RectsLaidOut(), 0);
  // The text's own line layout is still available for the new string, although no rect was laid
  // out.
  EXPECT_EQ(names[4]->Layout().lines.size(), 1u);
}

TEST_F(DirtyLayoutTest, EachKindOfChangeLaysOutTheListOnceAndThenNothing) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<void()> check;
  };
  // The changes add up on one list, so each check relies on those before it. Row 6 is at 5 x 30 +
  // 50 = 200 after the first. The spacing check uses rows 0 and 1, which are still 30 high, so
  // their tops differ by 30 + 2.
  std::vector<Change> changes = {
      {"a row's preferred height", [&] { rows[5]->preferredHeight = 50; },
       [&] { EXPECT_EQ(TopOf(6), 5 * 30 + 50); }},
      {"a hidden row", [&] { content->Child(2)->SetActive(false); },
       [&] { EXPECT_EQ(TopOf(3), 2 * 30); }},
      {"a row moved by code", [&] {
         // Code may write to a row that the group controls, but the write has to mark the list as
         // changed so that the group puts the row back at left 0.
         content->Child(8)->GetComponent<RectTransform>()->SetAnchoredPosition({77, 77});
       }, [&] { EXPECT_EQ(BoxIn(content->Child(8)).left, 0); }},
      {"a row moved through its transform", [&] { content->Child(9)->SetLocalPosition({5, 5, 0}); },
       [&] { EXPECT_EQ(BoxIn(content->Child(9)).left, 0); }},
      {"the group's spacing", [&] { group->spacing = 2; },
       [&] { EXPECT_EQ(TopOf(1) - TopOf(0), 32); }},
      {"the rows' order", [&] { content->Child(0)->SetAsLastSibling(); },
       [&] { EXPECT_EQ(TopOf(0), 0); }},
      {"a new row", [&] { rows.push_back(Element(Ui("RowNew", content), -1, 30)); },
       [&] { EXPECT_GT(TopOf(content->ChildCount() - 1), 0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    h.Step();
    EXPECT_GT(RectsLaidOut(), 0);
    EXPECT_LE(RectsLaidOut(), content->ChildCount() + 2);  // the rows, the content, one more
    c.check();
    // A second frame with no change has to do nothing. If the places written by the layout counted
    // as changes themselves, the list would be laid out again every frame.
    h.Step();
    EXPECT_EQ(RectsLaidOut(), 0);
  }
}

TEST_F(DirtyLayoutTest, AChangeAfterTheFirstPassIsLaidOutBeforeDrawing) {
  h.Step();
  rows[0]->preferredHeight = 60;  // as an Update would, after the frame's first pass
  DrawList list;
  // No Step comes between the change and this call, so the drawing call itself has to bring the
  // layout up to date. The second row can only be at 60 if it did.
  driver.ui().DrawScreenCanvases(list);
  EXPECT_EQ(TopOf(1), 60);
}

}  // namespace
}  // namespace engine::uitest
