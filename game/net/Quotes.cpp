/*
 * Each helper builds a new string from its view and leaves the input unchanged.
 */
#include "game/net/Quotes.h"

#include <algorithm>

namespace game {

std::string QuotedPiece(std::string_view s) {
  const std::size_t open = s.find('"');
  if (open == std::string_view::npos) return std::string(s);
  const std::size_t close = s.find('"', open + 1);
  // A lone quote takes the rest: for ab"cd, open is 2 and end is 5, so substr(3, 2) gives cd.
  const std::size_t end = close == std::string_view::npos ? s.size() : close;
  return std::string(s.substr(open + 1, end - open - 1));
}

std::string CommasToPoints(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}

std::string LineBreaks(std::string_view s) {
  std::string out(s);
  for (std::size_t at = out.find("\\n"); at != std::string::npos; at = out.find("\\n", at + 1)) {
    out.replace(at, 2, "\n");
  }
  return out;
}

}  // namespace game
