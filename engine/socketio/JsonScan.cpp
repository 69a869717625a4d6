/*
 * Checks JSON in a single pass with a recursive-descent cursor over borrowed bytes, so no values
 * are built. Value looks at one byte and hands over to the matching parser, which moves the cursor
 * past what it accepts. After a false result the cursor stays wherever the scan stopped, so
 * callers give up instead of retrying. Both entry points skip the outer whitespace themselves and
 * insist that nothing follows the value.
 */
#include "engine/socketio/JsonScan.h"

#include <cstdint>

namespace engine::socketio {
namespace {

// Arrays and objects recurse, so this bounds stack use: 512 nested brackets pass, the 513th is
// refused.
constexpr int kMaxDepth = 512;

class Scanner {
 public:
  // Reading through unsigned char makes bytes from 0x80 up compare as 128 to 255 even where plain
  // char is signed. The text must outlive the scanner.
  explicit Scanner(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())),
        end_(p_ + text.size()),
        begin_(p_) {}

  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool AtEnd() const { return p_ == end_; }
  bool Peek(char c) const { return p_ < end_ && *p_ == static_cast<unsigned char>(c); }
  // Has no bounds check: call it only after Peek has confirmed a byte.
  void Skip() { ++p_; }
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

  // Expects the cursor on the first byte of the value, whitespace already skipped. `depth` is the
  // number of containers around it.
  bool Value(int depth) {
    if (p_ >= end_) return false;
    switch (*p_) {
      case '{':
        return Object(depth + 1);
      case '[':
        return Array(depth + 1);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        // Any other byte lands here, including the ']' after a trailing comma as in "[1,]"; Number
        // refuses it because it is neither '-' nor a digit.
        return Number();
    }
  }

 private:
  bool Word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size()) return false;
    if (std::string_view(reinterpret_cast<const char*>(p_), w.size()) != w) return false;
    p_ += w.size();
    return true;
  }

  bool Digits() {
    const unsigned char* start = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ > start;
  }

  // Stops at the first byte that cannot continue the number and leaves that byte to the caller.
  // For "01" it accepts the 0, and the leftover 1 then fails there as neither a separator, a
  // closing bracket nor the end.
  bool Number() {
    if (Peek('-')) ++p_;
    if (Peek('0')) {
      ++p_;
    } else if (p_ < end_ && *p_ >= '1' && *p_ <= '9') {
      Digits();
    } else {
      return false;
    }
    if (Peek('.')) {
      ++p_;
      if (!Digits()) return false;
    }
    if (Peek('e') || Peek('E')) {
      ++p_;
      if (Peek('+') || Peek('-')) ++p_;
      if (!Digits()) return false;
    }
    return true;
  }

  bool Hex4(std::uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      const unsigned char c = *p_;
      // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 14, then 14 * 16 +
      // 9 = 233.
      out <<= 4;
      if (c >= '0' && c <= '9') {
        out |= c - '0';
      } else if (c >= 'a' && c <= 'f') {
        out |= c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        out |= c - 'A' + 10;
      } else {
        return false;
      }
    }
    return true;
  }

  // One UTF-8 sequence starting at a byte >= 0x80: no overlong forms, no
  // surrogates, nothing above U+10FFFF.
  bool Utf8() {
    const unsigned char c = *p_;
    int extra;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and all `extra` continuation bytes must be present before p_[i] is read.
    if (end_ - p_ <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      const unsigned char d = p_[i];
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 130, then 8364
      // (U+20AC).
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    p_ += extra + 1;
    return true;
  }

  bool String() {
    ++p_;  // opening quote
    while (p_ < end_) {
      const unsigned char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      // Raw control characters must be written as escapes inside a string.
      if (c < 0x20) return false;
      if (c == '\\') {
        ++p_;
        if (p_ >= end_) return false;
        const unsigned char e = *p_++;
        if (e == 'u') {
          std::uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // lone low surrogate
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          }
        } else if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' &&
                   e != 'r' && e != 't') {
          return false;
        }
        continue;
      }
      if (c >= 0x80) {
        if (!Utf8()) return false;
        continue;
      }
      ++p_;
    }
    return false;
  }

  bool Array(int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    Space();
    if (Peek(']')) {
      ++p_;
      return true;
    }
    for (;;) {
      if (!Value(depth)) return false;
      Space();
      if (Peek(',')) {
        ++p_;
        Space();
        continue;
      }
      if (Peek(']')) {
        ++p_;
        return true;
      }
      return false;
    }
  }

  bool Object(int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;
    Space();
    if (Peek('}')) {
      ++p_;
      return true;
    }
    for (;;) {
      // Keys must be strings. The check also refuses a trailing comma, since '}' is not a quote.
      if (!Peek('"') || !String()) return false;
      Space();
      if (!Peek(':')) return false;
      ++p_;
      Space();
      if (!Value(depth)) return false;
      Space();
      if (Peek(',')) {
        ++p_;
        Space();
        continue;
      }
      if (Peek('}')) {
        ++p_;
        return true;
      }
      return false;
    }
  }

  const unsigned char* p_;
  const unsigned char* end_;
  const unsigned char* begin_;
};

}  // namespace

bool IsValidJson(std::string_view text) {
  Scanner s(text);
  s.Space();
  if (!s.Value(0)) return false;
  s.Space();
  return s.AtEnd();
}

// Walks the outer array by hand to learn where each element begins and ends. The slices point into
// `text`, so they are valid only as long as its buffer is.
std::optional<std::vector<std::string_view>> JsonArrayElements(std::string_view text) {
  Scanner s(text);
  s.Space();
  if (!s.Peek('[')) return std::nullopt;
  s.Skip();
  std::vector<std::string_view> out;
  s.Space();
  if (s.Peek(']')) {
    s.Skip();
  } else {
    for (;;) {
      const std::size_t start = s.Offset();
      // The outer array already counts as one level, so nesting is limited exactly as in
      // IsValidJson.
      if (!s.Value(1)) return std::nullopt;
      // The end is taken before Space runs, which keeps trailing whitespace out: in "[1 , 2]" the
      // slices are "1" and "2".
      out.push_back(text.substr(start, s.Offset() - start));
      s.Space();
      if (s.Peek(',')) {
        s.Skip();
        s.Space();
        continue;
      }
      if (s.Peek(']')) {
        s.Skip();
        break;
      }
      return std::nullopt;
    }
  }
  s.Space();
  if (!s.AtEnd()) return std::nullopt;
  return out;
}

}  // namespace engine::socketio
