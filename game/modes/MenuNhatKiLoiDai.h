#pragma once
// The challenge arena's fight log (menu "MenuNhatKiLoiDai"): the player's
// recent challenge fights, each replayable. The lobby creates and shows the
// menu, then hands it the answer's "data". The rows come with the fight log
// itself; until then the list is not shown.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class MenuNhatKiLoiDai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuNhatKiLoiDai>& r);

  void ParseData(const RequestJson& json);
};

}  // namespace game
