#include "engine/text/Strings.h"

#include <cstdint>

namespace engine::text {
namespace {

// ---- UTF-8 ------------------------------------------------------------------

struct Decoded {
  char32_t cp;
  std::size_t size;  // bytes used; 1 for a byte that starts no valid sequence
  bool valid;
};

Decoded Decode(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t size = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    size = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    size = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    size = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {b0, 1, false};
  }
  if (i + size > s.size()) return {b0, 1, false};
  for (std::size_t k = 1; k < size; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {b0, 1, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {b0, 1, false};
  return {cp, size, true};
}

void Encode(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Byte offset of code point `index` (or the text's size).
std::size_t OffsetOf(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  for (; i < s.size() && index > 0; --index) i += Decode(s, i).size;
  return i;
}

// ---- Case mapping -------------------------------------------------------------

// Upper-case letters first..last; with step 1 each maps to cp + delta, with
// step 2 every second one (from first) does and the others are lower case.
struct Run {
  char32_t first, last;
  std::uint8_t step;
  std::uint8_t delta;
};

constexpr Run kRuns[] = {
    {0x0041, 0x005A, 1, 32},  // A-Z
    {0x00C0, 0x00D6, 1, 32},  // À-Ö
    {0x00D8, 0x00DE, 1, 32},  // Ø-Þ
    {0x0100, 0x012E, 2, 1},   // Ā ā ... Į į (Ă ă)
    {0x0132, 0x0136, 2, 1},   // Ĳ ĳ ... Ķ ķ
    {0x0139, 0x0147, 2, 1},   // Ĺ ĺ ... Ň ň
    {0x014A, 0x0176, 2, 1},   // Ŋ ŋ ... Ŷ ŷ (Đ đ is in the first Ext-A run)
    {0x0179, 0x017D, 2, 1},   // Ź ź Ż ż Ž ž
    {0x0182, 0x0184, 2, 1},   // Ƃ ƃ Ƅ ƅ
    {0x01A0, 0x01A4, 2, 1},   // Ơ ơ Ƣ ƣ Ƥ ƥ
    {0x01CD, 0x01DB, 2, 1},   // Ǎ ǎ ... Ǜ ǜ
    {0x01DE, 0x01EE, 2, 1},   // Ǟ ǟ ... Ǯ ǯ
    {0x01F8, 0x021E, 2, 1},   // Ǹ ǹ ... Ȟ ȟ
    {0x0222, 0x0232, 2, 1},   // Ȣ ȣ ... Ȳ ȳ
    {0x0246, 0x024E, 2, 1},   // Ɇ ɇ ... Ɏ ɏ
    {0x1E00, 0x1E94, 2, 1},   // Ḁ ḁ ... Ẕ ẕ
    {0x1EA0, 0x1EFE, 2, 1},   // Ạ ạ ... (Vietnamese tone marks) ... Ỿ ỿ
};

struct Pair {
  char32_t upper, lower;
};

// Pairs that fit no run, both directions.
constexpr Pair kPairs[] = {
    {0x0178, 0x00FF}, {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256},
    {0x018A, 0x0257}, {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B},
    {0x0191, 0x0192}, {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268},
    {0x0198, 0x0199}, {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A6, 0x0280},
    {0x01A7, 0x01A8}, {0x01A9, 0x0283}, {0x01AC, 0x01AD}, {0x01AE, 0x0288}, {0x01AF, 0x01B0},
    {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B3, 0x01B4}, {0x01B5, 0x01B6}, {0x01B7, 0x0292},
    {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC},
    {0x01F1, 0x01F3}, {0x01F4, 0x01F5}, {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E},
    {0x023A, 0x2C65}, {0x023B, 0x023C}, {0x023D, 0x019A}, {0x023E, 0x2C66}, {0x0241, 0x0242},
    {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C}, {0x2C7E, 0x023F}, {0x2C7F, 0x0240},
};

// One-way mappings: {from, to}.
constexpr Pair kToLowerOnly[] = {
    {0x0130, 0x0069}, {0x01C5, 0x01C6}, {0x01C8, 0x01C9},
    {0x01CB, 0x01CC}, {0x01F2, 0x01F3}, {0x1E9E, 0x00DF},
};
constexpr Pair kToUpperOnly[] = {
    {0x00B5, 0x039C}, {0x0131, 0x0049}, {0x017F, 0x0053}, {0x01C5, 0x01C4},
    {0x01C8, 0x01C7}, {0x01CB, 0x01CA}, {0x01F2, 0x01F1}, {0x1E9B, 0x1E60},
};

std::string MapCase(std::string_view text, char32_t (*map)(char32_t)) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = Decode(text, i);
    if (d.valid) {
      Encode(out, map(d.cp));
    } else {
      out.push_back(text[i]);
    }
    i += d.size;
  }
  return out;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator) {
      pieces.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += Decode(text, i).size) ++count;
  return count;
}

std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t length) {
  const std::size_t from = OffsetOf(text, start);
  const std::string_view rest = text.substr(from);
  return std::string(rest.substr(0, OffsetOf(rest, length)));
}

char32_t ToLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  for (const Run& r : kRuns) {
    if (c >= r.first && c <= r.last && (r.step == 1 || (c - r.first) % 2 == 0)) return c + r.delta;
  }
  for (const Pair& p : kPairs) {
    if (p.upper == c) return p.lower;
  }
  for (const Pair& p : kToLowerOnly) {
    if (p.upper == c) return p.lower;
  }
  return c;
}

char32_t ToUpper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  for (const Run& r : kRuns) {
    const char32_t first = r.first + r.delta;
    if (c >= first && c <= r.last + r.delta && (r.step == 1 || (c - first) % 2 == 0)) {
      return c - r.delta;
    }
  }
  for (const Pair& p : kPairs) {
    if (p.lower == c) return p.upper;
  }
  for (const Pair& p : kToUpperOnly) {
    if (p.upper == c) return p.lower;
  }
  return c;
}

std::string ToUpper(std::string_view text) {
  return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToUpper));
}

std::string ToLower(std::string_view text) {
  return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToLower));
}

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace engine::text
