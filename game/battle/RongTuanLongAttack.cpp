/*
 * Gives the fighter's side an armour bonus for as long as the fighter exists; daCongGiap_ pairs
 * the one addition at start with the one removal at destruction.
 */
#include "game/battle/RongTuanLongAttack.h"

#include "engine/core/SceneObject.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

void RongTuanLongAttack::AbsStart() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage || daCongGiap_) return;
  stage->HienIconSkill(300, Cot(), TenIcon(), false);
  stage->SetBuffGiapall(saorong, team);
  daCongGiap_ = true;
  if (SceneObject* khien = sceneObject()->FindChild("khientuanlong")) {
    const engine::Vec3 s = khien->localScale();
    khien->SetLocalScale({s.x * 1.15f, s.y * 1.15f, s.z});
  }
}

void RongTuanLongAttack::LamChamABS(const dataLamCham& data) {
  dataLamCham lamCham = data;
  lamCham.eff.clear();
  lamCham.chia = 2;
  LamChamDefault(lamCham);
}

void RongTuanLongAttack::OnDestroy() {
  if (VienChinh* stage = VienChinh::vienchinh.Get(); stage && daCongGiap_) {
    stage->TaticonSkill(TenIcon(), Cot());
    // Subtracts the current saorong, so the stars must not change after AbsStart or a remainder
    // stays on the side.
    stage->SetBuffGiapall(-static_cast<float>(saorong), team);
    daCongGiap_ = false;
  }
  // The base clean-up runs whether or not a bonus was added.
  DraChuan::OnDestroy();
}

}  // namespace game
