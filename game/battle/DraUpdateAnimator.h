#pragma once
// The animation receiver on every battle unit: passes the unit's animation
// events to its fighter (bound by the unit set-up) or, for a replayed unit,
// to its replay driver; keeps the unit's dot on the battle minimap (at the
// highest graphics quality) and takes the unit's shadow and dot with it when
// the unit goes, even when the shadow was moved out of the unit.
// HacLongUpdateAnimator is the black dragon's receiver.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class DragonPVEController;

class DraUpdateAnimator : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DraUpdateAnimator>& r);

  // The unit's fighter; empty for a replayed unit.
  engine::Ref<DragonPVEController> DragonPVEControllerr;
  // The body's shadow "bong" and the unit's minimap dot.
  engine::Ref<engine::SceneObject> bongrong;
  engine::Ref<engine::SceneObject> chamdo;

  void SpawmComplete();
  void UpdateAnimIdle();
  void UpdateAnimAttack();
  // At the highest quality: a minimap dot, green for a blue unit.
  void CreateChamDo();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

class HacLongUpdateAnimator : public DraUpdateAnimator {
 public:
  static void Reflect(engine::Reflector<HacLongUpdateAnimator>& r);
  // The unit's black-dragon fighter.
  engine::Ref<DragonPVEController> hacLongAttack;
  // The black dragon's rage event, passed to its fighter.
  void UpdateAnimCuongNo();

 protected:
  void Start() override;
};

}  // namespace game
