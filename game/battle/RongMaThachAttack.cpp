/*
 * Turns each blow into one area hit on the target's team, with the night, rhythm and slow effects
 * passed in as a factor and a callback.
 */
#include "game/battle/RongMaThachAttack.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BanDem.h"
#include "game/battle/PVEManager.h"

namespace game {

void RongMaThach::DanhMaThach(float heSo, bool lamCham) {
  const engine::SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  if (LaBanDem()) heSo *= 1.5f;
  DanhNhieu(PVEManager::GetDraDungTruoc(10, t->parent(), {6, 6}), heSo,
            [lamCham](DragonPVEController& f) {
              f.DayLuiABS();
              if (lamCham) f.LamChamABS(LamCham());
            });
}

void RongMaThach3Attack::SkillMoveOk() {
  // Tested before the counter, so a blow without a target does not use up a step of the rhythm. At
  // night the five-fold blow reaches 5 x 1.5 = 7.5.
  if (!Target) return;
  float heSo = 1;
  if (danh <= 3) {
    ++danh;
  } else {
    danh = 0;
    heSo = 5;
  }
  DanhMaThach(heSo, true);
}

}  // namespace game
