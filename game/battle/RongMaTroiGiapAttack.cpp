/*
 * Shows the skill on the first attack event and lands the blow separately, knocking back through a
 * per-unit callback.
 */
#include "game/battle/RongMaTroiGiapAttack.h"

namespace game {

void RongMaTroiGiapAttack::AbsUpdateAnimAttack() {
  if (stateAnimAttack != 1) return;
  if (Target) GhiSkill(0);
  HienSkillTaiRong(0);
}

void RongMaTroiGiapAttack::SkillMoveOk() {
  DanhVung(3, {3, 2}, 1, [](DragonPVEController& f) { f.DayLuiABS(); });
}

}  // namespace game
