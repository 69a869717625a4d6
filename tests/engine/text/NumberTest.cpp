/*
 * Checks number formatting, rounding and parsing against fixed tables, then against each other.
 * ToString is compared as text for doubles, floats and integers with general, fixed, grouped,
 * exponent and custom formats. The parsers must take the whole text or return nothing. The last
 * tests close the loop: what ToString writes must parse back to the same value, and its route
 * without a format must agree with "R".
 */
#include "engine/text/Number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace engine::text {
namespace {

// Expected texts are what the runtime (.NET Core 3.0 and later, invariant
// culture) writes for the same value and format.
struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

// Fixed and custom formats round differently, so the same value can give two texts. 1.005 lies
// just below the tie, so "F2" writes 1.00; the custom form first cuts it to 15 digits, gets
// 1.00500000000000 and rounds up to 1.01. Custom placeholders fill from the right, which is why
// 1234 in "00:00" reads 12:34.
const std::vector<DoubleCase> kDoubleCases = {
    // General form: shortest round trip, scientific from exponent 17 or below -4.
    {0.1, "", "0.1"},
    {1.5, "", "1.5"},
    {-1234.5, "", "-1234.5"},
    {123456789.0, "", "123456789"},
    {1e16, "", "10000000000000000"},
    {1e17, "", "1E+17"},
    {1e20, "", "1E+20"},
    {1.5e300, "R", "1.5E+300"},
    {0.0001, "", "0.0001"},
    {0.00001, "", "1E-05"},
    {0.000012345, "G", "1.2345E-05"},
    {-0.0, "", "-0"},
    {0.0, "", "0"},
    {static_cast<double>(0.1f), "", "0.10000000149011612"},
    {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
    {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
    {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
    {-std::numeric_limits<double>::infinity(), "0.##", "-Infinity"},
    {123456.0, "G5", "1.2346E+05"},
    {0.5, "G3", "0.5"},
    // Fixed: exact binary value, ties to even.
    {1.005, "F2", "1.00"},  // 1.00499999999999989...
    {1.015, "F2", "1.01"},  // 1.01499999999999990...
    {0.125, "F2", "0.12"},  // exact tie
    {0.375, "F2", "0.38"},  // exact tie
    {2.5, "F0", "2"},
    {3.5, "F0", "4"},
    {0.5, "F0", "0"},
    {3.14159, "F", "3.14"},
    {1234.5678, "F2", "1234.57"},
    {1e20, "F2", "100000000000000000000.00"},
    {-0.001, "F2", "-0.00"},
    {-0.0, "F1", "-0.0"},
    {7.0, "F3", "7.000"},
    {1234567.0, "N0", "1,234,567"},
    {1234.5, "N", "1,234.50"},
    {-1234567.891, "N2", "-1,234,567.89"},
    {999.0, "N1", "999.0"},
    {1234.5678, "E", "1.234568E+003"},
    {0.0, "E2", "0.00E+000"},
    {-0.00012, "e1", "-1.2e-004"},
    {2.5, "D2", "2.5"},  // "D" does not apply to fractions: general form
    // Custom: 15 significant digits, then half away from zero.
    {1234.5, "0.##", "1234.5"},
    {1.5, "0.##", "1.5"},
    {2.0, "0.##", "2"},
    {1.005, "0.##", "1.01"},
    {1.234567, "0.##", "1.23"},
    {1234567 / 1e6, "0.##", "1.23"},
    {0.005, "0.##", "0.01"},
    {0.004, "0.##", "0"},
    {-0.004, "0.##", "-0"},  // negative values keep their sign after rounding
    {-1.5, "0.##", "-1.5"},
    {2.675, "0.00", "2.68"},
    {0.5, "#.##", ".5"},
    {5.0, "00", "05"},
    {59.0, "00", "59"},
    {123.0, "00", "123"},
    {-5.0, "00", "-05"},
    {0.0, "00", "00"},
    {1234567.0, "#,##0", "1,234,567"},
    {-1234.5, "#,##0", "-1,235"},
    {999.0, "#,##0", "999"},
    {0.0, "#,##0", "0"},
    {1234567.0, "#,##0,", "1,235"},  // comma before the point divides by 1000
    {0.256, "0%", "26%"},
    {5.0, "0' pts'", "5 pts"},
    {1234.0, "00:00", "12:34"},
    {123456789012345678.0, "0", "123456789012346000"},
};

TEST(Number, FormatsDoublesLikeTheRuntime) {
  for (const DoubleCase& c : kDoubleCases) {
    // Comparing texts tells -0 from 0 and lets NaN be checked like the other rows.
    EXPECT_EQ(ToString(c.value, c.format), c.expected)
        << "value " << c.value << " format \"" << c.format << "\"";
  }
}

TEST(Number, FormatsFloatsFromTheirOwnPrecision) {
  struct Case {
    float value;
    const char* format;
    const char* expected;
  };
  // A float turns scientific at 1E+09, where a double waits until 1E+17. 123456789 is not a float
  // value: the nearest is 123456792, and 123456790 is the shortest text that still leads back to
  // it. With 7 digits, 16777216 becomes 1.677722E+07 and so 16777220.
  const Case cases[] = {
      {0.1f, "", "0.1"},
      {1.1f, "", "1.1"},
      {-0.0f, "", "-0"},
      {1e9f, "", "1E+09"},
      {123456789.0f, "", "123456790"},
      {16777216.0f, "", "16777216"},
      {3.4028235e38f, "", "3.4028235E+38"},
      {1.1f, "F2", "1.10"},
      {65747.125f, "F2", "65747.12"},  // exact tie, to even
      {7.6f, "00", "08"},
      {16777216.0f, "0", "16777220"},  // custom formats keep 7 digits of a float
      {1.005f, "0.##", "1.01"},        // 1.00499999523... keeps 7 digits: 1.005000
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(c.value, c.format), c.expected)
        << "value " << c.value << " format \"" << c.format << "\"";
  }
}

TEST(Number, FormatsIntegers) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* expected;
  };
  // Zero padding counts digits and not the sign, so -5 with "D2" is -05. The smallest 64-bit value
  // has no positive counterpart in its type, so simply negating it before writing the digits would
  // overflow. "G2" keeps two digits of a four-digit number and therefore goes scientific.
  const Case cases[] = {
      {42, "", "42"},
      {1000, "", "1000"},
      {-7, "G", "-7"},
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {0, "D2", "00"},
      {123, "D2", "123"},
      {7, "D", "7"},
      {std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
      {5, "00", "05"},
      {-5, "00", "-05"},
      {0, "00", "00"},
      {1234567, "#,##0", "1,234,567"},
      {1234567, "N0", "1,234,567"},
      {1234, "N", "1,234.00"},
      {5, "F2", "5.00"},
      {15, "0.##", "15"},
      {255, "X", "255"},  // not supported: plain digits
      {1234, "G2", "1.2E+03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(c.value, c.format), c.expected)
        << "value " << c.value << " format \"" << c.format << "\"";
  }
  // This value is above the signed 64-bit range, so it must not pass through int64_t on the way.
  EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  // An unsigned char counts as a number here, not as a character.
  EXPECT_EQ(ToString(static_cast<unsigned char>(200), "D4"), "0200");
}

TEST(Number, IgnoresTheProcessLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte of value 3 means groups of three digits; the character '3' would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale owns the facet and deletes it, so there is no delete here.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
  EXPECT_EQ(ToString(1234.5), "1234.5");
  EXPECT_EQ(ToString(1234.5, "N1"), "1,234.5");
  EXPECT_EQ(ParseDouble("1.25"), 1.25);
  // The global locale belongs to the whole process and would otherwise leak into later tests. The
  // checks above are EXPECT, which carry on after a failure, so this line is still reached.
  std::locale::global(previous);
}

TEST(Number, RoundsHalfToEven) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // The value is scaled, rounded to an even neighbour on a tie, and scaled back. 1.005 * 100 comes
  // out as 100.49999999999999, which is no tie and goes down to 100, giving 1.0. Asking for 20
  // decimals leaves the value alone, and doubles near 1e17 have no fraction to round.
  const Case cases[] = {
      {2.5, 0, 2.0},
      {3.5, 0, 4.0},
      {-2.5, 0, -2.0},
      {-3.5, 0, -4.0},
      {0.5, 0, 0.0},
      {1.5, 0, 2.0},
      {2.4, 0, 2.0},
      {2.6, 0, 3.0},
      {0.125, 2, 0.12},
      {0.375, 2, 0.38},
      // Scaled the runtime's way: 2.675 * 100 is exactly 267.5 in doubles.
      {2.675, 2, 2.68},
      {1.005, 2, 1.0},
      {1.2345, 3, 1.234},
      {123.456, 20, 123.456},
      {1e17 + 2, 2, 1e17 + 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " decimals";
  }
  // Negative zero equals zero, so only the sign bit shows that the sign was kept.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
}

TEST(Number, ParsesIntegers) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt(" -7 "), -7);
  EXPECT_EQ(ParseInt("+3"), 3);
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // Spaces around a number are accepted, but not between sign and digits. A value one past the
  // limit is refused, neither wrapped nor clamped.
  for (const char* bad :
       {"", " ", "2147483648", "1.0", "abc", "+-1", "- 1", "1e3", "0x10", "12a", "--1"}) {
    EXPECT_FALSE(ParseInt(bad).has_value()) << "accepted: \"" << bad << "\"";
  }
  EXPECT_FALSE(ParseLong("9223372036854775808").has_value());
}

TEST(Number, ParsesFloatingPoint) {
  struct Case {
    const char* text;
    double expected;
  };
  // Unlike the integer parsers, this one accepts values out of range: too large gives infinity
  // with the sign kept, too small gives zero.
  const Case cases[] = {
      {"1.5", 1.5},        {"-0.25", -0.25},
      {".5", 0.5},         {"5.", 5.0},
      {"1e-3", 0.001},     {"1E+20", 1e20},
      {" 3.25 ", 3.25},    {"+2", 2.0},
      {"007", 7.0},        {"0.1", 0.1},
      {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL},
      {"1e-400", 0.0},     {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Case& c : cases) {
    const auto v = ParseDouble(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.expected) << c.text;
  }
  EXPECT_TRUE(std::signbit(ParseDouble("-0").value()));
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  // Just above the largest float, about 3.4028235e38, though well within a double.
  EXPECT_EQ(ParseFloat("3.5e38"), std::numeric_limits<float>::infinity());
  // "Infinity" is refused even though ToString writes it, so infinite values do not survive a
  // round trip through text.
  for (const char* bad : {"", ".", "1,5", "abc", "1e", "1e+", "nan", "inf", "Infinity", "1.2.3",
                          "--1", "+-1", "1 2", "0x1p3", "e5"}) {
    EXPECT_FALSE(ParseDouble(bad).has_value()) << "accepted: \"" << bad << "\"";
    EXPECT_FALSE(ParseFloat(bad).has_value()) << "accepted: \"" << bad << "\"";
  }
}

TEST(Number, ShortestFormReadsBack) {
  // 5e-324 is the smallest double above zero. 0.3 - 0.1 is 0.19999999999999998, so a text
  // shortened to 0.2 would read back as a different number.
  const double values[] = {0.1, 1.0 / 3, 2.0 / 3e10, 123456.789e200, 5e-324, 0.3 - 0.1};
  for (double v : values) {
    EXPECT_EQ(ParseDouble(ToString(v)), v) << ToString(v);
  }
  // 16777217 is 2^24 + 1, which a float cannot hold; it is already 16777216 before formatting.
  const float floats[] = {0.1f, 1.0f / 3, 16777217.0f, 1e-45f};
  for (float v : floats) {
    EXPECT_EQ(ParseFloat(ToString(v)), v) << ToString(v);
  }
}

// Without a format the general form is written by its own short route; "R"
// takes the general one. Seeded random bit patterns (every exponent, both
// signs, subnormals) and battle-sized coordinates must read the same.
TEST(Number, UnformattedTextMatchesTheRoundTripFormat) {
  // The fixed seed repeats the same bit patterns on each run, so a failure can be reproduced.
  std::mt19937_64 rng(20240601);
  std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
  for (int i = 0; i < 20000; ++i) {
    const auto bits = rng();
    const double d = std::bit_cast<double>(bits);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const float c = coord(rng);
    // Random bits can also form NaN or infinity, which are left out here.
    if (std::isfinite(d)) EXPECT_EQ(ToString(d), ToString(d, "R")) << d;
    if (std::isfinite(f)) EXPECT_EQ(ToString(f), ToString(f, "R")) << f;
    EXPECT_EQ(ToString(c), ToString(c, "R")) << c;
  }
  // 1e-4f and 9.9999e-5f lie on either side of the switch to scientific form at the small end,
  // 1e9f on the switch at the large end; 999999999 rounds to 1e9 as a float.
  for (float f : {0.0f, -0.0f, 1e-4f, 9.9999e-5f, 1e9f, 999999999.0f, 1e-45f, 3.4028235e38f}) {
    EXPECT_EQ(ToString(f), ToString(f, "R")) << f;
  }
}

}  // namespace
}  // namespace engine::text
