#pragma once
// Small helpers shared by the mailbox and the master menu: the 2 s quick
// notice, the wait overlay and the pressed control.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/net/RequestJson.h"
#include "game/shell/CrGame.h"

namespace game::menureq {

inline constexpr float kNoticeSeconds = 2;

inline void Notice(std::string_view text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, kNoticeSeconds, true);
}

inline void HideWaitOverlay() {
  CrGame* g = CrGame::ins.Get();
  if (g && g->panelLoadDao) g->panelLoadDao->SetActive(false);
}

// The control of the press being handled (the event system's selection).
inline engine::SceneObject* Pressed() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

}  // namespace game::menureq
