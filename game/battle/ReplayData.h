#pragma once
// Recording and playback of battles: the part the profile screen relies on.
// StartReplay and the record itself come with the battle engine.

#include <functional>

namespace game {

class ReplayData {
 public:
  // What leaving a replay runs; set by the screen that starts the replay.
  static inline std::function<void()> quayve;
};

}  // namespace game
