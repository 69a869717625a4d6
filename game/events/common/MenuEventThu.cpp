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
  if (SceneObject* gift = SceneObject::FindActive("btnQuaOnline")) {
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
}

template <class Screen>
std::function<void(MenuEventThu&, const RequestJson&)> MenuEventThu::Opened(std::string menu, SceneObject* parent,
                                                                            int index) {
  return [menu = std::move(menu), parent = engine::Ref<SceneObject>(parent), index](MenuEventThu& host,
                                                                                   const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SceneObject* o = host.GetCreateMenu(menu, parent.Get(), true, index);
    auto* screen = o != nullptr ? o->GetComponent<Screen>() : nullptr;
    if (screen == nullptr) {
      debug::LogWarning("MenuEventThu: no sub-screen " + menu);
      return;
    }
    screen->ParseData(answer);
    o->SetActive(true);
  };
}

namespace {

// The sibling index after the layer's child "btnVeNha" (1 without one).
int AfterHomeButton(SceneObject* layer) {
  SceneObject* home = layer != nullptr ? layer->FindChild("btnVeNha") : nullptr;
  return home != nullptr ? home->GetSiblingIndex() + 1 : 1;
}

}  // namespace

void MenuEventThu::OpenGiaoDienNgocTrai() {
  AudioManager::SoundClick();
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienNgocTrai",
            Opened<MenuNgocTrai>("GiaoDienNgocTrai", giaodiennut1.Get(), AfterHomeButton(giaodiennut1.Get())));
}

void MenuEventThu::GetGiaoDienPhongAn() {
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienPhongAn",
            Opened<MenuPhongAn>("GiaoDienPhongAn", giaodiennut1.Get(), AfterHomeButton(giaodiennut1.Get())));
}

void MenuEventThu::OpenGiaoDienChucPhuc() {
  CrGame* shell = shell::Game();
  net::Send("MenuEventThu", this, nameEvent, "GetGiaoDienChucPhuc",
            Opened<GiaoDienChucPhuc>("GiaoDienChucPhuc", shell != nullptr ? shell->trencung.Get() : nullptr,
                                     sceneObject()->GetSiblingIndex() + 1),
            net::Gate::Force);
}

}  // namespace game

namespace game {

void MenuEventThu::OpenGiaoDienSucXac() {
  net::Send(
      "MenuEventThu", this, nameEvent, "GetGiaoDienSucXac",
      [](MenuEventThu& host, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        CrGame* shell = shell::Game();
        SceneObject* o = host.GetCreateMenu("GiaoDienXucSac", shell != nullptr ? shell->trencung.Get() : nullptr,
                                            true, 1);
        if (o == nullptr) return;
        // The board's library registers its load.
        CrGame::Ops().Run("GiaoDienSucXac.ParseData", *o, answer);
      },
      net::Gate::Force);
}

void MenuEventThu::OpenGiaoDienRuong() {
  SceneObject* pressed = events::Pressed();
  const std::string name = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->name() : "";
  RequestJson data;
  data["nameruong"] = name;
  net::Send(
      "MenuEventThu", this, nameEvent, "GetDataRuong", data,
      [name](MenuEventThu& host, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        CrGame* shell = shell::Game();
        SceneObject* o = host.GetCreateMenu("GiaoDienRuongThanBi",
                                            shell != nullptr ? shell->trencung.Get() : nullptr, true, 1);
        auto* chest = o != nullptr ? o->GetComponent<GiaoDienRuongThanBi>() : nullptr;
        if (chest == nullptr) {
          debug::LogWarning("MenuEventThu: no sub-screen GiaoDienRuongThanBi");
          return;
        }
        chest->ParseData(answer, name);
      },
      net::Gate::Force);
}

}  // namespace game
