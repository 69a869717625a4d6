#pragma once
// The animation relays on the bodies of the tower-bound bosses (child 0 of
// the unit, which carries their animator): XucTu on the kraken's body
// passes attack and idle events to the fighter; LanSu on the lion's body
// passes attack events, plays its particle effect ("UseSkill") and bursts
// three particles ("Emit"). Each finds the fighter on the unit's child
// "SkillDra" at start.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/battle/DragonPVEController.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class XucTu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<XucTu>& r) {
    r.Method("UpdateAnimAttack", &XucTu::UpdateAnimAttack)
        .Method("UpdateAnimIdle", &XucTu::UpdateAnimIdle);
  }

  engine::Ref<DragonPVEController> controller;

  void UpdateAnimAttack();
  void UpdateAnimIdle();

 protected:
  void Start() override;
};

class LanSu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<LanSu>& r) {
    r.Method("UpdateAnimAttack", &LanSu::UpdateAnimAttack)
        .Method("UseSkill", &LanSu::UseSkill)
        .Method("Emit", &LanSu::Emit);
  }

  // Particles let out at once by Emit.
  static constexpr int kSoHat = 3;

  // The first particle effect on the relay's object or below it.
  engine::Ref<engine::ParticleSystem> skill;
  engine::Ref<DragonPVEController> controller;

  void UpdateAnimAttack();
  void UseSkill();
  void Emit();

 protected:
  void Start() override;
};

}  // namespace game
