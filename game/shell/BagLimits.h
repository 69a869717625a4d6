#pragma once
// Bounds of the bag's grids against counts from the server.

#include <string_view>

namespace game {

// The most slots one bag grid holds.
inline constexpr int kMaxBagSlots = 100000;

// Whether `more` slots fit into a grid of `slots`; logs the refusal
// (`grid` names it: "dragon" or "item").
bool BagSlotsFit(std::string_view grid, int slots, long long more);

}  // namespace game
