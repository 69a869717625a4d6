#pragma once
// RongVangBacAttack: the gold-silver dragon. A walker with fixed firing
// whose hit strikes up to 3 units in (1, 1): one critical roll for the
// whole hit (5 x dame), the area hit's one-critical rule on top, one
// knock-back decision for all, a 0.4 s stun on each unit hit, and 1 s of
// invulnerability on every fourth hit.

#include <cstdint>

#include "game/battle/DraChuan.h"

namespace game {

class RongVangBacAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongVangBacAttack>& r) { ReflectBase(r); }
  RongVangBacAttack() : DraChuan(Dang::Di, CachBan::CoDinh) {}

  std::uint8_t danh = 0;  // hits since the last invulnerability

  void SkillMoveOk() override;
};

}  // namespace game
