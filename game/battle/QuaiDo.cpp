/*
 * Sets up a red-side fighter when it wakes and supplies the shot and blow its kinds share. An
 * attack event reaches AbsUpdateAnimAttackk, which may launch skill object 0; when a skill object
 * reports its move done, the actionMoveSkillok list runs and calls SkillMoveOkk.
 */
#include "game/battle/QuaiDo.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/PVEManager.h"
#include "game/battle/SkillDraController.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void QuaiDo::ABSAwake() {
  if (SceneObject* unit = sceneObject()->parent()) {
    if (auto* receiver = unit->GetComponent<DraUpdateAnimator>())
      receiver->DragonPVEControllerr = this;
  }
  PVEManager::GetUpdateMove(this, "TeamDo");
  buocDiKhiThuc = true;

  engine::Ref<QuaiDo> self(this);
  actionMoveSkillok.emplace_back([self] {
    if (self) self->SkillMoveOkk();
  });
  // Only skill objects already in skillObj at wake are bound; one added later would not trigger
  // the blow.
  for (const auto& obj : skillObj) {
    auto* skill = obj ? obj->GetComponent<SkillDraController>() : nullptr;
    if (!skill) continue;
    skill->skillmoveok.emplace_back([self] {
      if (!self) return;
      // A blow may change the list: run a copy.
      const std::vector<Action> blows = self->actionMoveSkillok;
      for (const Action& a : blows) {
        if (a) a();
      }
    });
  }
  actionUpdateAnimAttack.emplace_back([self] {
    if (self) self->AbsUpdateAnimAttackk();
  });
}

void QuaiDo::BanSkill0() {
  if (!Target || skillObj.empty() || !skillObj[0]) return;
  SceneObject* skill = skillObj[0].Get();
  skill->SetPosition(sceneObject()->position());
  skill->SetActive(true);
}

void QuaiDo::DanhBaDon(float matTru) {
  const SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  // The parent of Target is its team root, whose name tells GetDraDungTruoc which front to measure
  // from.
  const std::vector<SceneObject*> list = PVEManager::GetDraDungTruoc(3, t->parent(), {3, 2});
  float d = dame;
  // The roll is made once, before the loop: with dame 100, a critical costs each listed fighter
  // 500.
  if (ChiMang()) d *= 5;
  for (SceneObject* o : list) {
    if (LaTru(*o)) {
      KillTru(matTru);
    } else if (DragonPVEController* dich = DichSong(o)) {
      dich->MatMau(d, this, false);
    }
  }
}

void QuaiDo::BaoDanhBossTG(float maumat, DragonPVEController* cs) {
  if (cs) cs->Record(ThongKeDame::EType::dame, maumat);
  net::Emit("QuaiDo", "DanhBossTG", engine::text::ToString(maumat));
}

}  // namespace game
