/*
 * Binds a skill object to its fighter, moves it to the stage's skill layer and gives the kinds
 * their shared hit and hide steps.
 */
#include "game/battle/SkillDraController.h"

#include "engine/core/SceneObject.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"

namespace game {

void SkillDraController::Awake() {
  if (engine::SceneObject* owner = sceneObject()->parent()) {
    // Must come before SetParent below, after which parent() is the skill layer and the fighter
    // can no longer be found this way.
    controller = owner->GetComponent<DragonPVEController>();
  }
  ABSAwake();
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage && stage->ObjSkill) sceneObject()->SetParent(stage->ObjSkill.Get(), true);
}

void SkillDraController::ChaySkillMoveOk() {
  const std::vector<std::function<void()>> actions = skillmoveok;
  for (const auto& a : actions) {
    if (a) a();
  }
}

void SkillDraController::An() { sceneObject()->SetActive(false); }

void SkillDraController::OnDisable() {
  // The isDestroying test keeps an object already being destroyed from being destroyed again.
  if (!controller && !sceneObject()->isDestroying()) engine::Destroy(sceneObject());
}

}  // namespace game
