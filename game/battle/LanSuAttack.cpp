/*
 * Deals the boss's blow: it gathers the units around the target's parent and lets each living one
 * pass through critical roll, push, slow, stun and plain hit. Units that LaTru accepts are left
 * out.
 */
#include "game/battle/LanSuAttack.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"
#include "game/battle/dataLamCham.h"

namespace game {

using engine::SceneObject;

void LanSuAttack::SkillMoveOkk() {
  const SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  const std::vector<SceneObject*> list = PVEManager::GetDraDungTruoc(t->parent(), kVung);
  const float d = dame;
  bool daChiMang = false;
  for (SceneObject* o : list) {
    if (LaTru(*o)) continue;
    DragonPVEController* dich = DichSong(o);
    if (!dich) continue;
    // Rolls go on unit by unit until one succeeds. With dame 10 that unit takes 50 here and 10
    // below, 60 in all.
    if (!daChiMang && ChiMang()) {
      daChiMang = true;
      dich->MatMau(5 * d, this, false);
    }
    // A unit that the critical blow killed takes nothing more.
    if (!DichSong(o)) continue;
    dich->DayLuiABS();
    dich->LamChamABS(dataLamCham(1, "caylamcham", 2, "0", false, false));
    dich->Choang(engine::Random::Range(0.2f, 1.0f), false);
    dich->MatMau(d, this, false);
  }
}

}  // namespace game
