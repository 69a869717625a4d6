#include "engine/text/Number.h"
#include "game/shell/CrGame.h"

namespace game {

std::string CrGame::FormatCash(double n) {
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

}  // namespace game
