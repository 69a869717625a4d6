/*
 * Places the skill object on its fighter each time it is enabled and starts the skill in the same
 * call; the mirroring sits in Start because a second flip would undo the first.
 */
#include "game/battle/SkillRongMaThach.h"

#include "engine/core/SceneObject.h"
#include "game/battle/DragonPVEController.h"

namespace game {

void SkillRongMaThach::Start() {
  const DragonPVEController* f = controller.Get();
  if (!f || f->team != Team::TeamXanh) return;
  engine::Vec3 sc = sceneObject()->localScale();
  sc.x = -sc.x;
  sceneObject()->SetLocalScale(sc);
}

void SkillRongMaThach::OnEnable() {
  DragonPVEController* f = controller.Get();
  if (!f) {
    An();
    return;
  }
  sceneObject()->SetPosition(f->sceneObject()->position());
  if (!f->Target) {
    An();
    return;
  }
  ChaySkillMoveOk();
}

}  // namespace game
