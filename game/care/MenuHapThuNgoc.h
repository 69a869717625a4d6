#pragma once
// The gem-absorption screen (menu "MenuHapThuNgoc"). It fills itself from
// the whole answer of "HapThuNgoc" / "GetData"; the screen comes with dragon
// care.

#include "engine/core/Component.h"
#include "game/net/RequestJson.h"

namespace game {

class MenuHapThuNgoc : public engine::Component {
 public:
  void ParseData(const RequestJson& json) {}
};

}  // namespace game
