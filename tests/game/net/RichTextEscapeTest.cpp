// Text of other players joined into rich text: a name cannot restyle the
// dialog it is shown in, and shows as the player wrote it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "game/net/GamIns.h"

namespace game {
namespace {

// Puts a name through ThoatRichText into a red dialog line, parses the line as the dialog would
// and looks at the styled runs that come out. The escaping may add zero-width spaces, so these are
// removed before the text is compared with the name.
struct EscapeCase {
  const char* label;
  const char* name;
};

class RichTextEscape : public testing::TestWithParam<EscapeCase> {};

std::string WithoutZeroWidthSpaces(std::string s) {
  const std::string zwsp = "\u200B";
  // Searches from the start after each erase until none is left, so neighbouring ones go too.
  for (auto at = s.find(zwsp); at != std::string::npos; at = s.find(zwsp)) s.erase(at, zwsp.size());
  return s;
}

TEST_P(RichTextEscape, NameKeepsTheDialogStyleAndShowsAsWritten) {
  const std::string name = GetParam().name;
  const engine::TextStyle base;
  const std::string line = "<color=red>" + GamIns::ThoatRichText(name) + "</color> đã tặng quà";

  std::vector<engine::StyledRun> runs = engine::ParseRichText(line, base);

  // A tag in the name that took effect would split or restyle the runs: ClosesTheDialogColour
  // would end the red after "a" and start green at "b".
  ASSERT_EQ(runs.size(), 2u) << "the name's run and the plain rest";
  engine::TextStyle red = base;
  ASSERT_TRUE(engine::ParseColor("red", red.color));
  EXPECT_EQ(runs[0].style, red);
  EXPECT_EQ(WithoutZeroWidthSpaces(runs[0].text), name);
  EXPECT_EQ(runs[1].style, base);
  EXPECT_EQ(runs[1].text, " đã tặng quà");
}

INSTANTIATE_TEST_SUITE_P(
    Names, RichTextEscape,
    testing::Values(EscapeCase{"Bold", "<b>Rồng</b>"},
                    EscapeCase{"ClosesTheDialogColour", "a</color><color=#00ff00>b"},
                    EscapeCase{"Size", "<size=200>to"},
                    EscapeCase{"LoneAngle", "x<y"},
                    EscapeCase{"TagAtTheEnd", "Long<"},
                    EscapeCase{"Vietnamese", "Người chơi <b>"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.label); });

TEST(RichTextEscape, TextWithoutAngleComesBackUnchanged) {
  // Covers the empty text and a lone ">", which needs no escaping.
  for (const char* s : {"", "Rồng Lửa", "a>b", "100% > 50%", "\"quoted\""}) {
    EXPECT_EQ(GamIns::ThoatRichText(s), s);
  }
}

}  // namespace
}  // namespace game
