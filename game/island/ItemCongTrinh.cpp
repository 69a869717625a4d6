#include "game/island/ItemCongTrinh.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

bool Near(const SceneObject& a, const SceneObject& b) {
  const engine::Vec3 p = a.position();
  const engine::Vec3 q = b.position();
  return std::abs(p.x - q.x) <= ItemCongTrinh::kReach && std::abs(p.y - q.y) <= ItemCongTrinh::kReach;
}

SceneObject* BagBody() {
  SceneObject* bag = Inventory::ins ? Inventory::ins->menuTuiDo.Get() : nullptr;
  return bag && bag->ChildCount() > 1 ? bag->Child(1) : nullptr;
}

}  // namespace

void ItemCongTrinh::Reflect(engine::Reflector<ItemCongTrinh>& r) {
  r.Field("nameitem", &ItemCongTrinh::nameitem).Method("Drag", &ItemCongTrinh::Drag).Method("Huy", &ItemCongTrinh::Huy);
}

void ItemCongTrinh::Awake() {
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera")) {
    inventory = cam->GetComponent<Inventory>();
    crgame = cam->GetComponent<CrGame>();
    net = cam->GetComponent<NetworkManager>();
    friend_ = cam->GetComponent("Friend");
  }
  if (sceneObject()->ChildCount() > 0) txtsoluong = sceneObject()->Child(0)->GetComponent<engine::Text>();
}

void ItemCongTrinh::OnEnable() {
  parnett = sceneObject()->parent();
  if (!ThamBan::DangQuaNha() || !AllMenu::ins) return;
  ThamBan& visit = ThamBan::hooks();
  SceneObject* gift = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
  SceneObject* icon = island::ChildAt(gift, {0, 0, 0, 0});
  auto* mine = sceneObject()->GetComponent<engine::Image>();
  if (icon && mine) {
    if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = mine->sprite;
  }
  const int count = txtsoluong ? engine::text::ParseInt(txtsoluong->text).value_or(0) : 0;
  if (visit.SetMaxSoluong) visit.SetMaxSoluong(count);
  if (visit.XemTangQua) visit.XemTangQua("item*" + nameitem, "");
}

void ItemCongTrinh::Drag(bool d) {
  if (d) {
    if (ThamBan::DangQuaNha()) return;
    drag = true;
    if (SceneObject* menus = SceneObject::FindActive("Canvasmenu")) sceneObject()->SetParent(menus);
    if (SceneObject* body = BagBody()) body->SetActive(false);
    if (Inventory::ins && Inventory::ins->HuyThaoTac) Inventory::ins->HuyThaoTac->SetActive(true);
    if (txtsoluong) txtsoluong->SetEnabled(false);
    return;
  }
  // A release without a drag under way (one refused while visiting) drops nothing.
  if (!drag) return;
  drag = false;
  SceneObject* zone = Inventory::ins ? Inventory::ins->HuyThaoTac.Get() : nullptr;
  if (zone && Near(*sceneObject(), *zone)) {
    Huy();
    return;
  }
  DropOnPlot();
  Huy();
}

void ItemCongTrinh::DropOnPlot() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* all = game ? game->AllDao.Get() : nullptr;
  SceneObject* dao = all ? all->FindChild("BGDao" + std::to_string(game->DangODao)) : nullptr;
  SceneObject* plots = dao ? dao->FindChild("ObjectCongtrinh") : nullptr;
  if (!plots) return;
  for (int i = 0; i < 4 && i < plots->ChildCount(); ++i) {
    SceneObject* plot = plots->Child(i);
    if (!Near(*sceneObject(), *plot)) continue;
    auto* ct = plot->GetComponent<CongTrinh>();
    if (ct && ct->nameCongtrinh == CongTrinh::kDatTrong) {
      island::EmitText("TrongCongTrinh", nameitem + "+" + std::to_string(i));
      return;
    }
  }
}

void ItemCongTrinh::Huy() {
  if (SceneObject* body = BagBody()) body->SetActive(true);
  if (Inventory::ins && Inventory::ins->HuyThaoTac) Inventory::ins->HuyThaoTac->SetActive(false);
  if (txtsoluong) txtsoluong->SetEnabled(true);
  if (SceneObject* slot = parnett.Get()) {
    sceneObject()->SetPosition(slot->position());
    sceneObject()->SetParent(slot);
  }
}

void ItemCongTrinh::Update() {
  if (!drag) return;
  engine::InputSystem* input = engine::InputSystem::current();
  engine::Camera* cam = engine::Camera::main();
  if (!input || !cam) return;
  const engine::Vec2 screen = input->mousePosition();
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  mousePosition = {world.x, world.y};
  const float z = sceneObject()->position().z;
  sceneObject()->SetPosition({world.x - kOffsetX, world.y, z});
}

}  // namespace game
