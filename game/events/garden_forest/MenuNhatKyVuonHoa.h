#pragma once
// The flower-garden diary (sub-menu "MenuNhatKi" of the garden screen): one
// card per garden per batch of each day, newest day first, and the season's
// harvested exp (the text child 4 of the panel's child 0).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuNhatKyVuonHoa : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuNhatKyVuonHoa>& r);

  static constexpr const char* kMenu = "MenuNhatKi";

  // ---- set on the template ----------------------------------------------------
  // The card list, the card template (child 1 picture, 2 date, 3 body) and
  // the picture of second-garden cards.
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::SceneObject> Object;
  engine::SpritePtr spriteMatTrang;

  // Rebuilds the cards from the "GetNhatKi" answer and shows the diary.
  void ParseData(const RequestJson& json);
  void Exit();
};

}  // namespace game
