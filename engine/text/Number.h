#pragma once
// Numbers written and read the way the game's original runtime does it with
// the invariant culture: "." as the decimal separator and "," for groups,
// whatever the C/C++ locale of the process.
//
// Formats (as in .NET Core 3.0 and later):
//   "" / "G" / "R"  shortest text that reads back to the same value; scientific
//                   form ("1E+20", "1E-05") when the exponent is 17 or more
//                   (9 or more for float) or below -4. Negative zero gives "-0".
//   "Gn"            n significant digits, same switch to scientific form at n.
//   "Fn" / "Nn"     n decimals (default 2), "N" with "," groups. Doubles are
//                   rounded from their exact binary value, ties to even:
//                   1.005 is really 1.00499999999999989..., so F2 gives "1.00";
//                   0.125 is exact, so F2 gives "0.12".
//   "En"            d.ddddddE+ddd with n decimals (default 6).
//   "Dn"            integers only: at least n digits, "-" before the zeros.
//   custom          "0" digit or zero, "#" digit if significant, "." decimal
//                   point, "," groups of three (or, right before the point, a
//                   division by 1000), "%" times 100, '...' "..." \c literals,
//                   anything else copied. Only the first ";" section is used.
//                   Doubles first keep 15 significant digits (float: 7), then
//                   round half away from zero: 1.005 with "0.00" gives "1.01".
// Precisions above 99 are taken as 99. A standard letter that does not apply
// (unknown letter, "D" on a fraction) gives the general form.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::text {

std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string FormatSigned(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string ToString(T value, std::string_view format = {}) {
  if constexpr (std::is_signed_v<T>) {
    return FormatSigned(value, format);
  } else {
    return FormatUnsigned(value, format);
  }
}

// Math.Round(value, decimals) with ties to even (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), computed like the runtime: scale by 10^decimals, round, scale
// back; values of 1e16 and more are returned as they are. decimals is clamped
// to 0..15.
double RoundHalfEven(double value, int decimals = 0);

// Invariant parsing: optional surrounding whitespace, optional "+" or "-".
// Integers: decimal digits only, failure on overflow. Floating point: digits
// with an optional "." and exponent ("1.5", ".5", "5.", "1e-3"); values too
// large give infinity and values too small give zero, like the runtime. No
// group separators, no "NaN"/"Infinity" words. Failure is an empty optional.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine::text
