/*
 * Turns integers and floating-point values into text under a format string, and reads such text
 * back. ParseStandard sorts a format into a standard letter or a custom pattern. Apart from the
 * shortest general form and plain integers, which are written directly, a finite value goes
 * through std::to_chars and FromChars into a Number, is cut or rounded by RoundNumber, and is laid
 * out by an Append function or FormatCustom. Floating-point values must reach FormatStandard
 * already rounded to the wanted digits, while integers are rounded there. The parsers are
 * separate: they trim, check the syntax themselves and leave the conversion to std::from_chars.
 */
#include "engine/text/Number.h"

#include "engine/text/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::text {
namespace {

// A decimal number: value = 0.d1 d2 d3 ... * 10^scale. `digits` has no leading
// or trailing zeros; empty means zero.
struct Number {
  std::string digits;
  // 123.45 is held as "12345" with scale 3, and 0.00123 as "123" with scale -2. A positive scale
  // is the count of digits before the point.
  int scale = 0;
  bool negative = false;
  bool floating = false;  // floating-point values keep the sign of a zero
};

constexpr int kMaxPrecision = 99;
// The two round-trip counts also set where the general form turns scientific: with 17, a scale of
// 17 (1E16) is still written out and a scale of 18 is not.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

// Reads the text std::to_chars wrote ("-123.450", "1.5e+20", "0.001").
Number FromChars(std::string_view text, bool floating) {
  // "1.5e+20" gives digits "15", pointPos 1 and exponent 20, so scale 21. "0.001" skips all its
  // zeros, two of them after the point, and gives "1" with scale -2.
  Number n;
  n.floating = floating;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    n.negative = true;
    ++i;
  }
  int pointPos = 0;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (n.digits.empty() && c == '0') {
        if (seenPoint) --pointPos;  // leading zero after the point
        continue;
      }
      // Once a nonzero digit is stored, later zeros are stored too, because they hold a place;
      // those at the end are stripped below without touching the scale.
      n.digits.push_back(c);
      if (!seenPoint) ++pointPos;
    } else {
      break;  // exponent
    }
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    // std::from_chars accepts a leading "-" but not a "+", so the plus has to be skipped here.
    if (i < text.size() && text[i] == '+') ++i;
    std::from_chars(text.data() + i, text.data() + text.size(), exponent);
  }
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  // Zero needs its own case: "0.00" leaves pointPos at -2, which would otherwise become the scale
  // of an empty digit string.
  n.scale = n.digits.empty() ? 0 : pointPos + exponent;
  return n;
}

Number FromUnsigned(std::uint64_t magnitude, bool negative) {
  // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  Number n = FromChars(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), false);
  n.negative = negative && !n.digits.empty();
  return n;
}

template <class T>
Number FromFloating(T value, std::chars_format fmt, int precision) {
  // Enough for every double written in fixed form with 99 decimals.
  std::array<char, 420> buf;
  // Without a precision: the shortest digits that read back to `value` (the
  // scientific form, since the fixed one writes large integers out in full).
  auto r = precision < 0
               ? std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt)
               : std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt, precision);
  // The longest text is a sign, 309 integer digits, a point and 99 decimals, 410 characters in
  // all. That bound holds because ParseStandard caps the precision, and it is why r.ec is not
  // looked at.
  return FromChars(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())),
                   true);
}

// Positions outside the stored digits read as '0', which gives back the trailing zeros a Number
// drops; the Append functions rely on this to run past the end.
char DigitAt(const Number& n, int i) {
  return i >= 0 && i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)]
                                                         : '0';
}

// Keeps `pos` digits. When `exact` is false the dropped part is rounded half
// up on its first digit (the runtime's rule for integers and custom formats);
// standard formats of floating-point values arrive correctly rounded already.
void RoundNumber(Number& n, int pos, bool exact) {
  int i = 0;
  const int size = static_cast<int>(n.digits.size());
  while (i < pos && i < size) ++i;
  // The test i == pos fails for a negative pos, so a value more than one place below the last kept
  // digit becomes zero. With pos 0 the first digit still decides: 0.006 under "0.00" rounds up to
  // 0.01, while 0.0006 gives zero.
  if (i == pos && i < size && !exact && n.digits[static_cast<std::size_t>(i)] >= '5') {
    while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      // The nines before the cut were stepped over and fall away in the resize: "1996" cut to
      // three digits becomes "2" with the same scale.
      ++n.digits[static_cast<std::size_t>(i - 1)];
    } else {
      // All kept digits were nines, or none were kept, so the carry makes a new leading digit: 996
      // cut to two digits becomes "1" with scale 4, which is 1000.
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
  }
  n.digits.resize(static_cast<std::size_t>(i));
  if (i == 0) {
    // A floating-point value rounded to zero keeps its minus, so -0.001 with "F2" gives "-0.00".
    if (!n.floating) n.negative = false;
    n.scale = 0;
  }
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out.push_back(expChar);
  if (value < 0) {
    out.push_back('-');
    value = -value;
  } else if (positiveSign) {
    out.push_back('+');
  }
  const std::string digits = std::to_string(value);
  out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))),
             '0');
  out += digits;
}

// Fixed notation with `decimals` decimals, "," groups of three when asked.
void AppendFixed(std::string& out, const Number& n, int decimals, bool groups) {
  // The digits are cut off here, not rounded, so the caller must have run RoundNumber for the same
  // number of decimals.
  int digPos = n.scale;
  int k = 0;
  if (digPos > 0) {
    for (int p = digPos; p > 0; --p) {
      out.push_back(DigitAt(n, k++));
      // p counts the digits still to write, this one included. For 1234567 a comma follows the
      // digits at p = 7 and p = 4; p > 1 stops one after the last digit, where (p - 1) % 3 is also
      // 0.
      if (groups && p > 1 && (p - 1) % 3 == 0) out.push_back(',');
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    if (digPos < 0) {
      // A negative scale means zeros between the point and the first stored digit: 0.00123 has
      // scale -2, so four decimals are two zeros and then "12".
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<std::size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push_back(DigitAt(n, k++));
  }
}

void AppendScientific(std::string& out, const Number& n, int decimals, char expChar) {
  out.push_back(DigitAt(n, 0));
  if (decimals > 0) out.push_back('.');
  for (int k = 1; k <= decimals; ++k) out.push_back(DigitAt(n, k));
  // The scale counts from a point before the first digit and this notation puts it after, hence
  // scale - 1. Zero has scale 0 and would otherwise show an exponent of -1.
  AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  // 0.0001 has scale -3 and is written out; 0.00001 has scale -4 and becomes "1E-05". In
  // scientific form digPos is set to 1 so that one digit goes before the point, and n.scale is
  // kept for the exponent.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  const int size = static_cast<int>(n.digits.size());
  int k = 0;
  if (digPos > 0) {
    for (; digPos > 0; --digPos) out.push_back(DigitAt(n, k++));
  } else {
    out.push_back('0');
  }
  // The point appears only if something follows it, so 1200, stored as "12" with scale 4, ends
  // after its padded zeros.
  if (k < size || digPos < 0) {
    out.push_back('.');
    for (; digPos < 0; ++digPos) out.push_back('0');
    for (; k < size; ++k) out.push_back(n.digits[static_cast<std::size_t>(k)]);
  }
  if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// A standard format is one ASCII letter followed by at most nine digits.
struct Standard {
  char letter = 0;     // 0: custom format
  int precision = -1;  // -1: none given
};

Standard ParseStandard(std::string_view format) {
  Standard s;
  if (format.empty()) {
    s.letter = 'G';
    return s;
  }
  const char c = format[0];
  // With at most nine digits after the letter the precision stays within an int. Anything longer
  // is returned with letter 0 and is treated as a custom format.
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 10) return s;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char d : format.substr(1)) {
      // s has not been filled in yet, so a format such as "F2x" comes back as custom.
      if (d < '0' || d > '9') return s;
      precision = precision * 10 + (d - '0');
    }
  }
  s.letter = c;
  s.precision = std::min(precision, kMaxPrecision);
  return s;
}

std::string_view NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// Custom formats, first section only.
std::string FormatCustom(Number n, std::string_view format) {
  // Finds the first ";" that is neither quoted nor escaped. Quotes and backslashes are skipped by
  // the same rules as in the two loops below, and the three must stay in step.
  std::size_t end = 0;
  for (; end < format.size() && format[end] != ';'; ++end) {
    const char c = format[end];
    if (c == '\'' || c == '"') {
      while (end + 1 < format.size() && format[end + 1] != c) ++end;
      if (end + 1 < format.size()) ++end;
    } else if (c == '\\' && end + 1 < format.size()) {
      ++end;
    }
  }
  format = format.substr(0, end);

  // The first pass only measures the pattern, counting placeholders. "#,##0.00" ends with
  // digitCount 6, decimalPos 4, firstDigit 3 (index of the first '0') and lastDigit 6 (one past
  // the last '0').
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = INT_MAX;
  int lastDigit = 0;
  int thousandPos = -1;
  int thousandCount = 0;
  int scaleAdjust = 0;
  bool thousandSeps = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '#':
        ++digitCount;
        break;
      case '0':
        if (firstDigit == INT_MAX) firstDigit = digitCount;
        ++digitCount;
        lastDigit = digitCount;
        break;
      case '.':
        if (decimalPos < 0) decimalPos = digitCount;
        break;
      case ',':
        // A comma before the first placeholder or after the point has no effect.
        if (digitCount > 0 && decimalPos < 0) {
          if (thousandPos >= 0) {
            // Commas in a row share one position and are counted together. A comma at a later
            // position shows that the earlier one stood between digits, so it asks for groups.
            if (thousandPos == digitCount) {
              ++thousandCount;
              break;
            }
            thousandSeps = true;
          }
          thousandPos = digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (i + 1 < format.size() && format[i + 1] != c) ++i;
        if (i + 1 < format.size()) ++i;
        break;
      case '\\':
        if (i + 1 < format.size()) ++i;
        break;
      default:
        break;
    }
  }
  if (decimalPos < 0) decimalPos = digitCount;
  if (thousandPos >= 0) {
    // Commas directly before the point, or at the end of the placeholders, divide: "0,," lowers
    // the scale by 6, and 1234567 prints as "1".
    if (thousandPos == decimalPos) {
      scaleAdjust -= thousandCount * 3;
    } else {
      thousandSeps = true;
    }
  }
  if (!n.digits.empty()) {
    n.scale += scaleAdjust;
    // The scale is adjusted first so that rounding hits the decimals actually shown: 0.1256 with
    // "0.0%" has scale 2 by now, keeps three digits and gives "12.6%".
    RoundNumber(n, n.scale + digitCount - decimalPos, false);
  } else {
    if (!n.floating) n.negative = false;
    n.scale = 0;
  }
  // From here firstDigit and lastDigit are in the units of digPos: 1 is the units digit, 0 the
  // first decimal, -1 the second. "#,##0.00" gives 1 and -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos = std::max(n.scale, decimalPos);
  // Positive when the number has more integer digits than the pattern has places for, negative
  // when leading placeholders have no digit: 5 with "000" gives -2.
  int adjust = n.scale - decimalPos;

  std::string out;
  const int size = static_cast<int>(n.digits.size());
  int cur = 0;
  bool decimalWritten = false;
  auto emitDigit = [&](char d) {
    out.push_back(d);
    // Uses the position of the digit just written, so digPos must be lowered after the call, not
    // before.
    if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // More integer digits than placeholders: they all go before the first one.
      for (; adjust > 0; --adjust, --digPos) emitDigit(cur < size ? n.digits[cur++] : '0');
    }
    switch (c) {
      case '#':
      case '0': {
        char d = 0;
        if (adjust < 0) {
          ++adjust;
          // A place in front of the first stored digit shows a zero only from the first '0' of the
          // pattern onwards; a '#' before that writes nothing.
          d = digPos <= firstDigit ? '0' : 0;
        } else if (cur < size) {
          d = n.digits[static_cast<std::size_t>(cur++)];
        } else {
          // The digits have run out: zeros continue as far as the last '0' of the pattern, so 1.5
          // with "0.0##" stays "1.5".
          d = digPos > lastDigit ? '0' : 0;
        }
        if (d != 0) emitDigit(d);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a '0' placeholder after it or digits left to show; 5 with "0.##" gives
        // "5" without a point.
        if (lastDigit < 0 || (decimalPos < digitCount && cur < size)) {
          out.push_back('.');
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (i + 1 < format.size() && format[i + 1] != c) out.push_back(format[++i]);
        if (i + 1 < format.size()) ++i;
        break;
      case '\\':
        if (i + 1 < format.size()) out.push_back(format[++i]);
        break;
      default:
        out.push_back(c);
        break;
    }
  }
  // The minus goes before everything, leading literals included: -5 with "x0" gives "-x5".
  if (n.negative && !out.empty()) out.insert(out.begin(), '-');
  return out;
}

// Standard formats on a number whose digits are exact (integers) or already
// rounded as the format needs (floating point, `exact` true).
std::string FormatStandard(Number n, Standard s, int generalDigits, bool exact) {
  std::string out;
  // Clearing bit 0x20 makes an ASCII letter upper case; s.letter is known to be one, since custom
  // formats are handled by the callers.
  const char upper = static_cast<char>(s.letter & ~0x20);
  switch (upper) {
    case 'F':
    case 'N': {
      const int decimals = s.precision < 0 ? 2 : s.precision;
      // Digits up to the last decimal number scale + decimals, as the scale already counts those
      // before the point.
      RoundNumber(n, n.scale + decimals, exact);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, decimals, upper == 'N');
      return out;
    }
    case 'E': {
      const int decimals = s.precision < 0 ? 6 : s.precision;
      RoundNumber(n, decimals + 1, exact);
      if (n.negative) out.push_back('-');
      AppendScientific(out, n, decimals, s.letter == 'e' ? 'e' : 'E');
      return out;
    }
    default: {  // 'G', 'R' and anything not applicable
      int maxDigits = upper == 'G' && s.precision > 0 ? s.precision : -1;
      if (maxDigits < 0) {
        // Without a precision nothing is rounded, and the limit only decides between plain and
        // scientific form.
        maxDigits = std::max(static_cast<int>(n.digits.size()), generalDigits);
      } else {
        RoundNumber(n, maxDigits, exact);
      }
      if (n.negative) out.push_back('-');
      AppendGeneral(out, n, maxDigits, s.letter == 'g' ? 'e' : 'E');
      return out;
    }
  }
}

// The general form without a format (shortest round trip), written straight
// from std::to_chars: the same text as FormatStandard gives for "G" without a
// precision, without building a Number. It is the form every number takes
// when written without a format, so it is worth its own few lines.
template <class T>
std::string FormatShortestGeneral(T value, int roundTripDigits) {
  std::array<char, 48> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::scientific);
  // "[-]d[.ddd]e(+|-)xx": the digits have no leading zero (but for zero)
  // and, being the shortest, no trailing ones.
  const char* p = buf.data();
  const char* end = r.ptr;
  if (*p == '-') ++p;
  // The shortest form of a double has at most 17 digits, so this and the other buffers here have
  // room to spare.
  std::array<char, 24> digits;
  int count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') digits[static_cast<std::size_t>(count++)] = *p;
  }
  int exponent = 0;
  if (p < end) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
  // value = 0.d1 d2 ... * 10^scale
  const int scale = count > 0 ? exponent + 1 : 0;
  const int maxDigits = std::max(count, roundTripDigits);
  // These limits, the exponent padding and the layout below repeat AppendGeneral; change both
  // together, or an empty format and "G" will differ.
  const bool scientific = scale > maxDigits || scale < -3;
  int digPos = scientific ? 1 : scale;

  std::array<char, 64> out;
  std::size_t n = 0;
  auto put = [&](char c) { out[n++] = c; };
  // std::signbit also sees the sign of negative zero, which value < 0 would miss.
  if (std::signbit(value)) put('-');
  int k = 0;
  auto digitAt = [&](int i) { return i < count ? digits[static_cast<std::size_t>(i)] : '0'; };
  if (digPos > 0) {
    for (; digPos > 0; --digPos) put(digitAt(k++));
  } else {
    put('0');
  }
  if (k < count || digPos < 0) {
    put('.');
    for (; digPos < 0; ++digPos) put('0');
    for (; k < count; ++k) put(digits[static_cast<std::size_t>(k)]);
  }
  if (scientific) {
    int e = scale - 1;
    put('E');
    put(e < 0 ? '-' : '+');
    if (e < 0) e = -e;
    std::array<char, 8> ed;
    const auto er = std::to_chars(ed.data(), ed.data() + ed.size(), e);
    if (er.ptr - ed.data() < 2) put('0');
    for (const char* q = ed.data(); q < er.ptr; ++q) put(*q);
  }
  return std::string(out.data(), n);
}

template <class T>
std::string FormatFloating(T value, std::string_view format) {
  constexpr bool isDouble = std::is_same_v<T, double>;
  // Infinities and NaN have no digits for a Number, so they leave here and the format is ignored,
  // even a custom one.
  if (!std::isfinite(value)) return std::string(NonFinite(value));
  if (format.empty())
    return FormatShortestGeneral(value, isDouble ? kDoubleRoundTripDigits : kFloatRoundTripDigits);
  const Standard s = ParseStandard(format);
  if (s.letter == 0) {
    const int digits = isDouble ? kDoubleCustomDigits : kFloatCustomDigits;
    // The precision counts the digits after the first one, hence digits - 1. FormatCustom then
    // rounds this already shortened value again.
    return FormatCustom(FromFloating(value, std::chars_format::scientific, digits - 1), format);
  }
  const char upper = static_cast<char>(s.letter & ~0x20);
  Number n;
  if (upper == 'F' || upper == 'N') {
    // The default precisions here and for "E" must equal those in FormatStandard: exact is true
    // there, so surplus digits would be cut off without rounding.
    n = FromFloating(value, std::chars_format::fixed, s.precision < 0 ? 2 : s.precision);
  } else if (upper == 'E') {
    n = FromFloating(value, std::chars_format::scientific, s.precision < 0 ? 6 : s.precision);
  } else if (upper == 'G' && s.precision > 0) {
    n = FromFloating(value, std::chars_format::scientific, s.precision - 1);
  } else {
    n = FromFloating(value, std::chars_format::scientific, -1);  // shortest round trip
  }
  n.negative = std::signbit(value);
  return FormatStandard(std::move(n), s, isDouble ? kDoubleRoundTripDigits : kFloatRoundTripDigits,
                        true);
}

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::string_view format) {
  const Standard s = ParseStandard(format);
  Number n = FromUnsigned(magnitude, negative);
  if (s.letter == 0) return FormatCustom(std::move(n), format);
  const char upper = static_cast<char>(s.letter & ~0x20);
  const bool decimal =
      upper == 'F' || upper == 'N' || upper == 'E' || (upper == 'G' && s.precision > 0);
  if (!decimal) {  // "D", "G", "R" and letters that do not apply: plain digits
    std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    // The sign is not part of the width: -42 with "D5" gives "-00042".
    if (upper == 'D' && s.precision > static_cast<int>(digits.size())) {
      out.append(static_cast<std::size_t>(s.precision) - digits.size(), '0');
    }
    return out + digits;
  }
  // An integer arrives with all its digits, so exact is false and RoundNumber does the rounding:
  // 12345 with "G2" gives "1.2E+04".
  return FormatStandard(std::move(n), s, 0, false);
}

template <class T>
std::optional<T> ParseIntegral(std::string_view text) {
  text = Trim(text);
  const bool plus = !text.empty() && text[0] == '+';
  // std::from_chars takes no "+". Remembering it in `plus` keeps "+-5" from passing once the plus
  // is gone.
  if (plus) text.remove_prefix(1);
  const std::size_t first = !plus && !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= first || text[first] < '0' || text[first] > '9') return std::nullopt;
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error code catches overflow, and the pointer check rejects text after the number, such as
  // "12a" or "1.5".
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // digits [. digits] [e [sign] digits], at least one mantissa digit.
  std::size_t i = 0;
  // The scan serves two ends: it rejects forms std::from_chars would take, such as "inf" and
  // "nan", and it collects the position of the first significant digit for the out-of-range case.
  int intDigits = 0;  // significant digits before the point
  int leadingFractionZeros = 0;
  bool anyDigit = false;
  bool significant = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    anyDigit = true;
    if (text[i] != '0') significant = true;
    if (significant) ++intDigits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      anyDigit = true;
      if (text[i] != '0') significant = true;
      if (!significant) ++leadingFractionZeros;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Growth stops once the exponent reaches six digits, so a long run of digits cannot
      // overflow; the rest are still consumed so that the end check works.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Decimal exponent of the first significant digit tells overflow from underflow.
    const long lead =
        intDigits > 0 ? intDigits - 1 + exponent : exponent - leadingFractionZeros - 1;
    // std::from_chars reports too large and too small alike and leaves value unchanged. "1e400"
    // has lead 400 and becomes infinity; "0.001e-400" has lead -403 and becomes zero.
    value = significant && lead > 0 ? std::numeric_limits<T>::infinity() : T(0);
  } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  // The sign was removed before the conversion, so putting it back here also gives "-0" its
  // negative zero.
  return negative ? -value : value;
}

}  // namespace

std::string ToString(double value, std::string_view format) {
  return FormatFloating(value, format);
}

std::string ToString(float value, std::string_view format) {
  return FormatFloating(value, format);
}

std::string FormatSigned(std::int64_t value, std::string_view format) {
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude 2^63 does
  // not fit the signed type.
  const std::uint64_t magnitude = value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  return FormatInteger(magnitude, value < 0, format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
  return FormatInteger(value, false, format);
}

double RoundHalfEven(double value, int decimals) {
  static constexpr double kPower10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Doubles this large have no fractional part, so there is nothing to round. The negated test is
  // what lets NaN through here, as every comparison with NaN is false.
  if (!(std::fabs(value) < 1e16)) return value;  // also NaN and infinities
  decimals = std::clamp(decimals, 0, 15);
  const double power = kPower10[decimals];
  // The product is itself rounded to a double, so it can fall to one side of a tie: 1.005 * 100
  // comes out just below 100.5, and the result is 1.
  const double scaled = value * power;
  double r = std::floor(scaled);
  const double rest = scaled - r;  // exact
  // floor goes down for negatives too, and the tie rule still holds: -2.5 gives r = -3 and rest
  // 0.5, -3 is odd, so r becomes -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // Restores the sign when the result is zero: -0.2 gives -0.0.
  return std::copysign(r / power, value);
}

std::optional<int> ParseInt(std::string_view text) {
  return ParseIntegral<int>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
  return ParseIntegral<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  // Converts straight to float; going through double would round twice and could end on a
  // neighbouring value.
  return ParseFloating<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseFloating<double>(text);
}

}  // namespace engine::text
