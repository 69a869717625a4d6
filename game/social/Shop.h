#pragma once
// The shop (menu "MenuShop"): its buy panel, whose child path 0/0/0 shows
// the item picture. Buying comes with the social subsystem.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class Shop : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Shop>& r) { r.Field("MenuMua", &Shop::MenuMua); }

  engine::Ref<engine::SceneObject> MenuMua;
};

}  // namespace game
