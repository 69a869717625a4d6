#pragma once
// Recording and playback of battles: the part the profile screen relies on.
// The record and its playback come with the battle engine.

#include <functional>
#include <string>

#include "game/battle/dataHienPlayer.h"

namespace game {

class ReplayData {
 public:
  // What leaving a replay runs; set by the screen that starts the replay.
  static inline std::function<void()> quayve;
  // Playback speed (1, 2 or 3) and the battle clock of the record, seconds.
  static inline int speedReplay = 1;
  static inline float time = 0;

  // Plays the replay of battle idtrandau (downloaded from the host linkdata
  // when it is not loaded yet) with the name plates of data. Until the
  // battle engine can play records, it logs that and changes nothing.
  static void StartReplay(const std::string& idtrandau, const std::string& linkdata,
                          const dataHienPlayer& data);
};

}  // namespace game
