/*
 * Checks rich text from markup to draw commands in three stages that build on each other. Parsing
 * cases compare the styled runs that ParseRichText returns with a table. Layout cases pass such
 * runs to LayoutRuns with HalfEmMeasure, so widths can be worked out by hand. The fixture tests
 * put a Text component on a canvas, draw it into a DrawList and read back the text commands.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::uitest {
namespace {

const Color kBase{0.2f, 0.2f, 0.2f, 1};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
const Color kLime{0, 1, 0, 1};

// The defaults repeat the base style passed to ParseRichText in SplitsIntoStyledRuns, so a case
// spells out just what its tags change. The two must be changed together. Rows fill the fields by
// position.
struct Expect {
  std::string text;
  Color color = kBase;
  float size = 20;
  bool bold = false;
};

struct ParseCase {
  const char* name;
  std::string input;
  std::vector<Expect> runs;
};

// Each name becomes part of a test name, so it must be unique and hold just letters, digits or
// underscores. Closing a tag restores the style around it: in SizeInsideColourInsideBold the space
// after the colour tag is back to kBase but still bold. A tag that can't be read stays in the text
// of the run it stands in and does not start a new one.
const ParseCase kParseCases[] = {
    {"Plain", "Xin chào", {{"Xin chào"}}},
    {"Bold", "a<b>b</b>c", {{"a"}, {"b", kBase, 20, true}, {"c"}}},
    {"NamedColour", "<color=red>Lỗi</color>!", {{"Lỗi", kRed}, {"!"}}},
    {"HexColour", "<color=#00ff00ff>x</color>", {{"x", kLime}}},
    {"NestedTags",
     "<size=60><color=lime>Vòng <b>3</b></color></size>",
     {{"Vòng ", kLime, 60}, {"3", kLime, 60, true}}},
    {"SizeInsideColourInsideBold",
     "<b><color=yellow>Cấp</color> <size=35>5</size></b>",
     {{"Cấp", kYellow, 20, true}, {" ", kBase, 20, true}, {"5", kBase, 35, true}}},
    {"LineBreaksAreText",
     "<size=40>Rất gần\r\nkho báu</size>",
     {{"Rất gần\r\nkho báu", kBase, 40}}},
    {"UnknownTagIsLiteral", "<i>x</i>", {{"<i>x</i>"}}},
    {"UnknownColourIsLiteral", "<color=nosuch>x</color>", {{"<color=nosuch>x</color>"}}},
    {"ShortHexIsLiteral", "<color=#12345>x", {{"<color=#12345>x"}}},
    {"BadSizeIsLiteral", "<size=abc>x</size>", {{"<size=abc>x</size>"}}},
    {"UnclosedBracketIsLiteral", "a < b <b>c", {{"a < b "}, {"c", kBase, 20, true}}},
    {"StrayClosingTagIsLiteral",
     "</b>x<b>y</b></b>",
     {{"</b>x"}, {"y", kBase, 20, true}, {"</b>"}}},
    {"EmptyColourIsLiteral", "<color=>x", {{"<color=>x"}}},
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
  const ParseCase& c = GetParam();
  TextStyle base{kBase, 20, false};
  std::vector<StyledRun> runs = ParseRichText(c.input, base);
  // Stops the test on a count mismatch, because the loop indexes both lists.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
    EXPECT_EQ(runs[i].style.color, c.runs[i].color) << "run " << i;
    EXPECT_EQ(runs[i].style.size, c.runs[i].size) << "run " << i;
    EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << "run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RichText, TagColourAlphaIsMultipliedByTheTextAlpha) {
  TextStyle base{{1, 1, 1, 0.5f}, 20, false};
  std::vector<StyledRun> runs = ParseRichText("<color=#ff000080>x</color>", base);
  ASSERT_EQ(runs.size(), 1u);
  // Hex alpha 80 is 128 of 255, so with the text's own 0.5 the result is about 0.251.
  EXPECT_NEAR(runs[0].style.color.a, 0.5f * 128 / 255, 1e-6);
}

// ---- line layout ---------------------------------------------------------------

std::vector<std::string> LineTexts(const TextBlock& b) {
  // Joins the runs of each line and drops their styles. A line without runs still gives an empty
  // string, so blank lines show in the comparison.
  std::vector<std::string> out;
  for (const TextLine& l : b.lines) {
    std::string s;
    for (const PlacedRun& r : l.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextLayout, WrapsAtSpacesBreaksLinesAndSplitsLongWords) {
  TextStyle base{kBase, 20, false};  // 10 units per character
  TextLayoutOptions o;
  o.maxWidth = 100;
  // Captures the options by reference, so the later change of maxWidth applies to the calls after
  // it.
  auto layout = [&](std::string_view s) {
    return LayoutRuns(ParseRichText(s, base), base, o, &HalfEmMeasure);
  };

  // "Bạn muốn" is 8 characters, 80 units; the next word would make it 130. "đăng xuất" takes 90,
  // and " ?" would make it 110. The space at a break belongs to neither line.
  EXPECT_EQ(LineTexts(layout("Bạn muốn đăng xuất ?")),
            (std::vector<std::string>{"Bạn muốn", "đăng xuất", "?"}));
  // A carriage return with its line feed is one break, and either of them alone is a break too.
  EXPECT_EQ(LineTexts(layout("a\r\nb\nc\rd")), (std::vector<std::string>{"a", "b", "c", "d"}));
  // With no space to break at, the word is cut after 10 characters, which fill the 100 units
  // exactly.
  EXPECT_EQ(LineTexts(layout("abcdefghijklmno")),
            (std::vector<std::string>{"abcdefghij", "klmno"}));
  EXPECT_EQ(LineTexts(layout("x\n\ny")), (std::vector<std::string>{"x", "", "y"}));

  TextBlock b = layout("<size=40>Ải</size> một");
  ASSERT_EQ(b.lines.size(), 1u);
  // Each run is measured at its own size: two characters at 40 give 40, the space gives 10 and
  // three characters at 20 give 30.
  EXPECT_EQ(b.lines[0].width, 40 + 10 + 30);
  EXPECT_EQ(b.lines[0].height, 40);  // the tallest run
  EXPECT_EQ(b.height, 40);

  o.maxWidth = -1;  // no wrap
  EXPECT_EQ(LineTexts(layout("Bạn muốn đăng xuất ?")),
            (std::vector<std::string>{"Bạn muốn đăng xuất ?"}));
}

class TextTest : public UiTest {
 protected:
  // The pointers refer to commands inside the list, and the next call clears it, so fetch them
  // again after every change. No frame is stepped here: edits to the component must show at the
  // next draw.
  std::vector<const DrawCommand*> Runs(DrawList& list) {
    list.Clear();
    driver.ui().DrawScreenCanvases(list);
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : list.commands()) {
      if (c.kind == DrawCommand::Kind::Text) out.push_back(&c);
    }
    return out;
  }
};

TEST_F(TextTest, AlignsItsLinesInsideTheRect) {
  auto* t = Ui("Label", nullptr, {0, 0}, {200, 100})->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "ab\nabcd";
  DrawList list;

  t->alignment = TextAnchor::UpperLeft;
  auto runs = Runs(list);
  ASSERT_EQ(runs.size(), 2u);
  // The rect spans x 860..1060, draw y 490..590 (y down from the top).
  EXPECT_EQ(runs[0]->origin, Vec2(860, 490));
  EXPECT_EQ(runs[1]->origin, Vec2(860, 510));
  EXPECT_EQ(runs[0]->fontSize, 20);

  t->alignment = TextAnchor::MiddleCenter;
  runs = Runs(list);
  ASSERT_EQ(runs.size(), 2u);
  // The lines are 20 and 40 wide and each is centred on its own, so they start 10 and 20 left of
  // 960. Together they are 40 high, which puts the first 20 above the middle.
  EXPECT_EQ(runs[0]->origin, Vec2(960 - 10, 540 - 20));
  EXPECT_EQ(runs[1]->origin, Vec2(960 - 20, 540));

  t->alignment = TextAnchor::LowerRight;
  runs = Runs(list);
  EXPECT_EQ(runs[1]->origin, Vec2(1060 - 40, 590 - 20));
}

TEST_F(TextTest, TruncatesLinesBelowTheRectButKeepsTheFirst) {
  auto* t = Ui("Label", nullptr, {0, 0}, {200, 30})->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "one\ntwo\nthree";
  DrawList list;
  // The second line would end at 40, below the 30-high rect.
  EXPECT_EQ(Runs(list).size(), 1u);
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(Runs(list).size(), 3u);
  // At a height of 10 not even the first line fits, yet it must still be drawn.
  t->sceneObject()->GetComponent<RectTransform>()->SetSizeDelta({200, 10});
  t->verticalOverflow = VerticalWrapMode::Truncate;
  EXPECT_EQ(Runs(list).size(), 1u);
}

TEST_F(TextTest, RichRunsKeepTheirColoursAndTextCanBeScaled) {
  auto* t = Ui("Label", nullptr, {0, 0}, {400, 100})->AddComponent<Text>();
  t->fontSize = 20;
  t->color = Color::white();
  t->text = "<color=#ff0000ff>Cấp 10</color> <b>x</b>";
  canvasObject->Find("Label")->SetLocalScale({2, 2, 1});
  DrawList list;
  auto runs = Runs(list);
  // The plain space between the two tagged parts has a style of its own but yields no text
  // command, so two remain.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->text, "Cấp 10");
  EXPECT_EQ(runs[0]->color, kRed);
  // Commands carry the size after scaling: 20 times the local scale of 2.
  EXPECT_EQ(runs[0]->fontSize, 40);
  EXPECT_TRUE(runs[1]->bold);
  t->supportRichText = false;
  runs = Runs(list);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->text, "<color=#ff0000ff>Cấp 10</color> <b>x</b>");
}

}  // namespace
}  // namespace engine::uitest
