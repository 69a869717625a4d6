#pragma once
// RongMaTroiGiapAttack: the armoured will-o'-wisp dragon. A walker with
// armour points (GiapRong.h) whose blow strikes up to three units within
// (3, 2) of the enemy front and knocks each back. On the first event of an
// attack it shows skill object 0 at itself, with or without a target (the
// firing is recorded only with one).

#include "game/battle/DraChuan.h"
#include "game/battle/GiapRong.h"

namespace game {

class RongMaTroiGiapAttack : public CoGiap<DraChuan> {
 public:
  static void Reflect(engine::Reflector<RongMaTroiGiapAttack>& r) { ReflectGiap(r); }
  RongMaTroiGiapAttack() : CoGiap(Dang::Di, CachBan::CoDinh) {}

  void AbsUpdateAnimAttack() override;
  void SkillMoveOk() override;
};

}  // namespace game
