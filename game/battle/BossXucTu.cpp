/*
 * Lands the kraken's area blow and moves its tentacle effect to the blue front.
 */
#include "game/battle/BossXucTu.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;

void BossXucTu::SkillMoveOkk() {
  const SceneObject* t = Target.Get();
  const std::vector<SceneObject*> list = t && t->parent()
                                             ? PVEManager::GetDraDungTruoc(5, t->parent(), {2, 2})
                                             : std::vector<SceneObject*>{};
  if (SceneObject* fx = skillXuTu.Get()) {
    fx->SetActive(true);
    // The wait runs on the shell: the effect is hidden even once the boss is gone.
    engine::Ref<SceneObject> effect(fx);
    CrGame::StartDelay2(
        [effect] {
          if (effect) effect->SetActive(false);
        },
        kAnHieuUng);
    if (!list.empty()) {
      // The list still includes towers here, so the effect can stand at a tower that DanhNhieu is
      // not given.
      engine::Vec3 p = fx->position();
      p.x = list.front()->position().x;
      fx->SetPosition(p);
    }
  }
  // Towers are dropped after the search for five, so one in the list leaves at most four units to
  // strike.
  std::vector<SceneObject*> units;
  for (SceneObject* o : list) {
    if (!LaTru(*o)) units.push_back(o);
  }
  DanhNhieu(units);
}

}  // namespace game
