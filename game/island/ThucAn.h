#pragma once
// ThucAn: one food (or digestion potion) entry in the food bag. Choosing it
// asks the server to drop it from the boat; the drop's answer starts the
// boat's flight.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

class ThuyenThucAn;

class ThucAn : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThucAn>& r);

  // The drop request of the island dragons (its answer starts the flight);
  // set by the code that brings it. Unset, a drop is logged and not sent.
  static inline std::function<void(std::string_view nameFood)> DropThucAn;

  std::string NameFood;
  engine::Ref<engine::SceneObject> ObjThucAn;  // piece template
  engine::SpritePtr sPrite;
  engine::Ref<engine::SceneObject> DauV;  // child 2: the chosen mark
  engine::Ref<ThuyenThucAn> thuyen;
  int levelThucAn = 0;

  // Drops this food when the boat is idle.
  void Use();
  void DropBinhTieuHoa();
  // Asks the server to drop this food (whether or not the boat is idle).
  void Drop();
  void XemNangCapThucAn();

 protected:
  void Start() override;

 private:
  ThuyenThucAn* Boat();
  void Request();
};

}  // namespace game
