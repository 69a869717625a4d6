#include <cmath>

#include "engine/text/Number.h"
#include "game/net/GamIns.h"

namespace game {

std::string GamIns::FormatCash(double n) {
  // The runtime's plain text of a double: up to 15 significant digits.
  if (n < 1000) return engine::text::ToString(n, "G15");
  double divisor = 0;
  const char* letter = "";
  if (n < 1e6) {
    divisor = 1e3;
    letter = "K";
  } else if (n < 1e9) {
    divisor = 1e6;
    letter = "M";
  } else if (n < 1e12) {
    divisor = 1e9;
    letter = "B";
  } else if (n >= 1e12) {
    divisor = 1e12;
    letter = "T";
  } else {
    return {};  // not a number
  }
  const double v = n / divisor;
  const bool whole = std::isfinite(v) && v == std::floor(v);
  return engine::text::ToString(v, whole ? "G15" : "F2") + letter;
}

}  // namespace game
