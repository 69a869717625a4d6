#pragma once
// On a battle unit: forwards the unit's animation events to its fighter
// (the child "SkillDra").

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class DragonPVEController;

class DraUpdateAnimator : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DraUpdateAnimator>& r);

  void SpawmComplete();
  void UpdateAnimIdle();
  void UpdateAnimAttack();

 private:
  DragonPVEController* Fighter() const;
};

}  // namespace game
