#pragma once
// The channel manager of the game scene. This header holds its static text
// helper; the component itself (request road, push channel, handlers) is
// added here as it is built.

#include <string>
#include <string_view>

#include "game/net/Quotes.h"

namespace game {

class NetworkManager {
 public:
  // The text between the first two double quotes (or after a lone one);
  // text without a double quote comes back unchanged.
  static std::string CatDauNgoacKep(std::string_view s) { return QuotedPiece(s); }
};

}  // namespace game
