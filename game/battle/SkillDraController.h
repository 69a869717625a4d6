#pragma once
// The base of a fighter's skill objects (projectiles, strikes, dashes). A
// skill object is a child of the fighter object in the skill template; at
// its first activation it binds its fighter and moves under the stage's
// skill layer (VienChinh::ObjSkill), keeping its world position, so that it
// flies independently of the unit. Hidden after its fighter is gone, it
// destroys itself.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class DragonPVEController;

class SkillDraController : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SkillDraController>& r) { ReflectBase(r); }
  // The base's fields and methods, for the Reflect of a kind.
  template <class T>
  static void ReflectBase(engine::Reflector<T>& r) {
    r.Method("UpdateAnimationSkill", &SkillDraController::UpdateAnimationSkill);
  }
  // The fighter that owns the object.
  engine::Ref<DragonPVEController> controller;
  // The unit or tower the object is aimed at (set by the kinds).
  engine::Ref<engine::SceneObject> target;
  // The hit callback: run in order when the object lands; empty means it
  // lands without a hit.
  std::vector<std::function<void()>> skillmoveok;

  // The skill's animation event.
  void UpdateAnimationSkill() { ABSUpdateAnimationSkill(); }

 protected:
  // The kinds' steps: at creation, and on the skill's animation event.
  virtual void ABSAwake() {}
  virtual void ABSUpdateAnimationSkill() {}

  // Runs the hit callback once (on a copy: an action may change the list).
  void ChaySkillMoveOk();
  // Hides the object; hidden, it is ready for the next attack.
  void An();

  void Awake() override;
  void OnDisable() override;
};

}  // namespace game
