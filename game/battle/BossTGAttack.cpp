/*
 * Makes the world boss report incoming blows instead of losing hp, and deal a fixed blow to
 * whatever its skill lands on.
 */
#include "game/battle/BossTGAttack.h"

#include "engine/core/SceneObject.h"

namespace game {

void BossTGAttack::ABSAwake() {
  QuaiDo::ABSAwake();
  thongke = false;
}

void BossTGAttack::AbsMatMau(float maumat, DragonPVEController* cs, bool) {
  BaoDanhBossTG(maumat, cs);
}

void BossTGAttack::AbsUpdateAnimAttackk() {
  // Counts 1 and 2 fire; count 3 only resets.
  if (stateAnimAttack > 2) {
    stateAnimAttack = 0;
    return;
  }
  BanSkill0();
}

void BossTGAttack::SkillMoveOkk() {
  const engine::SceneObject* t = Target.Get();
  if (!t) return;
  if (LaTru(*t)) {
    KillTru(kMatTru);
    return;
  }
  if (DragonPVEController* dich = DichSong(t)) dich->MatMau(kDonBoss, this, false);
}

}  // namespace game
