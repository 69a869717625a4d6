/*
 * Counts down the time held by the open battle screen, writes it to the clock text and ends the
 * battle through the stage once it has run out.
 */
#include "game/battle/timePvp.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/VienChinh.h"

namespace game {

void timePvp::Reflect(engine::Reflector<timePvp>& r) {
  r.Field("txtTime", &timePvp::txtTime);
}

void timePvp::Start() {
  if (auto* t = GetComponent<engine::Text>()) txtTime = t;
}

void timePvp::FixedUpdate() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr;
  if (!hud) return;
  if (hud->maxtime > 0) {
    hud->maxtime -= engine::Time::deltaTime();
    // Fractions are cut off, so 65.9 shows as "1:5". The step that crosses zero still returns
    // below; the battle ends on the next one.
    const long t = static_cast<long>(std::trunc(hud->maxtime));
    if (txtTime) txtTime->text = std::to_string(t / 60) + ":" + std::to_string(t % 60);
    return;
  }
  if (stage->chedodau == CheDoDau::ThuThach) {
    stage->Thang();
  } else {
    stage->Thua("");
  }
}

}  // namespace game
