/*
 * Drives a boss that switches once, on low hp, from ordinary attacks to an endless timed cycle.
 * AbsMatMau detects the switch and calls Manden, which starts ChuKy. From then on the coroutine
 * sets animAttackboss, the shared state that picks both the animation in ABSAnimatorAttack and the
 * kind of blow in AbsUpdateAnimAttackk.
 */
#include "game/battle/BossHnew.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

namespace {

CheDoDau CheDo() {
  const VienChinh* stage = VienChinh::vienchinh.Get();
  return stage ? stage->chedodau : CheDoDau::Null;
}

void PanelToi(bool on) {
  const VienChinh* stage = VienChinh::vienchinh.Get();
  if (GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr) hud->SetPanelToi(on);
}

}  // namespace

std::optional<float> BossHnew::DameChieuCuoiTheoAi(int ai) {
  if (ai >= 0 && ai <= 7) return 5000.0f;
  switch (ai) {
    case 8:
      return 6000.0f;
    case 11:
      return 7000.0f;
    case 14:
      return 8000.0f;
    case 17:
      return 9000.0f;
    case 18:
      return 15000.0f;
    case 19:
      return 20000.0f;
    // Stages between the listed ones, such as 9 or 10, land here and leave damechieucuoi as it
    // was.
    default:
      return std::nullopt;
  }
}

void BossHnew::ABSAwake() {
  team = Team::TeamDo;
  QuaiDo::ABSAwake();
  if (CheDo() != CheDoDau::Halloween) return;
  const std::optional<std::uint8_t> ai = hooks.AiDangChon ? hooks.AiDangChon() : std::nullopt;
  if (!ai) {
    debug::LogWarning(
        "BossHnew: no Halloween screen to read the stage from; the final move keeps " +
        std::to_string(static_cast<int>(damechieucuoi)));
    return;
  }
  if (const std::optional<float> d = DameChieuCuoiTheoAi(*ai)) damechieucuoi = *d;
}

void BossHnew::ABSAnimatorAttack() {
  animplay = stateAnimAttack < maxStateAttack ? animAttackboss : "Idlle";
}

void BossHnew::AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) {
  if (CheDo() == CheDoDau::BossTG) {
    BaoDanhBossTG(maumat, cs);
  } else {
    MatMauDefault(maumat, cs, setonline);
  }
  // A boss that this blow killed does not darken the screen after its death.
  const SceneObject* unit = sceneObject()->parent();
  if (unit && unit->isDestroying()) return;
  // With Maxhp 13000 the switch comes at hp 10000 or less. Clearing den keeps later blows from
  // starting a second cycle beside the first.
  if (den && hp <= Maxhp / 1.3f) {
    animAttackboss = "Idlle";
    Manden();
    den = false;
    if (anim) anim->SetInteger("tancong", 2);
  }
}

void BossHnew::Die() {
  DragonPVEController::Die();
  // Death can come in the dark phase, so the overlay is lifted here and does not depend on the
  // cycle going on.
  PanelToi(false);
}

void BossHnew::AbsUpdateAnimAttackk() {
  if (animAttackboss != "Attack") {
    const VienChinh* stage = VienChinh::vienchinh.Get();
    const SceneObject* root = stage ? stage->TeamXanh.Get() : nullptr;
    // The walk starts at child 1, so child 0 of the blue root is not struck by this loop.
    for (int i = 1; root && i < root->ChildCount(); ++i) {
      if (DragonPVEController* dich = DichSong(root->Child(i)))
        dich->MatMau(damechieucuoi, this, false);
    }
    return;
  }
  if (stateAnimAttack == 1) BanSkill0();
}

void BossHnew::Manden() {
  PanelToi(true);
  StartRoutine(ChuKy());
}

engine::Routine BossHnew::ChuKy() {
  for (;;) {
    // Counted from the darkening, "Attack2" starts at 1.5 s, "Attack" at 11.5 s and the next dark
    // at 36.5 s. Only the first dark has "Idlle"; later ones keep "Attack".
    co_await engine::Wait(kToi);
    PanelToi(false);
    if (CheDo() != CheDoDau::Halloween) {
      damechieucuoi = 2000;
    } else if (hooks.isKichHoatGiamSucManh && hooks.isKichHoatGiamSucManh()) {
      damechieucuoi = 1000;
    }
    animAttackboss = "Attack2";
    co_await engine::Wait(kChieuCuoi);
    animAttackboss = "Attack";
    co_await engine::Wait(kThuong);
    PanelToi(true);
  }
}

}  // namespace game
