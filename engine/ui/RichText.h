#pragma once
// Rich text: tags that restyle parts of a UI text, and the line layout of
// styled text inside a rectangle.
//
//   <b>...</b>                 bold
//   <color=red>...</color>     a named colour (aqua, black, blue, brown, cyan,
//                              darkblue, fuchsia, green, grey, lightblue, lime,
//                              magenta, maroon, navy, olive, orange, purple,
//                              red, silver, teal, white, yellow)
//   <color=#rrggbb>  <color=#rrggbbaa>
//   <size=40>...</size>        font size in canvas units
// Tags nest. A tag that is unknown or malformed (an unknown name, a bad
// colour or size, no closing '>', a closing tag with nothing open of its
// kind) is shown as the literal text it is. A tag colour's alpha is
// multiplied by the text colour's alpha, so fading a text fades it all.
//
// Line breaks: "\n", "\r\n" and a lone "\r" each break the line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
  Color color = Color::black();
  float size = 14;
  bool bold = false;
  bool operator==(const TextStyle&) const = default;
};

struct StyledRun {
  std::string text;  // may hold line breaks
  TextStyle style;
  bool operator==(const StyledRun&) const = default;
};

// Splits `text` into runs of one style each (adjacent runs differ in style).
std::vector<StyledRun> ParseRichText(std::string_view text, const TextStyle& base);

// A named colour or "#rrggbb" / "#rrggbbaa"; false when it is neither.
bool ParseColor(std::string_view value, Color& out);

// ---- layout -------------------------------------------------------------------

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };

struct PlacedRun {
  std::string text;  // no line breaks
  TextStyle style;
  float x = 0;  // from the line's left edge
  float width = 0, height = 0;
};

struct TextLine {
  std::vector<PlacedRun> runs;
  float width = 0;
  float height = 0;  // line height (tallest run times the line spacing)
};

struct TextLayoutOptions {
  float maxWidth = -1;  // < 0: no wrapping
  float lineSpacing = 1;
};

using TextMeasureFn = std::function<Vec2(std::string_view utf8, float fontSize, bool bold)>;

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0, height = 0;
};

// Breaks the runs into lines: at line breaks, and (with a maxWidth) at
// spaces so that lines fit, splitting a word that is wider than a line
// between its characters. Spaces at a wrap point are dropped.
TextBlock LayoutRuns(const std::vector<StyledRun>& runs, const TextStyle& base,
                     const TextLayoutOptions& options, const TextMeasureFn& measure);

}  // namespace engine
