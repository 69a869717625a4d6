#pragma once
// The controller of the game scene. This header holds its static helpers;
// the component itself grows here as the shell is built.

#include <string>

namespace game {

class CrGame {
 public:
  // A duration as "mm:ss", or "hh:mm:ss" from one hour on; each part has at
  // least two digits (3909 -> "01:05:09", 45.7 -> "00:45", 360000 ->
  // "100:00:00"). The seconds are rounded down.
  static std::string ParseTime(float secc);
};

}  // namespace game
