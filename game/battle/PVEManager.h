#pragma once
// Battlefield services. This header holds the dragon size rule that the
// island, the arena lobby and the spawner share; spawning and targets come
// with the battle engine.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class DragonPVEController;

class PVEManager : public engine::Component {
 public:
  // The turtle dragon's size rule: for kind "RongRua" with 30 stars or more,
  // children 0 and 1 of rong get local scale (1, 1, 1); otherwise nothing
  // changes. A null dragon or a missing child is skipped.
  static void SetScaleDragon(std::string_view nameobject, std::uint8_t saorong,
                             engine::SceneObject* rong);

  // Spawns the fighter of a battle dragon record on side team ("TeamXanh"
  // or "TeamDo"). Until the unit set-up exists, the unit is an empty object
  // named by the record's "id" under the side's team root; returns it (null
  // without a stage or a team root).
  static engine::SceneObject* TrieuHoiDra(const EventJson& data, std::string_view team);
  // Installs the walk step of fighter on its side team in its actionUpdate.
  // The step itself (targets and reach) comes with the walk; until then it
  // does nothing.
  static void GetUpdateMove(DragonPVEController* fighter, const std::string& team);
};

}  // namespace game
