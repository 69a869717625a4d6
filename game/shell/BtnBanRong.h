#pragma once
// BtnBanRong: the sell button of the bag window. Dragged, it shows an arrow
// that follows the pointer one unit to its left; let go over a dragon of the
// page on show, it asks the price of selling that dragon (the bag's
// XemRongBan, whose answer opens the sell dialog "MenuBanRong").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class Inventory;

class BtnBanRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BtnBanRong>& r);

  // How near (on each axis) the arrow must be to a dragon slot.
  static constexpr float kReach = 1.5f;

  engine::Ref<engine::SceneObject> muiten;  // the arrow
  bool drag = false;
  engine::Ref<Inventory> inventory;

  // Drag start (true) and end (false).
  void Drag(bool b);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
