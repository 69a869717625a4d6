#pragma once
// BossH: the attacker of an older boss of the red side, next to its ChiSo.
// Like the expedition monster it follows the red side's target and walks
// left until the target is in reach, then attacks with the animator's
// "tancong" = `tancong`. The first frame it attacks at or below
// Maxhp / 1.3 hit points starts its rage: "tancong" 0 for 3 s, then, over
// and over, 10 s of area attack (2, whose animation calls DanhAll) and 28 s
// of normal attack (1). It is not knocked back (ChiSo::daylui false at
// start) unless its own pushes start its ChiSo's recovery.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "game/battle/older/ChiSo.h"

namespace engine {
class Animator;
}

namespace game {

class BossH : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<BossH>& r);

  engine::Ref<engine::SceneObject> TeamXanh;  // found at creation by its name
  engine::Ref<engine::Animator> anim;
  bool chay = true;
  bool danh = false;
  bool den = true;  // the rage has not started yet
  engine::Ref<ChiSo> chiso;
  int tancong = 1;  // 1 normal attack, 2 area attack, 0 pause

  // Starts one more attack cycle (3 s pause, 10 s area attack, 25 s normal
  // attack, again), beside any running one.
  void Manden();
  // The area attack: 3000 to every blue unit with the boss as attacker, or
  // 5000 to the blue tower when the blue side has no unit.
  void DanhAll();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine ChuKy();
};

}  // namespace game
