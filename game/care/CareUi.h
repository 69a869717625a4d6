#pragma once
// Small helpers of the dragon-care screens: child look-ups that tolerate a
// template lacking a child, the pressed control, quick notices and closing
// the confirm dialog.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

namespace game::careui {

inline constexpr float kNoticeSeconds = 2;

inline engine::SceneObject* ChildAt(engine::SceneObject* o, int i) {
  return o && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr;
}

inline engine::Text* TextOn(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

// A slot or cell without a child that stays (children being destroyed at
// the end of this frame do not count).
inline bool IsEmpty(engine::SceneObject* o) {
  for (int i = 0; o && i < o->ChildCount(); ++i) {
    if (!o->Child(i)->isDestroying()) return false;
  }
  return true;
}

// The first child of content that is empty and stays, or null.
inline engine::SceneObject* FirstEmpty(engine::SceneObject* content) {
  for (int i = 0; content && i < content->ChildCount(); ++i) {
    engine::SceneObject* c = content->Child(i);
    if (!c->isDestroying() && IsEmpty(c)) return c;
  }
  return nullptr;
}

// The control of the press being handled (the event system's selection).
inline engine::SceneObject* Pressed() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

inline void Notice(std::string_view text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, kNoticeSeconds, true);
}

inline void HideWaitOverlay() {
  CrGame* g = CrGame::ins.Get();
  if (g && g->panelLoadDao) g->panelLoadDao->SetActive(false);
}

// Stars as the dragon pictures take them: the text read as a byte.
inline short SaoByte(const std::string& sao) {
  return static_cast<short>(static_cast<std::uint8_t>(engine::text::ParseInt(sao).value_or(0)));
}

// Hides the confirm dialog when the menu cache holds it.
inline void HideConfirm() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->CloseMenu("MenuXacNhan");
}

}  // namespace game::careui
