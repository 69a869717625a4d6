#pragma once
// SettingsStore: the player's settings store (engine::Prefs) held by the
// running Runtime, so every feature of the game reaches the same store and
// each test gets its own.
//
//   auto prefs = engine::Prefs::Open(dataDir);             // app start-up
//   if (prefs) game::SettingsStore::Install(runtime, std::move(prefs).value());
//   if (engine::Prefs* p = game::SettingsStore::Current()) p->SetString("nhac", "false");
//
// Game thread only, like Prefs itself.

#include "engine/core/Subsystem.h"
#include "engine/prefs/Prefs.h"

namespace engine {
class Runtime;
}

namespace game {

class SettingsStore final : public engine::Subsystem {
 public:
  explicit SettingsStore(engine::Prefs prefs) : prefs_(std::move(prefs)) {}

  // Installs `prefs` on `runtime`, replacing a store installed before.
  static SettingsStore& Install(engine::Runtime& runtime, engine::Prefs prefs);
  // The store of the running Runtime; null when none is installed.
  static engine::Prefs* Current();

  engine::Prefs& prefs() { return prefs_; }

 private:
  engine::Prefs prefs_;
};

}  // namespace game
