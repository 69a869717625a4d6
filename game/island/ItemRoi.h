#pragma once
// Loot lying on an island.
//
// itemroi: a gold coin dragons drop (template "vangroi", under the island's
// child "itemroi"). It settles where its drop animation left it, and one tap
// collects every coin of the island on show: each flies to the gold counter
// with its QuaBay and the server is told once ("nhatvang").
//
// Event items (made by PalvenorManager::InsItemDao under "ObjItemEvent") are
// picked up by holding them: PointerDownNhatItemRoi opens the ring
// "menuNhatItem" over the item and fills it while the client and the server
// agree ("Palvenor"/"NhatItemRoi" with "trangthai" "nhat"); an early release
// cancels, a later one tells the server the item was let go ("tha"). The
// pick-up runs its routines on CrGame and stops only those.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class itemroi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<itemroi>& r);

  // After this long the drop animation is over and the animator goes.
  static constexpr float kRest = 0.6f;

  // Collects all gold of the island on show.
  void ButtonDown();
  // Flies this coin to `transform` (its QuaBay does the flight).
  void Bay(engine::SceneObject* transform);

 protected:
  void OnEnable() override;
};

namespace island {

// The hold on an event item (the event system's current selection).
void PointerDownNhatItemRoi();
void PointerUpNhatItemRoi();

// How far the pick-up ring has filled (0..100); 0 before the first press.
float NhatItemProcess();

// Registers the two pick-up operations on CrGame::Ops() and forgets any
// pick-up under way.
void RegisterItemRoi();

}  // namespace island
}  // namespace game
