/*
 * Runs a stationary boss whose damage is passed on to the red tower. ABSAwake installs one
 * approach check in actionUpdate; either that check or the first blow calls BatDauDanh, which ends
 * the waiting, and dangCho_ records which phase holds.
 */
#include "game/battle/BossGiuTru.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void BossGiuTru::ABSAwake() {
  thongke = false;
  SceneObject* unit = sceneObject()->parent();
  SceneObject* body = unit && unit->ChildCount() > 0 ? unit->Child(0) : nullptr;
  anim = body ? body->GetComponent<engine::Animator>() : nullptr;
  const VienChinh* stage = VienChinh::vienchinh.Get();
  hptru = stage && stage->TruDo ? stage->TruDo->GetComponent<TruVienChinh>() : nullptr;
  actionUpdate.clear();
  engine::Ref<BossGiuTru> self(this);
  actionUpdate.emplace_back([self] {
    if (self) self->TiepCan();
  });
  dangCho_ = true;
}

void BossGiuTru::Updatee() {
  const VienChinh* stage = VienChinh::vienchinh.Get();
  Target = stage ? stage->muctieudo : nullptr;
  // The base runs the list once more after this step.
  const std::vector<Action> actions = actionUpdate;
  // The loop needs the copy: TiepCan can reach BatDauDanh, which clears actionUpdate while its
  // closure is still running.
  for (const Action& a : actions) {
    if (a) a();
  }
}

void BossGiuTru::TiepCan() {
  if (!dangCho_) return;
  const SceneObject* unit = sceneObject()->parent();
  const SceneObject* target = Target.Get();
  if (!unit || !target) return;
  // With tamdanhxa 3 and the target at x 2, the boss waits while its unit's x is above 5 and
  // attacks from 5 down.
  if (unit->position().x > target->position().x + tamdanhxa) {
    AnimatorRun();
  } else {
    BatDauDanh();
  }
}

void BossGiuTru::BatDauDanh() {
  dangCho_ = false;
  actionUpdate.clear();
  AnimatorAttack();
}

void BossGiuTru::AbsMatMau(float maumat, DragonPVEController* cs, bool) {
  // Credit is given before the tower check, so the attacker's statistics count the blow even when
  // no tower takes it.
  if (cs) cs->RecordLuon(ThongKeDame::EType::dame, maumat);
  if (hptru) {
    hptru->MatMau(maumat, false);
  } else {
    debug::LogWarning("BossGiuTru: boss " + idrong + " has no red tower; a blow of " +
                      engine::text::ToString(maumat) + " is lost");
  }
  // A boss in its victory pose stays in it.
  if (dangCho_ && enabled()) BatDauDanh();
}

void BossGiuTru::AbsUpdateAnimAttackk() {
  if (stateAnimAttack == 1) {
    SkillMoveOkk();
  } else {
    stateAnimAttack = 0;
  }
}

}  // namespace game
