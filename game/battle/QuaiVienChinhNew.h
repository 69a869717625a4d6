#pragma once
// QuaiVienChinhNew: the monster of the expedition battles. It takes blows
// as an ordinary fighter, fires skill object 0 on the first attack event
// of each attack and strikes up to three blue units within (3, 2) of the
// blue front: one critical roll for the whole blow makes it 5 x dame on
// every unit; the blue tower in the list costs it 3000. The dragon-care
// push places its templates straight under the red root, where it walks
// and fights from its wake.

#include "game/battle/QuaiDo.h"

namespace game {

class QuaiVienChinhNew : public QuaiDo {
 public:
  static void Reflect(engine::Reflector<QuaiVienChinhNew>& r) { ReflectBase(r); }

  void ABSAwake() override;
  void AbsUpdateAnimAttackk() override;
  void SkillMoveOkk() override;
};

}  // namespace game
