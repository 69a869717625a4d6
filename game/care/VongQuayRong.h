#pragma once
// The dragon wheel (menu "MenuQuayRong"): the fields the "Info" push writes.
// Its buttons (btnExit, btnQuay) come with the user-interface controls.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class VongQuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongQuayRong>& r) {
    r.Field("ORong", &VongQuayRong::ORong)
        .Field("soquay", &VongQuayRong::soquay)
        .Field("nameTrung", &VongQuayRong::nameTrung);
  }

  // One root per reel; child 0 of each carries its QuayRong.
  std::vector<engine::Ref<engine::SceneObject>> ORong;
  std::uint8_t soquay = 0;  // reels still spinning
  std::string nameTrung;    // the egg item spent per spin
};

}  // namespace game
