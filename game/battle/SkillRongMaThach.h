#pragma once
// SkillRongMaThach: the magic-stone dragons' skill object. Shown, it stands
// at its fighter and lands the blow at once (without a target it hides and
// lands nothing); it stays shown until its own animation's event hides it.
// A blue fighter's object is mirrored once, when it first starts.

#include "game/battle/SkillDraController.h"

namespace game {

class SkillRongMaThach : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<SkillRongMaThach>& r) { ReflectBase(r); }

 protected:
  void ABSUpdateAnimationSkill() override { An(); }
  void Start() override;
  void OnEnable() override;
};

}  // namespace game
