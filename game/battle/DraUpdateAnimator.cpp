#include "game/battle/DraUpdateAnimator.h"

#include "engine/core/SceneObject.h"
#include "game/battle/DragonPVEController.h"

namespace game {

void DraUpdateAnimator::Reflect(engine::Reflector<DraUpdateAnimator>& r) {
  r.Method("SpawmComplete", &DraUpdateAnimator::SpawmComplete)
      .Method("UpdateAnimIdle", &DraUpdateAnimator::UpdateAnimIdle)
      .Method("UpdateAnimAttack", &DraUpdateAnimator::UpdateAnimAttack);
}

DragonPVEController* DraUpdateAnimator::Fighter() const {
  engine::SceneObject* skill = sceneObject()->FindChild("SkillDra");
  return skill ? skill->GetComponent<DragonPVEController>() : nullptr;
}

void DraUpdateAnimator::SpawmComplete() {
  if (auto* f = Fighter()) f->SpawmComplete();
}
void DraUpdateAnimator::UpdateAnimIdle() {
  if (auto* f = Fighter()) f->UpdateAnimIdle();
}
void DraUpdateAnimator::UpdateAnimAttack() {
  if (auto* f = Fighter()) f->UpdateAnimAttack();
}

}  // namespace game
