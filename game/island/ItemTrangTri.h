#pragma once
// ItemTrangTri: a decoration in the bag. Dragged onto the island it asks the
// server to place one there ("DropTrangTri" with its kind and the world x
// and y); the entry always goes back to its slot, and the bag count and the
// island change only when the server's answer arrives. Dropped near the
// cancel zone, or with a count of 0, it is simply put back. While visiting a
// friend it cannot be dragged and, tapped in the bag, offers itself as a gift
// instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CrGame;
class Inventory;
class NetworkManager;

class ItemTrangTri : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Reflect(engine::Reflector<ItemTrangTri>& r);

  std::string NameItemTrangTri;              // the decoration's kind
  engine::Ref<engine::Text> txtsoluong;      // the count, the entry's child 0
  engine::Ref<engine::SceneObject> parnett;  // the slot, taken at every show
  bool drag = false;
  engine::Vec2 mousePosition;  // the pointer's world point while dragged
  engine::Ref<Inventory> inventory;
  engine::Ref<CrGame> crgame;
  engine::Ref<NetworkManager> net;
  engine::Ref<engine::Component> friend_;  // the social library's Friend

  // Start (true) and end (false) of a drag.
  void Drag(bool d);
  // While visiting a friend, a tap on the entry offers it as a gift.
  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Inside the bag window (not a decoration placed on an island).
  bool InBag() const;
};

}  // namespace game
