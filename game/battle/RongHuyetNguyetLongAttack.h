#pragma once
// RongHuyetNguyetLongAttack: the blood-moon dragon. A walker that fires its
// first hidden skill object on the first two events of each attack (none on
// later ones) and strikes up to four units within (4, 4) of the enemy
// front; stuns change nothing. Its tail carries a particle effect
// (scaleduoi: unit child 1 > its child 0 > "Tail" > its child 0) whose
// particles follow their direction of motion on the blue side; a template
// without that path aligns nothing and the dragon fights as usual.

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/DraChuan.h"

namespace game {

class RongHuyetNguyetLongAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongHuyetNguyetLongAttack>& r) { ReflectBase(r); }
  RongHuyetNguyetLongAttack() : DraChuan(Dang::Di, CachBan::SkillTrong) {}

  engine::Ref<engine::ParticleSystem> scaleduoi;  // the tail's effect, found at start

  void AbsStart() override;
  void SkillMoveOk() override { DanhVung(4, {4, 4}); }
  void Choang(float, bool) override {}

 protected:
  bool LaSuKienBan() const override { return stateAnimAttack == 1 || stateAnimAttack == 2; }
};

}  // namespace game
