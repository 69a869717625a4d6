#pragma once
// The battle minimap of the HUD: one dot per unit. Laying the dots out on
// the map comes with the minimap; until then a dot stays where it was made.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class MinimapController : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MinimapController>& r) {
    r.Field("chamdo", &MinimapController::chamdo);
  }
  // The dot template, a hidden child of the minimap.
  engine::Ref<engine::SceneObject> chamdo;

  // A new dot (a shown copy of the template under the minimap); null
  // without a template.
  engine::SceneObject* InitializeChamDo();
  // Places the dot of unit on the map.
  void UpdateMapDots(engine::SceneObject* unit, engine::SceneObject* dot) {}
  // Moves the view indicator to the camera; it comes with the minimap.
  void UpdateMapIndicator() {}
};

}  // namespace game
