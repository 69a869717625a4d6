#pragma once
// QuaiDo: the red-side fighters that walk in from their wake rather than
// from their spawn end: the world boss (BossTGAttack), the expedition
// monster (QuaiVienChinhNew) and the Halloween boss (BossHnew). Their wake
// binds the fighter to the unit's animation receiver, installs the red
// walk step (so that a template placed straight under the red root fights
// without the battle spawn) and binds the kind's blow SkillMoveOkk to every
// skill object. A "SpawmComplete" from their template installs no second
// walk step.
//
// Against the standard attacker: "Idlle" while walking, no knock-back, no
// slow, no online HP echo; the attack event runs AbsUpdateAnimAttackk and
// the blow is SkillMoveOkk, which the kinds give.

#include <vector>

#include "game/battle/DraChuan.h"

namespace game {

class QuaiDo : public DraChuan {
 public:
  // The attack-event rule and the blow, added at wake.
  std::vector<Action> actionUpdateAnimAttack;
  std::vector<Action> actionMoveSkillok;

  void ABSAwake() override;
  void ABSAnimatorRun() override { animplay = "Idlle"; }
  void AbsUpdateAnimAttack() override { AbsUpdateAnimAttackk(); }
  void SetHpOnline(const EventJson&) override {}
  void SkillMoveOk() override {}
  void DayLuiABS() override {}
  void LamChamABS(const dataLamCham&) override {}

  // The kind's attack-event rule and its blow.
  virtual void AbsUpdateAnimAttackk() = 0;
  virtual void SkillMoveOkk() = 0;

 protected:
  QuaiDo() : DraChuan(Dang::Di, CachBan::CoDinh) {}

  // With a target, skill object 0 is moved to the fighter and shown
  // (nothing is recorded for a replay).
  void BanSkill0();
  // The blow of up to three units within (3, 2) of Target's front: one
  // critical roll for the whole blow makes it 5 x dame on every unit; a
  // tower in the list costs the enemy tower matTru.
  void DanhBaDon(float matTru);
  // A blow on a boss whose hit points live on the world-boss server: the
  // attacker (when there is one) is credited, and "DanhBossTG" is emitted
  // with the amount in the general number form.
  static void BaoDanhBossTG(float maumat, DragonPVEController* cs);
};

}  // namespace game
