#pragma once
// ItemCongTrinh: a building in the bag. Dragged onto an empty plot of the
// island on show it asks the server to build there ("TrongCongTrinh"); the
// entry always goes back to its slot and leaves the bag only when the
// server confirms. Dropped near the cancel zone it is simply put back.
// While visiting a friend a tap on the entry offers it as a gift instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/island/BagDrag.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CrGame;
class Inventory;
class NetworkManager;

class ItemCongTrinh : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Reflect(engine::Reflector<ItemCongTrinh>& r);

  // How near (on each axis) a drop must be to the cancel zone or a plot.
  static constexpr float kReach = island::kDropReach;
  // The dragged entry sits this far left of the pointer.
  static constexpr float kOffsetX = island::kPointerOffsetX;

  std::string nameitem;  // the building's item name
  bool drag = false;
  engine::Ref<engine::SceneObject> parnett;  // the slot
  engine::Ref<Inventory> inventory;
  engine::Ref<CrGame> crgame;
  engine::Ref<NetworkManager> net;
  engine::Ref<engine::Component> friend_;  // the social library's Friend
  engine::Ref<engine::Text> txtsoluong;
  engine::Vec2 mousePosition;

  // Start (true) and end (false) of a drag.
  void Drag(bool d);
  // While visiting a friend, a tap on the entry offers it as a gift.
  void OnPointerClick(engine::PointerEventData& e) override;
  // Back to the slot.
  void Huy();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Emits the build request for the first empty plot within reach.
  void DropOnPlot();
};

}  // namespace game
