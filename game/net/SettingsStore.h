#pragma once
// SettingsStore: the player's settings store (engine::Prefs) for the game,
// held by the running Runtime so that every component reaches the same store
// and a test's harness gets its own.
//
//   game::SettingsStore::Install(runtime, std::move(prefs));   // app start-up
//   if (engine::Prefs* p = game::SettingsStore::Current()) p->GetInt("maychu");
//
// Game thread only.

#include <utility>

#include "engine/core/Subsystem.h"
#include "engine/prefs/Prefs.h"

namespace engine {
class Runtime;
}

namespace game {

class SettingsStore final : public engine::Subsystem {
 public:
  explicit SettingsStore(engine::Prefs prefs) : prefs_(std::move(prefs)) {}

  // The store of the running runtime; null when none is installed.
  static engine::Prefs* Current();
  // Installs `prefs` on `runtime`, replacing a store installed before.
  static SettingsStore& Install(engine::Runtime& runtime, engine::Prefs prefs);

  engine::Prefs& prefs() { return prefs_; }

 private:
  engine::Prefs prefs_;
};

}  // namespace game
