#include "game/battle/ReplayData.h"

#include "game/net/debug.h"

namespace game {

void ReplayData::StartReplay(const std::string& idtrandau, const std::string&,
                             const dataHienPlayer&) {
  debug::Log("ReplayData: battle playback is not available yet; replay " + idtrandau +
             " not started");
}

}  // namespace game
