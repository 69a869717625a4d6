#pragma once
// MenuCongTrinh: the building shop ("menuShopCongTrinh") of an empty plot.
// Choosing a building asks for its purchase offer through the CrGame
// operation "ChonCongTrinhNang"; the plot keeps its empty name until the
// purchase goes through.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class CrGame;

class MenuCongTrinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuCongTrinh>& r);

  engine::Ref<CrGame> crGame;
  engine::Ref<engine::SceneObject> contentShopct;  // the list of buildings

  void chonMua(const std::string& name);

 protected:
  void Start() override;
};

}  // namespace game
