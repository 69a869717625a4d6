#pragma once
// The dragon wheel (menu "MenuQuayRong"): the fields the "Info" push writes.
// Spinning comes with dragon care.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {
class SceneObject;
}

namespace game {

class VongQuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongQuayRong>& r) {
    r.Field("ORong", &VongQuayRong::ORong)
        .Field("btnExit", &VongQuayRong::btnExit)
        .Field("btnQuay", &VongQuayRong::btnQuay)
        .Field("soquay", &VongQuayRong::soquay)
        .Field("nameTrung", &VongQuayRong::nameTrung);
  }

  // One root per reel; child 0 of each carries its QuayRong.
  std::vector<engine::Ref<engine::SceneObject>> ORong;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnQuay;
  std::uint8_t soquay = 0;  // reels still spinning
  std::string nameTrung;    // the egg item spent per spin
};

}  // namespace game
