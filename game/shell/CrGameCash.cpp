/*
 * Writes amounts in short form and checks whether a text is a well-formed amount. The check
 * accepts short forms with a K, M, B or T suffix as well as whole numbers, plain or grouped in
 * threes, up to the largest signed 64-bit value.
 */
#include "engine/text/Number.h"
#include "game/shell/CrGame.h"
#include "game/shell/Money.h"

namespace game {

std::string CrGame::FormatCash(double n) {
  // Stays null when no band matches; NaN fails every comparison below and so ends there too.
  const char* letter = nullptr;
  double divisor = 1;
  if (n >= 1e3 && n < 1e6) {
    divisor = 1e3;
    letter = "K";
  } else if (n >= 1e6 && n < 1e9) {
    divisor = 1e6;
    letter = "M";
  } else if (n >= 1e9 && n < 1e12) {
    divisor = 1e9;
    letter = "B";
  } else if (n >= 1e12) {
    divisor = 1e12;
    letter = "T";
  }
  // Below 1000, negative, or not a number: the general form, up to 15
  // significant digits.
  if (letter == nullptr) return engine::text::ToString(n, "G15");
  return engine::text::ToString(n / divisor, "0.##") + letter;
}

bool IsMoneyText(std::string_view s) {
  constexpr long double kMax = 9223372036854775807.0L;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Requiring a leading digit rules out signs, a leading separator and a lone suffix letter.
  if (s.empty() || s.size() > 32 || !digit(s.front())) return false;
  long double scale = 1;
  switch (s.back()) {
    case 'K': scale = 1e3L; break;
    case 'M': scale = 1e6L; break;
    case 'B': scale = 1e9L; break;
    case 'T': scale = 1e12L; break;
    default: break;
  }
  if (scale > 1) {
    // A short form: digits, then at most two decimals after ".".
    const std::string_view n = s.substr(0, s.size() - 1);
    const std::size_t dot = n.find('.');
    const std::string_view whole = n.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? "" : n.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && (frac.empty() || frac.size() > 2))) return false;
    long double v = 0;
    for (char c : whole) {
      if (!digit(c)) return false;
      v = v * 10 + (c - '0');
    }
    long double f = 0, unit = 1;
    for (char c : frac) {
      if (!digit(c)) return false;
      unit /= 10;
      f += unit * (c - '0');
    }
    // "1.25K" gives v = 1 and f = 0.25, so 1250. The limit applies after scaling: "9223372T"
    // passes, "9223373T" does not.
    return (v + f) * scale <= kMax;
  }
  // A whole number, maybe grouped in threes by one kind of separator.
  const std::size_t sep = s.find_first_of(".,");
  // Floating point, so that up to 32 digits cannot wrap around before the limit is compared.
  long double v = 0;
  std::size_t group = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (digit(c)) {
      v = v * 10 + (c - '0');
      ++group;
      // Once a separator exists, the first group may hold one to three digits: "1234.567" fails at
      // the 4.
      if (sep != std::string_view::npos && i < sep && group > 3) return false;
      continue;
    }
    // Every separator must equal the first one, and each group between two separators needs
    // exactly three digits.
    if (sep == std::string_view::npos || c != s[sep] || (i > sep && group != 3)) return false;
    group = 0;
  }
  // The last group has no separator after it, so it is checked here: "1.234.567" passes, "1.23"
  // fails.
  return (sep == std::string_view::npos || group == 3) && v <= kMax;
}

}  // namespace game
