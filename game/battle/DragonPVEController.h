#pragma once
// The fighter component every fighter kind derives from. This is the part
// the island and shell code call; the fighter's behaviour comes with the
// battle engine.

#include "engine/core/Component.h"
#include "game/battle/dataLamCham.h"

namespace game {

class DragonPVEController : public engine::Component {
 public:
  // Applies a slow or speed order to this fighter. Until the battle engine
  // provides fighters it does nothing.
  virtual void LamChamABS(const dataLamCham& data);
};

}  // namespace game
