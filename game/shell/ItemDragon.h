#pragma once
// ItemDragon: the component of a dragon entry in the bag (a copy of the
// bag's ItemRong, named by the dragon id). The bag writes the dragon kind
// and the star text; other screens read them. Pressing, dragging out onto
// the island and the stats button come with the bag dragon widgets. The
// entry template holds it disabled.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class ItemDragon : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemDragon>& r) {
    r.Field("item", &ItemDragon::item)
        .Field("drag", &ItemDragon::drag)
        .Field("transformitem", &ItemDragon::transformitem)
        .Field("nameObjectDragon", &ItemDragon::nameObjectDragon)
        .Field("txtSao", &ItemDragon::txtSao);
  }

  // The picture that follows the pointer while dragged.
  engine::Ref<engine::SceneObject> item;
  bool drag = false;
  // The slot the entry sits in.
  engine::Ref<engine::SceneObject> transformitem;
  // The dragon kind ("RongLua").
  std::string nameObjectDragon;
  // The star count as decimal text.
  engine::Ref<engine::Text> txtSao;
};

}  // namespace game
