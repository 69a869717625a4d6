/*
 * Binds the blow to LoaiRong at start and runs it through actionSkillMoveOk, while the attack
 * events show the skill and step danh.
 */
#include "game/battle/RongLuaMatXanhAttack.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BanDem.h"

namespace game {

void RongLuaMatXanhAttack::AbsStart() {
  if (LoaiRong == "RongLuaMatXanh") {
    actionSkillMoveOk = [this] { SkillMoveOkRongLuaMatXanh(); };
  } else {
    actionSkillMoveOk = [this] { SkillMoveOkRongLua(); };
  }
}

void RongLuaMatXanhAttack::AbsUpdateAnimAttack() {
  if (stateAnimAttack == 1) {
    GhiSkill(0);
    HienSkillTaiRong(0);
  }
  // Attacks on a tower step danh here too: from 1, three of them leave 4, so the next blow on a
  // unit is five-fold.
  if (stateAnimAttack == maxStateAttack) ++danh;
}

void RongLuaMatXanhAttack::SkillMoveOk() {
  if (actionSkillMoveOk) actionSkillMoveOk();
}

void RongLuaMatXanhAttack::SkillMoveOkRongLuaMatXanh() {
  const engine::SceneObject* t = Target.Get();
  if (!t) return;
  if (LaTru(*t)) {
    KillTru(kMatTru);
    return;
  }
  DragonPVEController* dich = DichSong(t);
  if (!dich) return;
  float d = dame;
  if (nameobj == "RongLuaMatXanhSapphire" && LaBanDem()) d += d * 0.5f;
  if (danh <= 3) {
    ++danh;
  } else {
    danh = 0;
    d *= 5;
  }
  // The factors multiply: a dame of 100 with the night bonus is 150, the rhythm makes it 750 and a
  // critical roll 3750.
  if (ChiMang()) d *= 5;
  dich->MatMau(d, this, false);
}

}  // namespace game
