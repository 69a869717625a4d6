/*
 * Throws the bone once on waking, then fights as a walker whose first attack changes its gait for
 * good. ABSAnimatorAttack switches animplayrun and the speed, and the run animation reads
 * animplayrun from then on. The idle name drawn at the start of an idle cycle is also what the
 * attack falls back to after its last event.
 */
#include "game/battle/RongMatXeAttack.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

// Matches anywhere in the name, so variants such as "RongMaTroiGiap" count as well.
bool RongMatXeAttack::LaXuongHoacMaTroi(const std::string& nameobj) {
  return nameobj.find("RongXuong") != std::string::npos ||
         nameobj.find("RongMaTroi") != std::string::npos;
}

void RongMatXeAttack::NemXuong() {
  SceneObject* xuong = xuongMatXe.Get();
  const VienChinh* stage = VienChinh::vienchinh.Get();
  if (!xuong || !stage) return;
  // The side is read from the team root: the stats come after the wake.
  const SceneObject* unit = sceneObject()->parent();
  const SceneObject* root = unit ? unit->parent() : nullptr;
  const bool xanh = root ? root->name() == "TeamXanh" : team == Team::TeamXanh;
  const SceneObject* tru = xanh ? stage->TruDo.Get() : stage->TruXanh.Get();
  if (!tru) return;
  engine::Vec3 p = xuong->position();
  p.y += engine::Random::Range(0.0f, 3.0f);
  p.z = 0;
  xuong->SetPosition(p);
  // With the enemy tower at x = 12 a blue bone flies to 37 and a red one to -13.
  StartRoutine(BayXuong(xuongMatXe, tru->position().x + (xanh ? kQuaTru : -kQuaTru)));
}

engine::Routine RongMatXeAttack::BayXuong(engine::Ref<SceneObject> xuong, float x) {
  if (SceneObject* o = xuong.Get()) {
    const engine::Vec3 p = o->position();
    // The callback holds its own Ref and tests it, because the bone may already be gone when the
    // flight ends.
    engine::Tween::Move(o, {x, p.y, p.z}, kGiayBay).OnComplete([xuong] {
      if (xuong) engine::Destroy(xuong.Get());
    });
  }
  co_await engine::Wait(kGiayBay);
}

void RongMatXeAttack::ABSAnimatorAttack() {
  animplay = stateAnimAttack < maxStateAttack ? "Attack" : animplayIdle;
  animplayrun = "Walking";
  // Done once only: setting both speeds at every attack would overwrite changes made to them in
  // between, such as a slow.
  if (!setSpeedDefault) {
    setSpeedDefault = true;
    speed = maxspeed = kTocDoSau;
  }
}

void RongMatXeAttack::AbsUpdateAnimIdle() {
  if (stateAnimIdle == 0) animplayIdle = AnimIdle(engine::Random::Range(0, 100));
}

void RongMatXeAttack::SkillMoveOk() {
  // The factor is asked per struck unit: 2 for the bone and will-o'-wisp kinds, 1 for the rest.
  DanhDon(ThuTuChiMang::TruocTru, kMatTru, [](const DragonPVEController& dich) {
    return LaXuongHoacMaTroi(dich.nameobj) ? 2.0f : 1.0f;
  });
}

}  // namespace game
