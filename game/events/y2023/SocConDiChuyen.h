#pragma once
// A squirrel of the sea-monster war (EventDaiChienThuyQuai): from its start
// it walks its route, one spot drawn from each waypoint group in turn. A
// third group "pontnhatren" turns it round; from a fourth group "pont4" it
// wades (splash on, shadow off, slower). A route that ends at "pontnhatren"
// hands the squirrel in: it hides and 0.75 s later the open screen puts out
// an armoured squirrel there. Any other route ends in the "Attack" state,
// whose events call Attack (a hit) and UpdateStateAnimation (the second one
// removes the squirrel).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class SocConDiChuyen : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SocConDiChuyen>& r);

  // The route: waypoint groups in walking order; a group's children are its
  // spots.
  std::vector<engine::Ref<engine::SceneObject>> points;
  float speed = 2;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> Nuoc, bong;
  std::uint8_t update = 0;

  // Walking speed in the water.
  static constexpr float kSpeedInWater = 1.5f;
  // How close a walk gets to its spot.
  static constexpr float kArrived = 0.1f;
  // From the hand-in to the armoured squirrel.
  static constexpr float kHandInSeconds = 0.75f;

  engine::Routine MoveAndAttack();
  engine::Routine MoveToPoint(engine::Ref<engine::SceneObject> target);
  // Animation events of the attack.
  void Attack();
  void UpdateStateAnimation();

 protected:
  void Start() override;

 private:
  void HandIn();
};

}  // namespace game
