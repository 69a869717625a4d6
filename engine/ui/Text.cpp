/*
 * Lays a text out into lines, decides how many of them a rectangle shows and where they sit, and
 * draws them. LayoutFor is the cache underneath: drawing and preferred height share one key and
 * block, while the unwrapped preferred width has its own pair, so asking for one does not evict
 * the other. Shown picks the visible lines and the top of the first, and Populate and LineBoxes
 * step down from there with y pointing up.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {

void Text::Reflect(Reflector<Text>& r) {
  r.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("supportRichText", &Text::supportRichText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow);
}

bool Text::Matches(const Key& k, float width) const {
  // Colour belongs to the key because it is stored in the laid-out runs. The string comes last, so
  // any cheaper difference spares comparing it.
  return k.width == width && k.fontSize == fontSize && k.fontStyle == fontStyle &&
         k.rich == supportRichText && k.lineSpacing == lineSpacing && k.color == color &&
         k.text == text;
}

const TextBlock& Text::LayoutFor(float width, Key& key, TextBlock& block) {
  if (Matches(key, width)) return block;
  key = Key{text, fontSize, fontStyle, supportRichText, lineSpacing, width, color};
  TextStyle base;
  base.color = color;
  base.size = static_cast<float>(std::max(1, fontSize.value()));
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  std::vector<StyledRun> runs =
      supportRichText ? ParseRichText(text, base) : std::vector<StyledRun>{StyledRun{text, base}};
  TextLayoutOptions o;
  o.maxWidth = width;
  o.lineSpacing = lineSpacing;
  block = LayoutRuns(runs, base, o, &UiSystem::MeasureText);
  return block;
}

const TextBlock& Text::Layout() {
  RectTransform* rt = RectTransform::Of(sceneObject());
  return LayoutIn(rt != nullptr, rt ? rt->size().x : 0);
}

const TextBlock& Text::LayoutIn(bool hasRect, float rectWidth) {
  float width = -1;
  // A width of -1 means no wrapping, so a negative rect width is raised to 0 to keep it from being
  // read that way.
  if (horizontalOverflow == HorizontalWrapMode::Wrap && hasRect) width = std::max(0.0f, rectWidth);
  return LayoutFor(width, key_, block_);
}

// Alignment and colour are absent because they change neither line sizes nor wrapping.
std::uint64_t Text::FieldDigest() const {
  // What the layout of the lines reads (sizes, wrapping, culling).
  return Digest{}
      .Add(std::string_view(text.value()))
      .Add(fontSize)
      .Add(fontStyle)
      .Add(supportRichText)
      .Add(lineSpacing)
      .Add(horizontalOverflow)
      .Add(verticalOverflow)
      .h;
}

float Text::preferredWidth() {
  return LayoutFor(-1, prefKey_, prefBlock_).width;
}

float Text::preferredHeight() {
  return Layout().height;
}

bool Text::DrawsInsideRect(const Rect& r) {
  if (horizontalOverflow != HorizontalWrapMode::Wrap ||
      verticalOverflow != VerticalWrapMode::Truncate || !Matches(key_, std::max(0.0f, r.w))) {
    return false;
  }
  // The first line shows even when it is taller than the rect.
  constexpr float kSlack = 0.01f;
  // Only the first line's height is tested, since truncation drops later lines that do not fit.
  return block_.width <= r.w + kSlack &&
         (block_.lines.empty() || block_.lines.front().height <= r.h + kSlack);
}

const TextBlock& Text::Shown(const Rect& r, size_t& visible, float& top) {
  // The lines laid out for the RectTransform's rect (the one the layout
  // pass gave the graphic).
  const TextBlock& block = LayoutIn(RectTransform::Of(sceneObject()) != nullptr, r.w);
  visible = block.lines.size();
  float height = block.height;
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    float h = 0;
    visible = 0;
    for (const TextLine& l : block.lines) {
      // With three lines of 20 in a rect 50 high, the sums are 20 and 40, and 60 is too much: two
      // lines show and the height used for alignment is 40.
      if (visible > 0 && h + l.height > r.h + 0.01f) break;
      h += l.height;
      ++visible;
    }
    height = h;
  }
  // The alignment value is row times 3 plus column, so 5 means row 1 (middle) and, in LineLeft,
  // column 2 (right).
  const int row = static_cast<int>(alignment) / 3;
  // For a rect from 0 to 100 and 40 units of text, the top is 100, 70 or 40 for the three rows.
  top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + height) * 0.5f : r.y + height;
  return block;
}

float Text::LineLeft(const Rect& r, const TextLine& line) const {
  const int col = static_cast<int>(alignment) % 3;
  return col == 0 ? r.x : col == 1 ? r.x + (r.w - line.width) * 0.5f : r.x + r.w - line.width;
}

std::vector<Rect> Text::LineBoxes(const Rect& r) {
  std::vector<Rect> boxes;
  if (text.empty()) return boxes;
  size_t visible = 0;
  float top = 0;
  const TextBlock& block = Shown(r, visible, top);
  for (size_t i = 0; i < visible; ++i) {
    const TextLine& line = block.lines[i];
    top -= line.height;
    boxes.push_back(Rect{LineLeft(r, line), top, line.width, line.height});
  }
  return boxes;
}

void Text::Populate(UiDrawContext& ctx) {
  if (text.empty()) return;
  const Rect& r = ctx.rect;
  size_t visible = 0;
  float top = 0;
  const TextBlock& block = Shown(r, visible, top);
  float scale = ctx.Scale();
  for (size_t i = 0; i < visible; ++i) {
    const TextLine& line = block.lines[i];
    const float left = LineLeft(r, line);
    float tallest = 0;
    // Taken from the runs because line.height also includes the line spacing.
    for (const PlacedRun& run : line.runs) tallest = std::max(tallest, run.height);
    for (const PlacedRun& run : line.runs) {
      // Blank runs can be skipped without shifting the others, as each run carries its own x.
      if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
      // Beside a run 30 high, one 20 high starts 10 lower, so their bottoms line up.
      Vec2 origin = ctx.ToDraw({left + run.x, top - (tallest - run.height)});
      ctx.list.TextRun(run.text, origin, run.style.size * scale, run.style.bold,
                       Multiply(run.style.color, ctx.tint));
    }
    top -= line.height;
  }
}

}  // namespace engine
