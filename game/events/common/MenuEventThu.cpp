/*
 * Opens shared event sub-screens on behalf of a host screen. Each opener sends a request whose
 * answer handler comes from Opened: it checks the status, creates the menu, passes the answer to a
 * hand that fills it, and then shows it. Into builds the hand for screens with a plain ParseData,
 * while the dice board and the chest supply their own. The parent and sibling index are settled
 * when the request is sent, not when the answer arrives.
 */
#include "game/events/common/MenuEventThu.h"

#include "engine/core/SceneObject.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GiaoDienChucPhuc.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/events/common/MenuPhongAn.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;

void MenuEventThu::Reflect(engine::Reflector<MenuEventThu>& r) {
  r.Base<EventManager>()
      .Field("giaodiennut1", &MenuEventThu::giaodiennut1)
      .Method("OpenGiaoDienNgocTrai", &MenuEventThu::OpenGiaoDienNgocTrai)
      .Method("GetGiaoDienPhongAn", &MenuEventThu::GetGiaoDienPhongAn)
      .Method("OpenGiaoDienChucPhuc", &MenuEventThu::OpenGiaoDienChucPhuc)
      .Method("OpenGiaoDienSucXac", &MenuEventThu::OpenGiaoDienSucXac)
      .Method("OpenGiaoDienRuong", &MenuEventThu::OpenGiaoDienRuong)
      .Method("VeNha", &MenuEventThu::VeNha);
}

void MenuEventThu::ParseData(const RequestJson&) {
  // When no active gift button is found, btnHopQua is left as it was. The true keeps the button's
  // world position under its new parent, and GoHome moves it back on leaving.
  if (SceneObject* gift = SceneObject::FindActive("btnQuaOnline")) {
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
}

std::function<void(MenuEventThu&, const RequestJson&)> MenuEventThu::Opened(std::string menu, SceneObject* parent,
                                                                            int index, Hand hand) {
  // The answer comes later, so the parent is held as a Ref rather than a raw pointer, and the name
  // and hand are moved in to outlive this call.
  return [menu = std::move(menu), parent = engine::Ref<SceneObject>(parent), index, hand = std::move(hand)](
             MenuEventThu& host, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SceneObject* o = host.GetCreateMenu(menu, parent.Get(), true, index);
    if (o == nullptr) return;
    // Filled before it is activated, so the player does not see the menu with its unfilled
    // contents.
    hand(*o, answer);
    o->SetActive(true);
  };
}

template <class Screen>
MenuEventThu::Hand MenuEventThu::Into(std::string menu) {
  // A menu without the Screen component is only logged here; Opened still activates it, unfilled.
  return [menu = std::move(menu)](SceneObject& o, const RequestJson& answer) {
    if (auto* screen = o.GetComponent<Screen>()) screen->ParseData(answer);
    else debug::LogWarning("MenuEventThu: no sub-screen " + menu);
  };
}

namespace {

// The sibling index after the layer's child "btnVeNha" (1 without one).
int AfterHomeButton(SceneObject* layer) {
  // With "btnVeNha" at index 3 the sub-menu goes in at 4, which draws it over the home button and
  // under the siblings that follow.
  SceneObject* home = layer != nullptr ? layer->FindChild("btnVeNha") : nullptr;
  return home != nullptr ? home->GetSiblingIndex() + 1 : 1;
}

}  // namespace

void MenuEventThu::OpenGiaoDienNgocTrai() {
  AudioManager::SoundClick();
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienNgocTrai",
            Opened("GiaoDienNgocTrai", giaodiennut1.Get(), AfterHomeButton(giaodiennut1.Get()),
                   Into<MenuNgocTrai>("GiaoDienNgocTrai")));
}

void MenuEventThu::GetGiaoDienPhongAn() {
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienPhongAn",
            Opened("GiaoDienPhongAn", giaodiennut1.Get(), AfterHomeButton(giaodiennut1.Get()),
                   Into<MenuPhongAn>("GiaoDienPhongAn")));
}

void MenuEventThu::OpenGiaoDienChucPhuc() {
  CrGame* shell = shell::Game();
  // This sub-menu goes under the shell's trencung rather than giaodiennut1. Its index is taken
  // from this screen's own place, so it lands just above this screen as long as both share that
  // parent.
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienChucPhuc",
            Opened("GiaoDienChucPhuc", shell != nullptr ? shell->trencung.Get() : nullptr,
                   sceneObject()->GetSiblingIndex() + 1, Into<GiaoDienChucPhuc>("GiaoDienChucPhuc")),
            net::Gate::Force);
}

}  // namespace game

namespace game {

void MenuEventThu::OpenGiaoDienSucXac() {
  CrGame* shell = shell::Game();
  // The board's library registers its load.
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienSucXac",
            Opened("GiaoDienXucSac", shell != nullptr ? shell->trencung.Get() : nullptr, 1,
                   [](SceneObject& o, const RequestJson& answer) {
                     CrGame::Ops().Run("GiaoDienSucXac.ParseData", o, answer);
                   }),
            net::Gate::Force);
}

void MenuEventThu::OpenGiaoDienRuong() {
  SceneObject* pressed = events::Pressed();
  // Read at the click, because the selection may have changed by the time the answer arrives. The
  // same copy goes into the request and later to the chest's ParseData. With nothing pressed it is
  // empty, and the request is still sent.
  const std::string name = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->name() : "";
  RequestJson data;
  data["nameruong"] = name;
  CrGame* shell = shell::Game();
  net::Send("MenuEventThu", this, nameEvent, "GetDataRuong", data,
            Opened("GiaoDienRuongThanBi", shell != nullptr ? shell->trencung.Get() : nullptr, 1,
                   [name](SceneObject& o, const RequestJson& answer) {
                     if (auto* chest = o.GetComponent<GiaoDienRuongThanBi>()) chest->ParseData(answer, name);
                     else debug::LogWarning("MenuEventThu: no sub-screen GiaoDienRuongThanBi");
                   }),
            net::Gate::Force);
}

}  // namespace game
