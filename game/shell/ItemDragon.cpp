/*
 * Turns presses and drags on a dragon entry into a gift, a swap or a release onto the island.
 * Enabling the component runs the press step, and while the drag flag is set Update moves the
 * picture to the pointer. When the drag ends, the drop point is tested against the cancel zone
 * first, then against the swap panel if it is open, and otherwise goes to the DropDragon hook. The
 * picture then returns to its slot. A swap goes through the bag's DoiRong after a confirmation.
 */
#include "game/shell/ItemDragon.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

namespace {

// A small margin so that a drop exactly at the reach counts as near.
constexpr float kMargin = 1e-4f;

// The swap panel is found by position as the third child of the bag window, so the order of the
// window's children matters.
SceneObject* SwapPanel() {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* window = bag != nullptr ? bag->menuTuiDo.Get() : nullptr;
  return window != nullptr && window->ChildCount() > 2 ? window->Child(2) : nullptr;
}

SceneObject* CancelZone() {
  return Inventory::ins ? Inventory::ins->HuyThaoTac.Get() : nullptr;
}

}  // namespace

void ItemDragon::Reflect(engine::Reflector<ItemDragon>& r) {
  r.Field("item", &ItemDragon::item)
      .Field("drag", &ItemDragon::drag)
      .Field("transformitem", &ItemDragon::transformitem)
      .Field("nameObjectDragon", &ItemDragon::nameObjectDragon)
      .Field("txtSao", &ItemDragon::txtSao)
      .Method("Nhan", &ItemDragon::Nhan)
      .Method("Drag", &ItemDragon::Drag)
      .Method("XemCs", &ItemDragon::XemCs);
}

// Depth is ignored and the reach is a square, not a circle: a drop 0.5 off on both axes still
// counts as near.
bool ItemDragon::Gan(engine::Vec3 a, engine::Vec3 b) {
  return std::fabs(a.x - b.x) <= kReach + kMargin && std::fabs(a.y - b.y) <= kReach + kMargin;
}

void ItemDragon::Nhan(bool b) {
  SetEnabled(b);
}

void ItemDragon::OnEnable() {
  if (!transformitem) transformitem = sceneObject()->parent();
  if (!QuaNha()) {
    net::Emit("ItemDragon", "ChonRongTha");
    return;
  }
  // The kind is sent with the prefix "rong*", as in "rong*RongLua", while the object's name
  // supplies the id.
  TangQua(item.Get(), 1, "rong*" + nameObjectDragon, sceneObject()->name());
}

void ItemDragon::TangQua(SceneObject* picture, int most, const std::string& name,
                         std::string_view id) {
  if (AllMenu::ins) {
    SceneObject* gift = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
    SceneObject* icon = gift;
    // Walks down the first child four times. If a level has no child, icon becomes null and the
    // sprite is left alone, but the gift request below still goes out.
    for (int k = 0; k < 4 && icon != nullptr; ++k)
      icon = icon->ChildCount() > 0 ? icon->Child(0) : nullptr;
    auto* target = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
    auto* mine = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
    if (target != nullptr && mine != nullptr) target->sprite = mine->sprite;
  }
  if (hooks.SetMaxSoluong) hooks.SetMaxSoluong(most);
  if (hooks.XemTangQua) hooks.XemTangQua(name, id);
}

void ItemDragon::Update() {
  SceneObject* pic = item.Get();
  if (!drag || pic == nullptr) return;
  engine::InputSystem* input = engine::InputSystem::current();
  engine::Camera* cam = engine::Camera::main();
  if (input == nullptr || cam == nullptr) return;
  const engine::Vec2 screen = input->mousePosition();
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  const engine::Vec3 p = pic->position();
  // Takes x and y from the pointer but keeps the picture's own z, so its depth does not change
  // while it is dragged.
  pic->SetPosition({world.x, world.y, p.z});
}

void ItemDragon::Drag(bool d) {
  // While visiting a friend a press starts the gift flow, so dragging is turned off.
  if (QuaNha()) return;
  SceneObject* pic = item.Get();
  SceneObject* zone = CancelZone();
  drag = d;
  if (zone != nullptr) zone->SetActive(true);
  if (d) {
    if (pic != nullptr && AllMenu::ins) pic->SetParent(AllMenu::ins->sceneObject(), true);
    return;
  }
  if (zone != nullptr) zone->SetActive(false);
  // The drop point must be read before TraVe moves the picture back.
  const engine::Vec3 at = pic != nullptr ? pic->position() : sceneObject()->position();
  if (zone == nullptr || !Gan(at, zone->position())) {
    SceneObject* panel = SwapPanel();
    if (panel != nullptr && panel->activeInHierarchy()) {
      for (int i = 0; i < 9 && i < panel->ChildCount(); ++i) {
        // The first near cell wins, so one drop asks at most one question. With the panel open, a
        // drop beside the cells does nothing and does not release the dragon.
        if (Gan(at, panel->Child(i)->position())) {
          HoiDoiRong(i);
          break;
        }
      }
    } else if (hooks.DropDragon) {
      hooks.DropDragon(sceneObject()->name(), at);
    } else {
      debug::LogWarning("ItemDragon: nothing releases a dragon onto the island");
    }
  }
  TraVe();
}

void ItemDragon::TraVe() {
  SceneObject* pic = item.Get();
  if (pic == nullptr) return;
  if (SceneObject* slot = transformitem.Get()) pic->SetPosition(slot->position());
  pic->SetParent(sceneObject(), true);
}

void ItemDragon::HoiDoiRong(int cell) {
  if (!AllMenu::ins) return;
  // The cell index comes first: cell 4 and the id "abc" give "4-abc". The lambda holds its own
  // copy, so the answer does not depend on this entry still existing.
  const std::string swap = std::to_string(cell) + "-" + sceneObject()->name();
  shell::Confirm("ItemDragon", kHoiDoiRong, [swap] {
    if (Inventory::ins) Inventory::ins->DoiRong(swap);
  });
}

void ItemDragon::XemCs() {
  CrGame::Ops().Run("ChiSoRong", sceneObject()->name());
}

}  // namespace game
