/*
 * Keeps one settings store per runtime and hands out its preferences, or null without a current
 * runtime or a store in it.
 */
#include "game/shell/SettingsStore.h"

#include <memory>

#include "engine/core/Runtime.h"

namespace game {

SettingsStore& SettingsStore::Install(engine::Runtime& runtime, engine::Prefs prefs) {
  // The old store goes first, so Find cannot return it after a second Install.
  if (SettingsStore* old = runtime.Find<SettingsStore>()) runtime.RemoveSubsystem(old);
  return runtime.Emplace<SettingsStore>(std::move(prefs));
}

engine::Prefs* SettingsStore::Current() {
  engine::Runtime* rt = engine::Runtime::Current();
  SettingsStore* s = rt ? rt->Find<SettingsStore>() : nullptr;
  return s ? &s->prefs() : nullptr;
}

}  // namespace game
