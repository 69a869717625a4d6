#pragma once
// Small steps the battle-mode screens share: the quick notice, the control
// the event system has selected (the pressed one, as the design sets it
// before a handler runs) and a look-up by name below an object.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/CrGame.h"

namespace game::modes {

// The quick notice for seconds (2 by default); nothing without a shell.
inline void ThongBaoNhanh(const std::string& text, float seconds = 2) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, seconds, true);
}

// The control the event system has selected, or null.
inline engine::SceneObject* DangChon() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events != nullptr ? events->currentSelectedGameObject() : nullptr;
}

// The first object named name below root, depth first; null when none is.
inline engine::SceneObject* TimBenDuoi(const engine::SceneObject* root, std::string_view name) {
  for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
    engine::SceneObject* c = root->Child(i);
    if (c->name() == name) return c;
    if (engine::SceneObject* deeper = TimBenDuoi(c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace game::modes
