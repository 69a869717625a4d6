#pragma once
// Small pieces shared by the mailbox and the master menu: the request
// envelope, the 2 s quick notice, the wait overlay and the pressed control.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/net/RequestJson.h"
#include "game/shell/CrGame.h"

namespace game::menureq {

// {"class": cls, "method": method}; callers add "data" when they have any.
inline RequestJson Request(std::string_view cls, std::string_view method) {
  RequestJson j;
  j["class"] = cls;
  j["method"] = method;
  return j;
}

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
