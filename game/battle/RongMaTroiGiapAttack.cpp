#include "game/battle/RongMaTroiGiapAttack.h"

#include "engine/core/SceneObject.h"

namespace game {

void RongMaTroiGiapAttack::AbsUpdateAnimAttack() {
  if (stateAnimAttack != 1) return;
  if (Target) GhiSkill(0);
  engine::SceneObject* skill = skillObj.empty() ? nullptr : skillObj[0].Get();
  if (!skill) return;
  skill->SetPosition(sceneObject()->position());
  skill->SetActive(true);
}

void RongMaTroiGiapAttack::SkillMoveOk() {
  DanhVung(3, {3, 2}, 1, [](DragonPVEController& f) { f.DayLuiABS(); });
}

}  // namespace game
