#pragma once
// RongRuaAttack: the turtle dragon. A long-range walker that stops 12 to 16
// units from the enemy front (by its stars) and drops a shell (SkillRongRua)
// on the front unit: up to lanmax units within (5, 5) of it are struck,
// twice as hard when it stands alone. Knock-back and stuns change nothing.
//
//   stars   reach  lanmax  maxStateIdle (idle events between attacks)
//   0-15    12     5       the template's
//   16-20   13     5       4
//   21-25   14     6       3
//   26-29   15     6       2
//   30+     16     7       1
//
// SkillRongRua lands the blow the moment it is shown and keeps its x while
// its animation plays; skillNoRongRua hides a part of the skill's template
// on an animation event.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/DraChuan.h"
#include "game/battle/SkillDraController.h"

namespace game {

class RongRuaAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongRuaAttack>& r) { ReflectBase(r); }
  RongRuaAttack() : DraChuan(Dang::Di, CachBan::SkillTrong) {}

  std::uint8_t lanmax = 5;  // units one blow can strike

  // The star table's row for sao stars.
  struct TheoSao {
    float tamdanhxa;
    std::uint8_t lanmax;        // 0: unchanged
    std::uint8_t maxStateIdle;  // 0: unchanged
  };
  static TheoSao BangSao(std::uint8_t sao);

  void AbsStart() override;
  void AbsUpdateAnimAttack() override;
  void SkillMoveOk() override;
  void DayLuiABS() override {}
  void Choang(float, bool) override {}
};

class SkillRongRua : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<SkillRongRua>& r) { ReflectBase(r); }
  // Where the shell fell (the zero point when unset); it hides the base's
  // target, which this kind does not use.
  engine::Vec3 target;

 protected:
  void ABSUpdateAnimationSkill() override { An(); }
  void OnEnable() override;
  void LateUpdate() override;
};

class skillNoRongRua : public engine::Component {
 public:
  static void Reflect(engine::Reflector<skillNoRongRua>& r) {
    r.Field("obj", &skillNoRongRua::obj).Method("UpdateAnim", &skillNoRongRua::UpdateAnim);
  }
  engine::Ref<engine::SceneObject> obj;
  // The animation event: hides obj.
  void UpdateAnim();
};

}  // namespace game
