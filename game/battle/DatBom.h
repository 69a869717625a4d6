#pragma once
// DatBom: the bomb the team skill "SkillDatBom" places among the units of
// one side. It ticks 2.9 s (divided by the playback speed), then hurts
// every unit of `Team` within a square reach of it, shows an explosion
// picture (children 0, 1, 2 in order) on the first three units hit, and
// goes 2 s later. Damage 500 * level + 250, reach 0.2 * level + 1 along x
// and along y. During replay playback it explodes without damage.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class DatBom : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DatBom>& r);

  // The damage and reach of a bomb of this level.
  static float SatThuong(float level) { return 500 * level + 250; }
  static float TamNo(float level) { return 0.2f * level + 1; }

  float level = 0;  // set by the placing skill before the bomb starts
  float dame = 0;   // set by the placing skill; the explosion does not use it
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> Team;  // the team root whose units are hurt

 protected:
  void Start() override;

 private:
  engine::Routine Chay();
  void No();
};

}  // namespace game
