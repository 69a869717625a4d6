#pragma once
// The battle's damage statistics. Their store comes with the statistics
// step; the countdown already empties and switches them per mode.

namespace game {

class ThongKeDame {
 public:
  // Whether the statistics of the current battle are gathered.
  static inline bool Set = false;
  // Empties the statistics of the last battle.
  static void ResetThongKe() { Set = false; }
  // Decides Set for the current mode; until the statistics store exists no
  // mode gathers any.
  static void SetEnableThongKe() { Set = false; }
};

}  // namespace game
