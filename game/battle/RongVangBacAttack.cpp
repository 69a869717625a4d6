/*
 * Lands the multi-unit hit and counts landings in danh to time the invulnerability; a landing
 * without a target on a side returns before it is counted.
 */
#include "game/battle/RongVangBacAttack.h"

#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"

namespace game {

void RongVangBacAttack::SkillMoveOk() {
  const engine::SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  const float heSo = ChiMang() ? 5.0f : 1.0f;
  const bool dayLui = PVEManager::GetTyLeDayLui(saorong);
  DanhNhieu(PVEManager::GetDraDungTruoc(3, t->parent(), {1, 1}), heSo,
            [dayLui](DragonPVEController& f) {
              if (dayLui) f.DayLuiABS();
              f.Choang(0.4f, false);
            });
  // danh runs 0, 1, 2, 3, so the fourth landing finds 3, resets it and calls BatTu.
  if (danh > 2) {
    danh = 0;
    BatTu(1);
  } else {
    ++danh;
  }
}

}  // namespace game
