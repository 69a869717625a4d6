#pragma once
// The fighters' skill-object kinds. A fighter shows one of its hidden skill
// objects on an attack event; the object flies, strikes or dashes and, when
// its hit lands, runs its hit callback (the fighter's SkillMoveOk decides
// whom it hits). It hides itself when done, which makes it ready again.
// Every movement is multiplied and every wait divided by the battle speed
// factor (ReplayData::HeSoTocDo).
//
//   SkillEffect          homing projectile (late frame step), optional
//                        impact effect nokhicham; lands on the target
//   SkillEffectHacLong   homing projectile aimed 0.5 beyond the target, its
//                        body (child 0) raised 0.6 above the fighter
//   SkillEffect1         strike placed on the target; lands at once and
//                        hides on its own animation event
//   SkillEffect2         cast at the fighter (child 0, 0.4 s), then a strike
//                        falling onto the target (child 1, 0.15 s)
//   skillKyLan           dash along the field (physics step); lands on the
//                        first step after showing, hides 3 past the enemy tower

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/SkillDraController.h"

namespace game {

class SkillEffect : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<SkillEffect>& r) {
    ReflectBase(r);
    r.Field("nokhicham", &SkillEffect::nokhicham).Field("speed", &SkillEffect::speed);
  }
  engine::Ref<engine::SceneObject> nokhicham;  // impact effect, shown where it lands
  float speed = 15;                            // units per second

 protected:
  // Where the object starts: the fighter object's position.
  virtual engine::Vec3 ViTriBan(const DragonPVEController& f) const;
  // Where it flies to: the target's position.
  virtual engine::Vec3 DiemNgam(const engine::SceneObject& t) const { return t.position(); }

  void OnEnable() override;
  // The flight, one physics step at a time.
  void FixedUpdate() override;
};

class SkillEffectHacLong : public SkillEffect {
 public:
  static void Reflect(engine::Reflector<SkillEffectHacLong>& r) {
    ReflectBase(r);
    r.Field("speed", &SkillEffectHacLong::speed);
  }
  SkillEffectHacLong() { speed = 20; }

 protected:
  engine::Vec3 ViTriBan(const DragonPVEController& f) const override;
  engine::Vec3 DiemNgam(const engine::SceneObject& t) const override;
  void OnEnable() override;
  void Start() override;

 private:
  Team team_ = Team::TeamXanh;  // the fighter's side at the last launch
};

class SkillEffect1 : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<SkillEffect1>& r) { ReflectBase(r); }

 protected:
  void ABSUpdateAnimationSkill() override { An(); }
  void OnEnable() override;
};

class SkillEffect2 : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<SkillEffect2>& r) { ReflectBase(r); }

 protected:
  void OnEnable() override;

 private:
  engine::Routine DanhRoi();
};

class skillKyLan : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<skillKyLan>& r) { ReflectBase(r); }
  bool ok = true;  // the next physics step still delivers the hit

 protected:
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  Team team_ = Team::TeamXanh;  // the fighter's side at the last showing
};

}  // namespace game
