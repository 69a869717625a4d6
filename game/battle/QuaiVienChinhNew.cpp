/*
 * Fixes the side before the shared wake runs, then passes the blow on to DanhBaDon.
 */
#include "game/battle/QuaiVienChinhNew.h"

namespace game {

void QuaiVienChinhNew::ABSAwake() {
  team = Team::TeamDo;
  QuaiDo::ABSAwake();
}

void QuaiVienChinhNew::AbsUpdateAnimAttackk() {
  if (stateAnimAttack == 1) BanSkill0();
}

void QuaiVienChinhNew::SkillMoveOkk() {
  DanhBaDon(kMatTru);
}

}  // namespace game
