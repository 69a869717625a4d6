#pragma once
// LanSuAttack: the lion-dance boss, a boss that stands in for the red tower
// (BossGiuTru). Its blow strikes the blue front and every other blue unit
// within (2.2, 2.2) of it, with no limit; each is first knocked back,
// slowed ("caylamcham", 1 s), stunned (0.2 to 1 s) and then hit with dame;
// the first unit of the blow whose critical roll succeeds takes 5 x dame
// before the rest ("chimang" over the boss). Its body's relay (LanSu)
// forwards no idle event, so it strikes on attack events 1, 3, 5 ...

#include "game/battle/BossGiuTru.h"

namespace game {

class LanSuAttack : public BossGiuTru {
 public:
  static void Reflect(engine::Reflector<LanSuAttack>& r) { ReflectGiuTru(r); }

  // The box of the blow around the blue front.
  static constexpr engine::Vec2 kVung{2.2f, 2.2f};

  void ABSAnimatorAttack() override { animplay = "Attack"; }
  void SkillMoveOkk() override;
};

}  // namespace game
