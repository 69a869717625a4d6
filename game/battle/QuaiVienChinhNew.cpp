#include "game/battle/QuaiVienChinhNew.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"

namespace game {

using engine::SceneObject;

void QuaiVienChinhNew::ABSAwake() {
  team = Team::TeamDo;
  QuaiDo::ABSAwake();
}

void QuaiVienChinhNew::AbsUpdateAnimAttackk() {
  if (stateAnimAttack == 1) BanSkill0();
}

void QuaiVienChinhNew::SkillMoveOkk() {
  const SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  const std::vector<SceneObject*> list = PVEManager::GetDraDungTruoc(3, t->parent(), {3, 2});
  float d = dame;
  if (ChiMang()) d *= 5;
  for (SceneObject* o : list) {
    if (LaTru(*o)) {
      KillTru(kMatTru);
    } else if (DragonPVEController* dich = DichSong(o)) {
      dich->MatMau(d, this, false);
    }
  }
}

}  // namespace game
