#include "game/events/y2024/MenuEventHalloween2024.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/events/common/EventLayout.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"

namespace game {

namespace {

// The first object named name under o (o's children first, then deeper), or null.
engine::SceneObject* FindBelow(engine::SceneObject* o, const std::string& name) {
  if (o == nullptr) return nullptr;
  if (engine::SceneObject* child = o->FindChild(name)) return child;
  for (int i = 0; i < o->ChildCount(); ++i)
    if (engine::SceneObject* found = FindBelow(o->Child(i), name)) return found;
  return nullptr;
}

}  // namespace

MenuEventHalloween2024::MenuEventHalloween2024() {
  muaitem.config.title = &MenuEventHalloween2024::txtTv;
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    SetItem(muaitem.nameitemmua, answer["soitem"].AsInt());
  };
  venha.config.menu = "MenuEventHalloween2024";
}

void MenuEventHalloween2024::Reflect(engine::Reflector<MenuEventHalloween2024>& r) {
  r.Base<EventManager>()
      .Method("VeNha", &MenuEventHalloween2024::VeNha)
      .Method("OpenMenuMuaXeng", &MenuEventHalloween2024::OpenMenuMuaXeng)
      .Method("XemGiaMuaQueThu", &MenuEventHalloween2024::XemGiaMuaQueThu)
      .Method("CongThemSoLuongMua", &MenuEventHalloween2024::CongThemSoLuongMua)
      .Method("onEndEdit", &MenuEventHalloween2024::onEndEdit)
      .Method("MuaQueThu", &MenuEventHalloween2024::MuaQueThu)
      .Method("ExitMenuQueThu", &MenuEventHalloween2024::ExitMenuQueThu)
      .Method("OpenMenuNhiemvu", &MenuEventHalloween2024::OpenMenuNhiemvu);
}

void MenuEventHalloween2024::ABSAwake() {
  inss = this;
  KhungBua = sceneObject()->FindChild("KhungBua");
}

std::string MenuEventHalloween2024::txtTv(std::string_view s) { return s == "BuaTrang" ? "Bùa Trắng" : ""; }

void MenuEventHalloween2024::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  // The HUD's online-gift button; the HUD may keep it inside one of its panels.
  engine::SceneObject* gift = shell != nullptr ? FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  if (gift != nullptr) {
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
  for (const auto& [name, count] : json["data"]["allItem"].Members()) SetItem(name, count.AsInt());
}

void MenuEventHalloween2024::SetItem(const std::string& name, int soluong) {
  engine::SceneObject* counter = KhungBua ? KhungBua->FindChild(name) : nullptr;
  if (counter == nullptr) return;
  std::string text = std::to_string(soluong);
  if (name == "BuaTrang")
    text = std::string(soluong <= 0 ? "<color=red>" : "<color=lime>") + text + "/1</color>";
  else if (name != "BuaXanh" && name != "BuaVang" && name != "BuaDo")
    return;
  events::SetText(events::ChildAt(counter, 0), text);
}

}  // namespace game
