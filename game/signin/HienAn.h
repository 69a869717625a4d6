#pragma once
// HienAn: shows and hides scene objects from button listeners of scene and
// template data (switching between the account panels, closing the message
// box, opening the server list).
//
//   {"target": "@Canvas", "type": "HienAn", "method": "Hien", "object": "@Canvas/allloginthuong"}

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class HienAn : public engine::Component {
 public:
  static void Reflect(engine::Reflector<HienAn>& r);

  void Hien(engine::SceneObject* obj);
  void An(engine::SceneObject* obj);
};

}  // namespace game
