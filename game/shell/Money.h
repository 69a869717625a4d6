#pragma once
// Currency texts from the server, checked before they reach the top bar.

#include <string_view>

namespace game {

// Whether a currency text may stand on the top bar: a whole number
// ("7800"), one grouped by "." or "," in threes ("12.500"), or a short form
// with at most two decimals and K, M, B or T ("12.5K"); never signed, and
// within the 64-bit counter's range.
bool IsMoneyText(std::string_view s);

}  // namespace game
