#include "game/net/GamIns.h"

#include <cmath>

#include "game/net/Quotes.h"

namespace game {

std::string GamIns::CatDauNgoacKep(std::string_view s) {
  return QuotedPiece(s);
}

std::string GamIns::CatDauNgoacKep(std::string_view s, bool replacedauphay) {
  std::string piece = QuotedPiece(s);
  return replacedauphay ? CommasToPoints(piece) : piece;
}

std::string GamIns::ReplaceDauPhay(std::string_view s) {
  return CommasToPoints(s);
}

float GamIns::GetFPS(double unscaledDeltaTime) {
  if (!(unscaledDeltaTime > 0)) return 0;
  // A frame time held as a float is not exact (1/30 s reads 29.99999...);
  // a thousandth of a frame of slack keeps whole rates whole.
  const double fps = std::floor(1.0 / unscaledDeltaTime + 1e-3);
  constexpr double kMax = 1e6;
  return static_cast<float>(fps < kMax ? fps : kMax);
}

float GamIns::getSecondsLoad(double unscaledDeltaTime) {
  const float fps = GetFPS(unscaledDeltaTime);
  if (fps >= 40) return 0.01f;
  if (fps >= 30) return 0.02f;
  if (fps >= 20) return 0.03f;
  return 0.05f;
}

}  // namespace game
