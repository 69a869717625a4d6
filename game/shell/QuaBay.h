#pragma once
// A reward icon's flight to its counter or button of the top bar. Screens
// put it on the icon (usually disabled), set `vitribay` and enable it when
// the icon should fly. This holds the data the screens set; the flight runs
// from the controller.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuaBay : public engine::Component {
 public:
  static void Reflect(engine::Reflector<QuaBay>& r);

  // The target; empty when started: the top bar's first child.
  engine::Ref<engine::SceneObject> vitribay;
  // The copy of the target made for the arrival pulse; empty until made.
  engine::Ref<engine::SceneObject> add;
  // Name of the target whose copy this flight prepares.
  std::string namevitribay;
};

}  // namespace game
