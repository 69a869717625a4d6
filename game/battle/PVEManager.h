#pragma once
// Battlefield services. This header holds the dragon size rule that the
// island, the arena lobby and the spawner share; spawning and targets come
// with the battle engine.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class PVEManager : public engine::Component {
 public:
  // The turtle dragon's size rule: for kind "RongRua" with 30 stars or more,
  // children 0 and 1 of rong get local scale (1, 1, 1); otherwise nothing
  // changes. A null dragon or a missing child is skipped.
  static void SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                             engine::SceneObject* rong);
};

}  // namespace game
