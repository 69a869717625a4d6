#pragma once
// The gift box of the main screen (scene object "btnQuaOnline"). This holds
// its scene-object and count fields and the closing of the prize panel; the
// badge number, the prize slots, the friend-gift slots and the claim button
// (ThemQua, AddSlotQua, LoadQuaFriend) come with the user-interface
// controls.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class HopQua : public engine::Component {
 public:
  static void Reflect(engine::Reflector<HopQua>& r);

  // The gift box of the game scene; set at creation.
  static inline engine::Ref<HopQua> ins;

  engine::Ref<engine::SceneObject> Coqua;        // badge of waiting gifts
  engine::Ref<engine::SceneObject> menuNhanQua;  // the prize panel
  int coqua = 0;                                 // waiting gifts
  engine::Ref<engine::SceneObject> SlotQua;      // template of a prize slot
  // Container of the prize slots; child 0 is part of the panel and stays.
  engine::Ref<engine::SceneObject> Slot;
  engine::Ref<engine::SceneObject> Thongbaoconnua;  // "more items" note
  std::uint8_t SoquaFriend = 0;                     // friend gifts waiting
  std::uint8_t SoquaDanhan = 0;                     // friend gifts claimed today
  engine::Ref<engine::SceneObject> coquafriend;     // badge of waiting friend gifts
  engine::Ref<engine::SceneObject> menuQua;         // the view of one friend gift
  // After a claim that leaves the panel empty while gifts wait, open the next.
  bool hienlientiep = true;

  // Destroys the prize slots (children of Slot from index 1 on) and hides
  // the prize panel and its note.
  void CloseMenu();

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
