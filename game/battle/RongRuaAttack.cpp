/*
 * Drops a shell on the enemy front and lands the blow at once. On attack event 1 the fighter shows
 * its first hidden shell; that runs SkillRongRua::OnEnable, which moves the shell to the target
 * and runs the hit callback, and SkillMoveOk then picks the units struck. Reach, unit limit and
 * idle events come from the star row applied at start.
 */
#include "game/battle/RongRuaAttack.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

// Thresholds are tested from the highest down, so the first match wins: 27 stars fail 30, pass 26
// and give {15, 6, 2}.
RongRuaAttack::TheoSao RongRuaAttack::BangSao(std::uint8_t sao) {
  if (sao >= 30) return {16, 7, 1};
  if (sao >= 26) return {15, 6, 2};
  if (sao >= 21) return {14, 6, 3};
  if (sao >= 16) return {13, 0, 4};
  return {12, 0, 0};
}

void RongRuaAttack::AbsStart() {
  const TheoSao row = BangSao(saorong);
  tamdanhxa = row.tamdanhxa;
  if (row.lanmax) lanmax = row.lanmax;
  if (row.maxStateIdle) maxStateIdle = row.maxStateIdle;
}

void RongRuaAttack::AbsUpdateAnimAttack() {
  if (stateAnimAttack != 1 || !Target) return;
  for (const auto& ref : skillObj) {
    SceneObject* skill = ref.Get();
    if (!skill || skill->activeSelf()) continue;
    // The record names object 0 whichever object fell.
    GhiSkill(0);
    // The position must be set before SetActive, because OnEnable compares the shell's own height
    // with the tower's.
    skill->SetPosition(sceneObject()->position());
    skill->SetActive(true);
    return;
  }
}

void RongRuaAttack::SkillMoveOk() {
  const SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  const std::vector<SceneObject*> list = PVEManager::GetDraDungTruoc(lanmax, t->parent(), {5, 5});
  if (list.empty()) return;
  DanhNhieu(list, list.size() == 1 ? 2.0f : 1.0f);
}

// ---- the shell ------------------------------------------------------------------

void SkillRongRua::OnEnable() {
  const DragonPVEController* f = controller.Get();
  if (!f || !f->Target) {
    target = Vec3::zero();
    An();
    return;
  }
  const Vec3 t = f->Target->position();
  target = {t.x - engine::Random::Range(-0.3f, 0.3f), t.y, t.z};
  const VienChinh* stage = VienChinh::vienchinh.Get();
  const SceneObject* truXanh = stage ? stage->TruXanh.Get() : nullptr;
  // A shell shown high enough takes its height from the tower instead of the target: with the
  // tower at y 4, one shown at y 1 or above lands at y 2.
  if (truXanh && sceneObject()->position().y >= truXanh->position().y - 3) {
    target.y = truXanh->position().y - 2;
    sceneObject()->SetPosition({target.x, target.y, t.z});
  } else {
    sceneObject()->SetPosition({target.x, t.y, t.z});
  }
  ChaySkillMoveOk();
}

void SkillRongRua::LateUpdate() {
  if (target.sqrMagnitude() < 1e-10f) return;
  Vec3 p = sceneObject()->position();
  p.x = target.x;
  sceneObject()->SetPosition(p);
}

void skillNoRongRua::UpdateAnim() {
  if (SceneObject* o = obj.Get()) o->SetActive(false);
}

}  // namespace game
