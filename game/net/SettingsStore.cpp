/*
 * Keeps one settings store on the runtime: Install removes whatever Find still returns before it
 * adds the new store, and Current looks the store up anew at each call.
 */
#include "game/net/SettingsStore.h"

#include <memory>
#include <utility>

#include "engine/core/Runtime.h"

namespace game {

engine::Prefs* SettingsStore::Current() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  SettingsStore* s = rt->Find<SettingsStore>();
  return s ? &s->prefs_ : nullptr;
}

SettingsStore& SettingsStore::Install(engine::Runtime& runtime, engine::Prefs prefs) {
  while (SettingsStore* old = runtime.Find<SettingsStore>()) runtime.RemoveSubsystem(old);
  auto store = std::make_unique<SettingsStore>(std::move(prefs));
  // Taken before the move, since store can't be used afterwards; the object itself keeps its
  // address on the heap.
  SettingsStore& out = *store;
  runtime.AddSubsystem(std::move(store));
  return out;
}

}  // namespace game
