#pragma once
// BossTGAttack: the world boss. Its hit points live on the server: every
// blow that reaches it (past its dodge roll) is credited to the attacker
// and reported with the push "DanhBossTG" (the amount before armour, in the
// general number form), and its own hp and bar never move; the world-boss
// screen sets them from the server's pushes. Its blow is 99999 on the unit
// it lands on, through that unit's intake, or 3000 on the blue tower. It
// fires skill object 0 on the first two of every three attack events and
// records no statistics of its own.

#include "game/battle/QuaiDo.h"

namespace game {

class BossTGAttack : public QuaiDo {
 public:
  static void Reflect(engine::Reflector<BossTGAttack>& r) { ReflectBase(r); }

  // The blow on the unit it lands on.
  static constexpr float kDonBoss = 99999;

  void ABSAwake() override;
  void ABSAnimatorAttack() override { animplay = "Attack"; }
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override;
  void AbsUpdateAnimAttackk() override;
  void SkillMoveOkk() override;
};

}  // namespace game
