#pragma once
// BienCuu: the sheep spell on one unit (made by
// DragonPVEController::BienCuuDefault from "GameData/Skill/SkillBienCuu",
// named "BienCuu" under the unit). Child 0 is the puff, child 1 the sheep
// with the animator's bool "dichuyen". It hides the dragon, weakens the
// fighter (1 damage, reach 2, base speed 0.3), shows puff 0.6 s, sheep
// `time` s, puff 0.6 s, then restores the fighter and goes; a flier sinks to
// its shadow first and climbs back at 10 units per second afterwards.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class DragonPVEController;

class BienCuu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BienCuu>& r);

  float time = 0;      // seconds as a sheep
  float damerong = 0;  // the fighter's dame before the spell
  engine::Ref<engine::Animator> animcuu;
  engine::Ref<DragonPVEController> chiso;     // the enchanted fighter
  engine::Ref<engine::SceneObject> bongrong;  // the flier's shadow, out of the unit
  float vecy = 0;                             // the flier's height before the spell
  bool bayve = false;                         // the spell is over
  bool rongbay = false;                       // the unit was flying
  float tamxa = 0;
  float speed = 0;
  float maxspeed = 0;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Routine Chay();
  void ShowDragon(bool on);
  void BayXong();
};

}  // namespace game
