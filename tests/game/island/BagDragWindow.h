#pragma once
// The two pieces of the bag window that a bag entry's drag reads: the window
// (a head and a body) and its cancel zone "HuyThaoTac", hidden at (5, -3).

#include "engine/core/SceneObject.h"
#include "game/shell/Inventory.h"

namespace game::testsupport {

struct BagDragWindow {
  engine::SceneObject* window = nullptr;
  engine::SceneObject* zone = nullptr;
};

inline BagDragWindow MakeBagDragWindow(Inventory& bag) {
  BagDragWindow w;
  w.window = engine::SceneObject::Create("menuTuiDo");
  engine::SceneObject::Create("head", w.window);
  engine::SceneObject::Create("body", w.window);
  bag.menuTuiDo = w.window;
  w.zone = engine::SceneObject::Create("HuyThaoTac");
  w.zone->SetPosition({5, -3, 0});
  w.zone->SetActive(false);
  bag.HuyThaoTac = w.zone;
  return w;
}

}  // namespace game::testsupport
