#pragma once
// The lion-dance boss screen (menu "GiaoDienLanSu"). It fills itself from the
// answer of "LanSu" / "GetData"; the screen comes with the battle modes.

#include "engine/core/Component.h"
#include "game/net/RequestJson.h"

namespace game {

class GiaoDienLanSu : public engine::Component {
 public:
  void ParseData(const RequestJson& json);
};

}  // namespace game
