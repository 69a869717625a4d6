#pragma once
// QuaiDo: the red-side fighters that walk in from their wake rather than
// from their spawn end: the world boss (BossTGAttack) and the expedition
// monster (QuaiVienChinhNew). Their wake binds the fighter to the unit's
// animation receiver, installs the red walk step (so that a template
// placed straight under the red root fights without the battle spawn) and
// binds the kind's blow SkillMoveOkk to every skill object. A
// "SpawmComplete" from their template installs no second walk step.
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
};

}  // namespace game
