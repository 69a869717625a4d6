#pragma once
// Small helpers of the dragon-care screens: child look-ups that tolerate a
// template lacking a child, the pressed control, quick notices, the confirm
// dialog and the request road of one server class.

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

// {"class": cls, "method": method, "data": data} on the request road, not
// forced; "data" is left out when it holds nothing.
inline void SendRequest(std::string_view cls, std::string_view method, RequestJson data,
                        std::function<void(const RequestJson&)> done) {
  NetworkManager* road = NetworkManager::ins.Get();
  if (!road) {
    debug::LogWarning(std::string(cls) + "." + std::string(method) + ": no request road");
    return;
  }
  RequestJson j;
  j["class"] = cls;
  j["method"] = method;
  if (data.Count() > 0) j["data"] = data;
  road->SendServer(j.ToString(), std::move(done), false);
}

// Opens the confirm dialog "MenuXacNhan" under the top layer (the object
// tagged "trencung") at sibling index 1 with `question`; its OK runs `ok`
// (earlier run-time listeners removed). Without a dialog the failure is
// logged and `ok` never runs.
inline void Confirm(std::string_view question, std::function<void()> ok) {
  AllMenu* menus = AllMenu::ins.Get();
  engine::SceneObject* layer = engine::SceneObject::FindWithTag("trencung");
  engine::SceneObject* dialog = menus ? menus->GetCreateMenu("MenuXacNhan", layer, true, 1) : nullptr;
  auto* confirm = dialog ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  if (!confirm || !confirm->btnChon) {
    debug::LogWarning("care: no confirm dialog \"MenuXacNhan\"");
    return;
  }
  if (confirm->txtThongBao) confirm->txtThongBao->text = std::string(question);
  confirm->btnChon->onClick.RemoveAllListeners();
  confirm->btnChon->onClick.AddListener(std::move(ok));
}

// Hides the confirm dialog when the menu cache holds it.
inline void HideConfirm() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->CloseMenu("MenuXacNhan");
}

}  // namespace game::careui
