#pragma once
// Internal to engine/json: the byte-level grammar shared by the tree reader
// (Json.cpp) and the scanner (Scan.cpp), so both accept exactly the same
// texts.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::json::detail {

// Bytes a string holds as they are: printable ASCII but the quote and the
// backslash.
inline constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> table{};
  for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return table;
}();

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of w that is not in kPlainByte: below 0x20, a
// quote, a backslash or from 0x80 up. Borrows of the subtractions can also
// flag bytes after the first flagged one, never before it, so the lowest
// flag is exact.
inline std::uint64_t StopBytes(std::uint64_t w) {
  return ((w - kOnes * 0x20) | ((w ^ (kOnes * '"')) - kOnes) | ((w ^ (kOnes * '\\')) - kOnes) | w) &
         kHigh;
}

// The first byte from p on that is not in kPlainByte, or end; eight bytes
// at a time on little-endian machines.
inline const unsigned char* SkipPlain(const unsigned char* p, const unsigned char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, sizeof w);
      const std::uint64_t stop = StopBytes(w);
      if (stop != 0) return p + std::countr_zero(stop) / 8;
      p += 8;
    }
  }
  while (p != end && kPlainByte[*p]) ++p;
  return p;
}

inline bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Length of the well-formed UTF-8 sequence of 2 to 4 bytes at p (RFC 3629:
// no overlong forms, no surrogates, nothing past U+10FFFF), 0 when the bytes
// are not one.
inline int Utf8Sequence(const unsigned char* p, const unsigned char* end) {
  const auto follows = [p, end](std::ptrdiff_t i, unsigned char low, unsigned char high) {
    return end - p > i && p[i] >= low && p[i] <= high;
  };
  const unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = c == 0xED ? 0x9F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// Four hex digits from p on (p moved past them); -1 when they are not.
inline int Hex4(const unsigned char*& p, const unsigned char* end) {
  if (end - p < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = *p++;
    int digit = 0;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

// The code point of the escape after a backslash (p just past the
// backslash, moved past the escape); a surrogate pair counts as one. -1 when
// the escape is not one of JSON's.
inline long Escape(const unsigned char*& p, const unsigned char* end) {
  if (p == end) return -1;
  switch (*p++) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '/':
      return '/';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'u':
      break;
    default:
      return -1;
  }
  long cp = Hex4(p, end);
  if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return -1;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    // A high surrogate must be followed by an escaped low one.
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return -1;
    p += 2;
    const long low = Hex4(p, end);
    if (low < 0xDC00 || low > 0xDFFF) return -1;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  return cp;
}

// The end of the number -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? that
// starts at p, nullptr when none does; whole tells whether it has neither a
// fraction nor an exponent.
inline const unsigned char* NumberEnd(const unsigned char* p, const unsigned char* end,
                                      bool& whole) {
  if (p != end && *p == '-') ++p;
  if (p == end || !IsDigit(*p)) return nullptr;
  if (*p++ != '0') {
    while (p != end && IsDigit(*p)) ++p;
  }
  whole = true;
  if (p != end && *p == '.') {
    ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p != end && IsDigit(*p)) ++p;
    whole = false;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p != end && IsDigit(*p)) ++p;
    whole = false;
  }
  return p;
}

}  // namespace engine::json::detail
