/*
 * Lets the player choose a dragon to sell by dragging an arrow onto the bag. Drag(true) shows the
 * arrow, Update moves it with the pointer, and Drag(false) hides it and compares its last position
 * with the slots of the open page. The first slot in reach that holds a dragon goes to
 * Inventory::XemRongBan. The sell dialog's button then sells by the id stored in the dialog.
 */
#include "game/shell/BtnBanRong.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/BanRong.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game {

using engine::SceneObject;

void BtnBanRong::Reflect(engine::Reflector<BtnBanRong>& r) {
  r.Field("muiten", &BtnBanRong::muiten)
      .Field("drag", &BtnBanRong::drag)
      .Method("Drag", &BtnBanRong::Drag);
}

void BtnBanRong::Start() {
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera"))
    inventory = cam->GetComponent<Inventory>();
}

void BtnBanRong::Update() {
  SceneObject* arrow = muiten.Get();
  if (!drag || arrow == nullptr) return;
  engine::InputSystem* input = engine::InputSystem::current();
  engine::Camera* cam = engine::Camera::main();
  if (input == nullptr || cam == nullptr) return;
  const engine::Vec2 screen = input->mousePosition();
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  const engine::Vec3 p = arrow->position();
  // The arrow sits one unit left of the pointer and keeps its own depth. Drag tests the arrow's
  // position, not the pointer's, so this offset also shifts what gets hit.
  arrow->SetPosition({world.x - 1, world.y, p.z});
}

void BtnBanRong::Drag(bool b) {
  drag = b;
  SceneObject* arrow = muiten.Get();
  if (arrow != nullptr) arrow->SetActive(b);
  // Inventory::ins stands in when Start found no inventory on the main camera or hasn't run yet.
  Inventory* bag = inventory ? inventory.Get() : Inventory::ins.Get();
  if (b || arrow == nullptr || bag == nullptr || !bag->TuiRong) return;
  SceneObject* grid = bag->TuiRong.Get();
  const engine::Vec3 at = arrow->position();
  const int page = bag->trangtuirong;
  // Pages count from 1 and hold 12 slots, so page 2 covers children 12 to 23; ChildCount cuts a
  // short last page. Page 0 would run from -12 to -1, and the check below skips all of those.
  for (int i = (page - 1) * 12; i < page * 12 && i < grid->ChildCount(); ++i) {
    if (i < 0) continue;
    SceneObject* slot = grid->Child(i);
    const engine::Vec3 p = slot->position();
    // The reach is a square around the arrow, edges included, measured on each axis separately.
    if (std::fabs(p.x - at.x) > kReach || std::fabs(p.y - at.y) > kReach) continue;
    SceneObject* entry = slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
    auto* dragon = entry != nullptr ? entry->GetComponent<ItemDragon>() : nullptr;
    // An empty slot doesn't end the search, as a later slot may also be in reach.
    if (dragon == nullptr) continue;
    engine::Image* picture =
        entry->ChildCount() > 0 ? entry->Child(0)->GetComponent<engine::Image>() : nullptr;
    // A dragon without a star text or picture is still passed on, with an empty text or a null
    // picture.
    const std::string sao = dragon->txtSao ? dragon->txtSao->text : std::string();
    bag->XemRongBan(dragon->nameObjectDragon, sao, entry->name(), picture);
    return;
  }
}

void BanRong::Ban() {
  if (Inventory::ins) Inventory::ins->BanRong(idrongban);
}

}  // namespace game
