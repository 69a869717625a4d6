/*
 * Helpers for dragging a bag entry out of its slot and back. BeginBagDrag and ReturnToBag are a
 * pair that hides and restores the same three things: the bag body, the cancel zone and the count.
 * Between them FollowPointer moves the entry and OnCancelZone tests the drop, while OfferAsGift
 * serves visits to a friend.
 */
#include "game/island/BagDrag.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"

namespace game::island {

using engine::SceneObject;

namespace {

SceneObject* BagBody() {
  SceneObject* bag = Inventory::ins ? Inventory::ins->menuTuiDo.Get() : nullptr;
  return bag && bag->ChildCount() > 1 ? bag->Child(1) : nullptr;
}

void ShowCancelZone(bool shown) {
  if (Inventory::ins && Inventory::ins->HuyThaoTac) Inventory::ins->HuyThaoTac->SetActive(shown);
}

}  // namespace

bool NearOnBothAxes(const SceneObject& a, const SceneObject& b, float reach) {
  const engine::Vec3 p = a.position();
  const engine::Vec3 q = b.position();
  // The reach is a square, edges included, and z is ignored: offsets of 0.5 and 0.5 pass although
  // the straight distance is about 0.71.
  return std::abs(p.x - q.x) <= reach && std::abs(p.y - q.y) <= reach;
}

bool OnCancelZone(const SceneObject& item) {
  SceneObject* zone = Inventory::ins ? Inventory::ins->HuyThaoTac.Get() : nullptr;
  return zone != nullptr && NearOnBothAxes(item, *zone);
}

void BeginBagDrag(SceneObject& item, engine::Text* count) {
  // Reparenting comes before the body is hidden, since an entry still inside the body would vanish
  // with it. Without an active "Canvasmenu" the parent stays unchanged.
  if (SceneObject* menus = SceneObject::FindActive("Canvasmenu")) item.SetParent(menus);
  if (SceneObject* body = BagBody()) body->SetActive(false);
  ShowCancelZone(true);
  if (count) count->SetEnabled(false);
}

void ReturnToBag(SceneObject& item, SceneObject* slot, engine::Text* count) {
  if (SceneObject* body = BagBody()) body->SetActive(true);
  ShowCancelZone(false);
  if (count) count->SetEnabled(true);
  // With a null slot the bag is still restored, but the entry stays where it was dropped.
  if (slot != nullptr) {
    item.SetPosition(slot->position());
    item.SetParent(slot);
  }
}

std::optional<engine::Vec3> PointerWorld() {
  engine::InputSystem* input = engine::InputSystem::current();
  engine::Camera* cam = engine::Camera::main();
  if (!input || !cam) return std::nullopt;
  const engine::Vec2 screen = input->mousePosition();
  return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
}

std::optional<engine::Vec3> FollowPointer(SceneObject& o) {
  auto world = PointerWorld();
  if (!world) return std::nullopt;
  // A pointer at world x 4.0 puts the object at 2.5. Its own z is kept because the pointer's z
  // says nothing about its depth.
  const engine::Vec3 to{world->x - kPointerOffsetX, world->y, o.position().z};
  o.SetPosition(to);
  return to;
}

void OfferAsGift(const SceneObject& item, std::string_view kind, const engine::Text* count) {
  if (!AllMenu::ins) return;
  ThamBan& visit = ThamBan::hooks();
  SceneObject* gift = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
  SceneObject* icon = ChildAt(gift, {0, 0, 0, 0});
  auto* mine = item.GetComponent<engine::Image>();
  if (icon && mine) {
    if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = mine->sprite;
  }
  // A missing or non-numeric count becomes 0. The maximum is then handed over before XemTangQua
  // starts the query.
  const int n = count ? engine::text::ParseInt(count->text).value_or(0) : 0;
  if (visit.SetMaxSoluong) visit.SetMaxSoluong(n);
  if (visit.XemTangQua) visit.XemTangQua("item*" + std::string(kind), "");
}

}  // namespace game::island
