/*
 * Passes one registry through the game libraries in turn, and in debug builds then asks three
 * operation tables what is still unfilled. The libraries fill those tables as they register, so
 * the check has to follow the last Register call.
 */
#include "game/Register.h"

#include <cassert>

#include "engine/core/Log.h"

#include "game/battle/Register.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/events/autumn_birthday/Register.h"
#include "game/events/common/Register.h"
#include "game/events/y2023/Register.h"
#include "game/events/earlier/Register.h"
#include "game/events/garden_forest/Register.h"
#include "game/events/y2024/Register.h"
#include "game/island/Register.h"
#include "game/login/Register.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/net/Register.h"
#include "game/shell/CrGame.h"
#include "game/shell/Register.h"
#include "game/signin/Register.h"
#include "game/social/Register.h"

namespace game {

void Register(engine::Registry& registry) {
  net::Register(registry);
  shell::Register(registry);
  signin::Register(registry);
  island::Register(registry);
  battle::Register(registry);
  modes::Register(registry);
  care::Register(registry);
  social::Register(registry);
  login::Register(registry);
  events::common::Register(registry);
  events::y2024::Register(registry);
  events::autumn_birthday::Register(registry);
  events::y2023::Register(registry);
  events::earlier::Register(registry);
  events::garden_forest::Register(registry);
#ifndef NDEBUG
  // A build with NDEBUG skips this check, so a missing operation is not reported at startup there.
  const std::vector<std::string> missing = UnregisteredOperations();
  for (const std::string& line : missing) engine::log::Error(line);
  // Asserted after the loop, so that the log names every missing operation and not just the first.
  assert(missing.empty() && "a declared operation is not registered");
#endif
}

// Lines come out in table order, and an empty result means nothing is missing. The casts give the
// three tables one pointer type, which the braced list needs.
std::vector<std::string> UnregisteredOperations() {
  std::vector<std::string> out;
  for (const Operations* table : {static_cast<const Operations*>(&CrGame::Ops()),
                                  static_cast<const Operations*>(&NetworkManager::Ops()),
                                  static_cast<const Operations*>(&VienChinh::Ops())}) {
    for (std::string& line : table->Unregistered()) out.push_back(std::move(line));
  }
  return out;
}

}  // namespace game
