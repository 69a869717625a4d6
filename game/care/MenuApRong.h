#pragma once
// The incubator screen (menu "MenuLongAp"). It fills itself from the whole
// answer of "LongAp" / "GetData"; the screen comes with dragon care.

#include "engine/core/Component.h"
#include "game/net/RequestJson.h"

namespace game {

class MenuApRong : public engine::Component {
 public:
  void ParseData(const RequestJson& data) {}
};

}  // namespace game
