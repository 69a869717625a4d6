#pragma once
// Shared battle values.

namespace game {

// The two sides of a battle: the player's blue side and the red side.
enum class Team { TeamXanh = 0, TeamDo = 1, Null = 2 };

// The result of a fight for the player's side.
enum class KetQuaTranDau { Thua = 0, Thang = 1 };

}  // namespace game
