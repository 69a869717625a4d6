#include "game/shell/QuaBay.h"

#include "engine/core/SceneObject.h"

namespace game {

void QuaBay::Reflect(engine::Reflector<QuaBay>& r) {
  r.Field("vitribay", &QuaBay::vitribay)
      .Field("add", &QuaBay::add)
      .Field("namevitribay", &QuaBay::namevitribay);
}

}  // namespace game
