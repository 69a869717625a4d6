/*
 * Turns text with inline bold, color and size tags into runs of uniform style, then lays such runs
 * out as lines of measured text. ParseRichText scans the markup once, and any tag it cannot accept
 * stays in the output as ordinary characters. LayoutRuns cuts the runs into words, spaces and
 * breaks, decides where lines wrap, and hands the placing to LineBuilder, which tracks the pen
 * position and the line sizes. Widths and heights come from the caller's measuring callback, and
 * nothing is kept between calls.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgb;
};

constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole string must be a number, so "12px" fails. Writing the test as !(f > 0) also rejects
// NaN, and the upper bound rejects infinity. On failure out is left untouched.
bool ParseSize(std::string_view v, float& out) {
  if (v.empty()) return false;
  float f = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || f > 10000) return false;
  out = f;
  return true;
}

// Removes one pair of matching quotes; with mismatched quotes the text comes back unchanged and
// the later lookup fails on it.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Byte length of the UTF-8 sequence at s[i] (1 for a stray byte).
size_t CodePointLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text counts as single bytes, so a caller advancing by the
  // result never passes the end.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

bool ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    int bytes[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i: in "#ff8000", i = 2 reads '8' and '0' and
    // stores 128 in bytes[1]. Nine characters give a fourth pass for alpha, which otherwise stays
    // 255.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  // Names match exactly, including case, so "Red" is not found.
  for (const NamedColor& n : kNamed) {
    if (v == n.name) {
      out = Color::FromBytes((n.rgb >> 16) & 0xff, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
      return true;
    }
  }
  return false;
}

// Open colors and sizes are stacks and bold is a counter, each independent of the others, so tags
// need not nest: in "<b><color=red>x</b>y</color>" the y is red but not bold. A tag left open
// applies to the end of the text.
std::vector<StyledRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<StyledRun> runs;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  std::string current;

  auto style = [&] {
    TextStyle s = base;
    if (!colors.empty()) {
      s.color = colors.back();
      // Lowering the base alpha also fades tagged text. Only the innermost color counts; the
      // alphas of nested color tags do not multiply.
      s.color.a *= base.color.a;
    }
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = base.bold || bold > 0;
    return s;
  };
  // Must run before a tag changes the stacks or the counter, because the style is read at this
  // moment and applies to the text gathered so far. Equal neighbours are merged, so "a<b></b>b"
  // yields the single run "ab".
  auto flush = [&] {
    if (current.empty()) return;
    TextStyle s = style();
    if (!runs.empty() && runs.back().style == s) {
      runs.back().text += current;
    } else {
      runs.push_back({std::move(current), s});
    }
    current.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '<') {
      current += c;
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    if (close == std::string_view::npos ||
        (nextOpen != std::string_view::npos && nextOpen < close)) {
      current += c;  // no closing '>' for this tag: literal
      ++i;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool ok = true;
    if (tag == "b") {
      flush();
      ++bold;
    } else if (tag == "/b") {
      if (bold > 0) {
        flush();
        --bold;
      } else {
        ok = false;
      }
    } else if (tag.rfind("color=", 0) == 0) {
      Color col;
      if (ParseColor(Unquote(tag.substr(6)), col)) {
        flush();
        colors.push_back(col);
      } else {
        ok = false;
      }
    } else if (tag == "/color") {
      if (!colors.empty()) {
        flush();
        colors.pop_back();
      } else {
        ok = false;
      }
    } else if (tag.rfind("size=", 0) == 0) {
      float size = 0;
      if (ParseSize(Unquote(tag.substr(5)), size)) {
        flush();
        sizes.push_back(size);
      } else {
        ok = false;
      }
    } else if (tag == "/size") {
      if (!sizes.empty()) {
        flush();
        sizes.pop_back();
      } else {
        ok = false;
      }
    } else {
      ok = false;
    }
    if (ok) {
      i = close + 1;
    } else {
      current += c;  // shown as text; what follows is read normally
      ++i;
    }
  }
  flush();
  return runs;
}

// ---- layout -------------------------------------------------------------------

namespace {

// Views and pointers into the caller's runs, which must stay unchanged while pieces exist.
struct Piece {
  enum class Kind { Word, Space, Break } kind;
  std::string_view text;
  const TextStyle* style;
};

// Holds at least one line from construction on, so back() is valid throughout. Done moves the
// block out and has to be the last call.
class LineBuilder {
 public:
  LineBuilder(const TextStyle& base, const TextLayoutOptions& o, const TextMeasureFn& m)
      : base_(base), options_(o), measure_(m) {
    block_.lines.emplace_back();
  }

  float x() const { return x_; }
  bool lineEmpty() const { return block_.lines.back().runs.empty(); }

  void Place(std::string_view text, const TextStyle& s, float w, float h) {
    TextLine& line = block_.lines.back();
    if (!line.runs.empty() && line.runs.back().style == s) {
      PlacedRun& r = line.runs.back();
      r.text += text;
      r.width += w;
      r.height = std::max(r.height, h);
    } else {
      line.runs.push_back(PlacedRun{std::string(text), s, x_, w, h});
    }
    x_ += w;
  }

  void NewLine() {
    Finish(block_.lines.back());
    block_.lines.emplace_back();
    x_ = 0;
  }

  TextBlock Done() {
    Finish(block_.lines.back());
    float w = 0, h = 0;
    for (const TextLine& l : block_.lines) {
      w = std::max(w, l.width);
      h += l.height;
    }
    block_.width = w;
    block_.height = h;
    return std::move(block_);
  }

  Vec2 Measure(std::string_view t, const TextStyle& s) const { return measure_(t, s.size, s.bold); }

 private:
  void Finish(TextLine& line) {
    float h = 0, w = 0;
    for (const PlacedRun& r : line.runs) {
      h = std::max(h, r.height);
      w = std::max(w, r.x + r.width);
    }
    // A line without runs still needs height, so a space in the base style supplies it. If that
    // measures nothing, size 20 with lineSpacing 1.5 gives 20 * 1.2 * 1.5 = 36.
    if (h <= 0) {
      h = measure_(" ", base_.size, base_.bold).y;
      if (h <= 0) h = base_.size * 1.2f;
    }
    line.width = w;
    line.height = h * options_.lineSpacing;
  }

  const TextStyle& base_;
  const TextLayoutOptions& options_;
  const TextMeasureFn& measure_;
  TextBlock block_;
  float x_ = 0;
};

}  // namespace

TextBlock LayoutRuns(const std::vector<StyledRun>& runs, const TextStyle& base,
                     const TextLayoutOptions& options, const TextMeasureFn& measure) {
  std::vector<Piece> pieces;
  for (const StyledRun& r : runs) {
    std::string_view t = r.text;
    size_t i = 0;
    while (i < t.size()) {
      char c = t[i];
      if (c == '\n' || c == '\r') {
        // A "\r\n" pair inside a run is one break, not two.
        size_t n = (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
        pieces.push_back({Piece::Kind::Break, t.substr(i, n), &r.style});
        i += n;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && t[j] != '\r' &&
             ((t[j] == ' ' || t[j] == '\t') == space))
        ++j;
      pieces.push_back(
          {space ? Piece::Kind::Space : Piece::Kind::Word, t.substr(i, j - i), &r.style});
      i = j;
    }
  }

  // A negative maxWidth turns wrapping off; zero still wraps.
  const bool wrap = options.maxWidth >= 0;
  LineBuilder b(base, options, measure);
  // Spaces are placed only once a word follows, so those before a break or at the end of the text
  // add nothing to the line's width.
  std::vector<const Piece*> spaces;  // waiting for the next word on this line
  bool wrappedLine = false;          // this line began at a wrap point
  for (size_t k = 0; k < pieces.size();) {
    const Piece& p = pieces[k];
    if (p.kind == Piece::Kind::Break) {
      spaces.clear();
      b.NewLine();
      wrappedLine = false;
      ++k;
      continue;
    }
    if (p.kind == Piece::Kind::Space) {
      spaces.push_back(&p);
      ++k;
      continue;
    }
    // A word: consecutive word pieces (it may change style inside).
    size_t m = k;
    // The word is measured across style changes first, so "foo<b>bar</b>" wraps as one unit.
    float wordW = 0;
    std::vector<Vec2> sizes;
    while (m < pieces.size() && pieces[m].kind == Piece::Kind::Word) {
      sizes.push_back(b.Measure(pieces[m].text, *pieces[m].style));
      wordW += sizes.back().x;
      ++m;
    }
    float spaceW = 0;
    std::vector<Vec2> spaceSizes;
    for (const Piece* s : spaces) {
      spaceSizes.push_back(b.Measure(s->text, *s->style));
      spaceW += spaceSizes.back().x;
    }
    // With maxWidth 100, x at 70, a space of 5 and a word of 30, the sum 105 moves the word down
    // and drops the space.
    if (wrap && !b.lineEmpty() && b.x() + spaceW + wordW > options.maxWidth) {
      b.NewLine();
      wrappedLine = true;
      spaces.clear();
    }
    // Spaces at the start of the text or after a hard break are kept as indentation, since
    // wrappedLine is false there.
    if (!(wrappedLine && b.lineEmpty())) {
      for (size_t s = 0; s < spaces.size(); ++s) {
        b.Place(spaces[s]->text, *spaces[s]->style, spaceSizes[s].x, spaceSizes[s].y);
      }
    }
    spaces.clear();
    if (wrap && b.x() + wordW > options.maxWidth) {
      // Wider than what is left of an empty line: break between characters.
      for (size_t q = k; q < m; ++q) {
        std::string_view t = pieces[q].text;
        const TextStyle& st = *pieces[q].style;
        size_t i = 0;
        while (i < t.size()) {
          size_t n = CodePointLength(t, i);
          Vec2 sz = b.Measure(t.substr(i, n), st);
          // The empty-line test lets a character wider than maxWidth stand alone on its line
          // instead of opening blank lines before it. With maxWidth 25 and characters 10 wide,
          // "abcde" becomes "ab", "cd", "e", and following text continues after the "e".
          if (!b.lineEmpty() && b.x() + sz.x > options.maxWidth) {
            b.NewLine();
            wrappedLine = true;
          }
          b.Place(t.substr(i, n), st, sz.x, sz.y);
          i += n;
        }
      }
    } else {
      for (size_t q = k; q < m; ++q)
        b.Place(pieces[q].text, *pieces[q].style, sizes[q - k].x, sizes[q - k].y);
    }
    k = m;
  }
  return b.Done();
}

}  // namespace engine
