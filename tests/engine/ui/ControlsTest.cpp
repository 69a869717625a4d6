/*
 * Drives buttons, input fields, toggles, sliders, scroll views and grids through the fixture's
 * simulated pointer and keyboard, then checks their state, their callbacks and sometimes what is
 * drawn. Tests build a small object tree under the fixture's canvas, wire the control's references
 * by hand, and step a frame where layout or drawing must catch up. Listeners often append strings
 * to the fixture's shared log, so the order and number of notifications can be checked as well as
 * the final value. Positions are given from the canvas centre and turned into screen points by
 * ScreenAt, which is why expected values can be worked out from the sizes in each setup.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine::uitest {
namespace {

class ControlsTest : public UiTest {};

// ---- Button looks -----------------------------------------------------------------

// A button's picture shows its state: its own colour times the state's
// colour (normal, pressed while held, disabled when not interactable, held
// or not); a release or a hide brings the normal look back, and only an
// interactable button clicks.
struct LookCase {
  const char* name;
  bool interactable;
  bool held;
  Color expected;  // image colour (1, 0.5, 1, 1) times the state's colour
};

class ButtonLooks : public ControlsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLooks, FollowTheState) {
  const LookCase& c = GetParam();
  Button* b = MakeButton("Nut", nullptr, {0, 0}, {200, 80});
  auto* img = b->sceneObject()->GetComponent<Image>();
  img->color = {1, 0.5f, 1, 1};
  b->normalColor = Color{0.9f, 0.9f, 0.9f, 1};
  b->pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
  b->disabledColor = Color{0.6f, 0.6f, 0.6f, 0.4f};
  b->interactable = c.interactable;
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Steps a frame before drawing, so the colour reflects the state just set. The button's image is
  // the sole graphic, hence one command. An empty list yields a default colour, so the comparison
  // fails instead of indexing past the end.
  auto drawnColour = [&] {
    h.Step();
    DrawList list;
    driver.ui().DrawScreenCanvases(list);
    EXPECT_EQ(list.commands().size(), 1u);
    return list.commands().empty() ? Color{} : list.commands()[0].vertices[0].color;
  };
  // The drawn colour is a float product, such as 0.5 * 0.9, so channels are compared with a
  // tolerance rather than for equality.
  auto near = [](Color a, Color e) {
    return std::fabs(a.r - e.r) < 1e-5f && std::fabs(a.g - e.g) < 1e-5f &&
           std::fabs(a.b - e.b) < 1e-5f && std::fabs(a.a - e.a) < 1e-5f;
  };
  // The image colour (1, 0.5, 1, 1) times the normal 0.9 gives green 0.45 and leaves alpha at 1.
  const Color normal{0.9f, 0.45f, 0.9f, 1};
  // Releasing does not make a disabled button look normal, so its look at rest is the same
  // disabled colour the case expects while held.
  const Color atRest = c.interactable ? normal : c.expected;

  if (c.held) driver.Press(ScreenAt({0, 0}));
  Color held = drawnColour();
  EXPECT_TRUE(near(held, c.expected)) << held.r << " " << held.g << " " << held.a;
  if (c.held) driver.Release(ScreenAt({0, 0}));
  EXPECT_TRUE(near(drawnColour(), atRest));
  // Counted before the second press below. A disabled button that was pressed and released must
  // still give 0.
  EXPECT_EQ(clicks, c.held && c.interactable ? 1 : 0);

  // Hidden while held and shown again: the look at rest.
  if (c.held) {
    // This press is never released: hiding the object has to drop the held state by itself, or the
    // pressed colour would still be drawn after it is shown again.
    driver.Press(ScreenAt({0, 0}));
    b->sceneObject()->SetActive(false);
    b->sceneObject()->SetActive(true);
    EXPECT_TRUE(near(drawnColour(), atRest));
  }
}

// Each expected colour is the product worked out by hand: pressed green is 0.5 * 0.5 = 0.25,
// disabled alpha is 1 * 0.4. The last row shows that disabled wins over pressed.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLooks,
    ::testing::Values(LookCase{"Normal", true, false, {0.9f, 0.45f, 0.9f, 1}},
                      LookCase{"Pressed", true, true, {0.5f, 0.25f, 0.5f, 1}},
                      LookCase{"Disabled", false, false, {0.6f, 0.3f, 0.6f, 0.4f}},
                      LookCase{"DisabledAndPressed", false, true, {0.6f, 0.3f, 0.6f, 0.4f}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- InputField ----------------------------------------------------------------

class InputFieldTest : public ControlsTest {
 protected:
  // Builds a 300 by 60 field with its text and hint as children. Both listeners write to one log
  // with a prefix, so a test can check value changes and the end of editing in the order they
  // happened.
  InputFieldTest() {
    SceneObject* o = Ui("InputField", nullptr, {0, 0}, {300, 60});
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    label = Ui("Text", o, {}, {300, 60})->AddComponent<Text>();
    // The label covers the whole field, so it is taken out of raycasts and a click lands on the
    // field's own image. The hint is treated the same way.
    label->raycastTarget = false;
    hint = Ui("Placeholder", o, {}, {300, 60})->AddComponent<Text>();
    hint->text = "Nhập số lượng";
    hint->raycastTarget = false;
    field->textComponent = label;
    field->placeholder = hint;
    field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); });
    field->onValueChanged.AddListener(
        [this](const std::string& s) { log.push_back("value:" + s); });
  }
  InputField* field;
  Text* label;
  Text* hint;
};

TEST_F(InputFieldTest, TypedTextGoesInWhileSelectedUpToTheLimit) {
  field->characterLimit = 6;
  driver.Type("ignored");  // not selected yet
  EXPECT_EQ(field->text(), "");
  driver.Click("Canvas/InputField");
  EXPECT_TRUE(field->isFocused());
  driver.Type("Xin chào");
  EXPECT_EQ(field->text(), "Xin ch");  // six characters, not bytes
  EXPECT_FALSE(hint->enabled());
  // Removes the "h" and leaves five characters, which makes room for exactly one more under the
  // limit of 6. The letter typed next takes several bytes in UTF-8 but counts as one.
  driver.Key(KeyCode::Backspace);
  driver.Type("ữ");
  EXPECT_EQ(field->text(), "Xin cữ");
  EXPECT_EQ(label->text, "Xin cữ");
  driver.Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  // Return reports the end of the edit after the value changes, so it is the last entry.
  EXPECT_EQ(log.back(), "end:Xin cữ");
  driver.Type("more");  // editing ended
  EXPECT_EQ(field->text(), "Xin cữ");

  field->SetText("abcdefghij");  // code sets are held to the limit too
  EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(InputFieldTest, PasswordsShowMaskedAndNumbersRefuseLetters) {
  field->contentType = InputField::ContentType::Password;
  driver.Click("Canvas/InputField");
  driver.Type("mật khẩu");
  EXPECT_EQ(field->text(), "mật khẩu");
  // One star per character: the eight characters include two accented letters of several bytes
  // each, so a count of bytes would show more.
  EXPECT_EQ(label->text, "********");
  EXPECT_EQ(field->DisplayText(), "********");

  // The field keeps its focus through this reset, so the next typing needs no new click. The log
  // is cleared afterwards to drop the entries from the password part.
  field->SetTextWithoutNotify("");
  field->contentType = InputField::ContentType::IntegerNumber;
  log.clear();
  driver.Type("-1a2.3");
  // The "a" and the "." are refused one by one while the rest is kept, so "-1a2.3" becomes "-123"
  // instead of being rejected whole.
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(label->text, "-123");
  // Text typed in one go is reported once with its final value, not once per accepted character.
  EXPECT_EQ(log, std::vector<std::string>{"value:-123"});
}

TEST_F(InputFieldTest, SelectingSomethingElseEndsTheEdit) {
  // Read-only refuses the typing but not the focus: once it is switched off, "12" goes in without
  // another click. The refused "x" leaves no entry in the log.
  field->readOnly = true;
  driver.Click("Canvas/InputField");
  driver.Type("x");
  EXPECT_EQ(field->text(), "");
  field->readOnly = false;
  driver.Type("12");
  // The field reaches 150 units sideways and 30 up or down from the centre, so this point lies
  // well outside it and takes the selection away.
  driver.Click(ScreenAt({600, 400}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log, (std::vector<std::string>{"value:12", "end:12"}));
}

// ---- Toggle --------------------------------------------------------------------

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
  SceneObject* groupObj = Ui("Tabs", nullptr, {0, 0}, {600, 100});
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    // Tab centres are at x = -200, 0 and 200.
    SceneObject* o = Ui("Tab" + std::to_string(i), groupObj, {-200.0f + 200 * i, 0});
    o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    toggle->graphic = Ui("Check", o, {}, {50, 50})->AddComponent<Image>();
    // The first tab is on before it joins the group, and the listener is added last, so the setup
    // leaves the log empty.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener(
        [&log = log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
    t.push_back(toggle);
  }
  h.Step();
  driver.Click("Canvas/Tabs/Tab2");
  // The group switches the old tab off before the new one reports itself on, and both notify.
  EXPECT_EQ(log, (std::vector<std::string>{"0 off", "2 on"}));
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_FALSE(t[0]->graphic->enabled());
  EXPECT_TRUE(t[2]->graphic->enabled());

  log.clear();
  driver.Click("Canvas/Tabs/Tab2");  // stays on without allowSwitchOff
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_TRUE(log.empty());

  group->allowSwitchOff = true;
  driver.Click("Canvas/Tabs/Tab2");
  EXPECT_EQ(log, std::vector<std::string>{"2 off"});
  EXPECT_FALSE(group->AnyTogglesOn());
}

// ---- Slider --------------------------------------------------------------------

TEST_F(ControlsTest, SliderFollowsPressAndDragInWholeNumbers) {
  SceneObject* o = Ui("Slider", nullptr, {0, 0}, {400, 40});
  o->AddComponent<Image>();
  auto* slider = o->AddComponent<Slider>();
  SceneObject* area = Ui("Handle Slide Area", o, {}, {400, 40});
  auto* handle = Ui("Handle", area, {}, {20, 40})->GetComponent<RectTransform>();
  handle->sceneObject()->AddComponent<Image>();
  SceneObject* fillArea = Ui("Fill Area", o, {}, {400, 40});
  // The fill starts with no size of its own; the slider stretches it by moving its anchors.
  auto* fill = Ui("Fill", fillArea, {}, {0, 0})->GetComponent<RectTransform>();
  slider->handleRect = handle;
  slider->fillRect = fill;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->onValueChanged.AddListener(
      [&](float v) { log.push_back(std::to_string(static_cast<int>(v))); });
  slider->SetValueWithoutNotify(5);
  // Setting the value silently still updates the picture: 5 of 10 puts the fill's right anchor at
  // 0.5. The later check that the log starts with "3" shows that no notification was sent here.
  EXPECT_EQ(fill->anchorMax().x, 0.5f);

  driver.Click(ScreenAt({-200 + 120, 0}));  // 30 % along
  EXPECT_EQ(slider->value(), 3);
  EXPECT_EQ(handle->anchorMin().x, 0.3f);
  // The slider ends at x = 200, so a pointer at 300 is held to the maximum of 10.
  driver.DragTo(ScreenAt({-200 + 120, 0}), ScreenAt({300, 0}));  // past the end
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(log.front(), "3");
  EXPECT_EQ(log.back(), "10");
  slider->SetValue(-4);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(slider->normalizedValue(), 0);
}

// ---- ScrollRect ----------------------------------------------------------------

class ScrollRectTest : public ControlsTest {
 protected:
  // A 200-high viewport over 600-high content leaves 400 units of travel. The content hangs from
  // the viewport's top edge, so its anchored y is 0 at the top and 400 at the bottom.
  ScrollRectTest() {
    SceneObject* view = Ui("Scroll View", nullptr, {0, 0}, {200, 200});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    SceneObject* viewport = Ui("Viewport", view, {}, {200, 200});
    viewport->AddComponent<Mask>();
    viewport->AddComponent<Image>();
    content = Ui("Content", viewport, {}, {200, 600})->GetComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Set after the anchors: with the content stretched sideways, the x delta is added to the
    // viewport's width, so 0 means exactly as wide.
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->horizontal = false;
    item = MakeButton("Item", content->sceneObject(), {0, -50}, {180, 80});
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The position is given again once the anchors are at the content's top. The button's centre
    // is then 50 below that edge, at canvas y = 50 while unscrolled.
    item->GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
    item->onClick.AddListener([this] { log.push_back("item"); });
    h.Step();
  }
  ScrollRect* scroll;
  RectTransform* content;
  Button* item;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndClampsAtTheEnds) {
  // The drag starts 20 pixels into the movement, then the content follows.
  auto dragBy = [&](Vec2 from, Vec2 by) {
    // The first move goes 20 pixels the way of the drag to get it started, and the content then
    // follows by the full amount: for a vertical 150 the pointer ends 170 from its press and the
    // content moves 150.
    Vec2 start = ScreenAt(from), begin = start + Vec2(0, by.y > 0 ? 20 : -20);
    driver.Press(start);
    driver.Move(begin);
    driver.Move(begin + by);
    driver.Release(begin + by);
  };
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
  dragBy({0, 0}, {30, 150});
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 150));  // x stays: not horizontal
  // 150 of the 400 units are scrolled, and 1 means the top: 1 - 150 / 400 = 0.625.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.625f);
  dragBy({0, -50}, {0, 500});
  // 150 + 500 would be 650, held to the 400 units of travel.
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 400));  // the bottom edge reached
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  dragBy({0, 50}, {0, -600});
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0));
  EXPECT_TRUE(log.empty());  // the drags started on the item but never clicked it

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 200));
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  // From 200 this ends at 700, past the 400 where the clamped mode would stop.
  dragBy({0, 0}, {0, 500});
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 700));
}

TEST_F(ScrollRectTest, ATapStillClicksAndPositionChangesAreReported) {
  std::vector<Vec2> positions;
  scroll->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });
  driver.Click(ScreenAt({0, 50}));
  EXPECT_EQ(log, std::vector<std::string>{"item"});
  EXPECT_TRUE(positions.empty());

  content->SetAnchoredPosition({0, 1000});  // moved by code past the end
  h.Step();
  // The clamp also applies to positions set by code, and takes effect during the next step: 1000
  // comes back to 400 and is reported as 0, the bottom.
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 400));
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back().y, 0);
}

TEST_F(ScrollRectTest, AScrollbarShowsAndMovesThePosition) {
  SceneObject* barObj = Ui("Scrollbar", scroll->sceneObject(), {110, 0}, {20, 200});
  barObj->AddComponent<Image>();
  auto* bar = barObj->AddComponent<Scrollbar>();
  // With this direction value 1 is at the upper end, which matches the scroll view's 1 for the
  // top.
  bar->direction = SliderDirection::BottomToTop;
  SceneObject* area = Ui("Sliding Area", barObj, {}, {20, 200});
  bar->handleRect = Ui("Handle", area, {}, {0, 0})->GetComponent<RectTransform>();
  scroll->verticalScrollbar = bar;
  h.Step();
  EXPECT_NEAR(bar->size(), 200.0f / 600, 1e-5);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // The link works both ways, and the content moves at once, without a step in between.
  bar->SetValue(0);
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 400));
}

TEST_F(ScrollRectTest, AnUnchangedScrollViewWalksNothingAndADragStillRedraws) {
  SceneObject* label = Ui("Label", content->sceneObject(), {0, -150}, {180, 40});
  label->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  label->AddComponent<Text>()->text = "Nhan";
  // Runs a frame, redraws into the given list and returns how many walks the layout made; 0 means
  // the kept lists were used again. The list is cleared first because the same one is passed
  // several times.
  auto frame = [&](DrawList& list) {
    h.Step();
    list.Clear();
    driver.ui().DrawScreenCanvases(list);
    return driver.ui().lastLayout().walks;
  };
  // The pointer leads into the list's own storage, so it must not be used after that list is
  // cleared or redrawn.
  auto labelRun = [](const DrawList& list) -> const DrawCommand* {
    for (const DrawCommand& c : list.commands()) {
      if (c.kind == DrawCommand::Kind::Text && c.text == "Nhan") return &c;
    }
    return nullptr;
  };
  DrawList before, after;
  frame(before);  // lays the new label out
  EXPECT_EQ(frame(before), 0);
  EXPECT_EQ(frame(after), 0);
  EXPECT_EQ(after.commands().size(), before.commands().size());
  ASSERT_NE(labelRun(before), nullptr);

  // The drag starts 20 pixels into the movement, then the content follows.
  Vec2 start = ScreenAt({0, 0}), begin = start + Vec2(0, 20);
  driver.Press(start);
  driver.Move(begin);
  driver.Move(begin + Vec2(0, 100));
  driver.Release(begin + Vec2(0, 100));
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 100));
  frame(after);
  ASSERT_NE(labelRun(after), nullptr);
  EXPECT_FLOAT_EQ(labelRun(before)->origin.y - labelRun(after)->origin.y, 100);  // y down
  EXPECT_EQ(frame(after), 0);  // still once the drag is over
}

// ---- GridLayoutGroup -----------------------------------------------------------

TEST_F(ControlsTest, GridPlacesActiveChildrenInSiblingOrderByColumnCount) {
  SceneObject* gridObj = Ui("Grid", nullptr, {0, 0}, {400, 400});
  auto* grid = gridObj->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->paddingLeft = 4;
  grid->paddingTop = 6;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<SceneObject*> cells;
  // The cells start far outside the grid, so a cell the layout failed to place would be noticed.
  for (int i = 0; i < 6; ++i) cells.push_back(Ui("Cell" + std::to_string(i), gridObj, {999, 999}));
  cells[2]->SetActive(false);
  h.Step();

  // Upper-left corner of the grid: (-200, 200); cells fill rows of two.
  auto centre = [](SceneObject* o) { return o->localPosition().xy(); };
  // Left edge plus padding plus half a cell gives x = -146; top edge minus padding minus half a
  // cell gives y = 169. Further columns are 100 + 10 apart and rows 50 + 5.
  EXPECT_EQ(centre(cells[0]), Vec2(-200 + 4 + 50, 200 - 6 - 25));
  EXPECT_EQ(centre(cells[1]), Vec2(-200 + 4 + 110 + 50, 200 - 6 - 25));
  EXPECT_EQ(centre(cells[3]), Vec2(-200 + 4 + 50, 200 - 6 - 55 - 25));  // skips the inactive one
  EXPECT_EQ(centre(cells[5]), Vec2(-200 + 4 + 50, 200 - 6 - 110 - 25));
  EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->size(), Vec2(100, 50));

  grid->startCorner = GridLayoutGroup::Corner::LowerRight;
  h.Step();
  // The five active cells still fill the same block of two columns and three rows at the upper
  // left; the first cell now takes its right column and bottom row, at (-36, 59).
  EXPECT_EQ(centre(cells[0]), Vec2(-200 + 4 + 110 + 50, 200 - 6 - 110 - 25));

  grid->SetEnabled(false);  // off: children stay where code puts them
  cells[0]->SetLocalPosition({-0.5f, 0.6f, 0});
  h.Step();
  EXPECT_EQ(centre(cells[0]), Vec2(-0.5f, 0.6f));

  grid->SetEnabled(true);
  grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
  auto* fitter = gridObj->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  h.Step();
  // Five active cells need three rows: 6 + 150 + 10 = 166 high. The width stays 400 because just
  // the vertical fit is set.
  EXPECT_EQ(gridObj->GetComponent<RectTransform>()->size(), Vec2(400, 6 + 3 * 50 + 2 * 5));
}

}  // namespace
}  // namespace engine::uitest
