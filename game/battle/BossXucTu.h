#pragma once
// BossXucTu: the kraken of the tentacle battles, a boss that stands in for
// the red tower (BossGiuTru). Its blow strikes up to five blue units within
// (2, 2) of the blue front, nearest first, with one critical success at
// most (that unit takes 5 x dame, then dame); a tower in the list is
// skipped. The tentacle effect skillXuTu shows on every blow, at the first
// candidate's x, and hides 0.6 s later. Its body's relay (XucTu) forwards
// attack and idle events, so an idle event between attack events lets
// every attack event strike.

#include "engine/core/Ref.h"
#include "game/battle/BossGiuTru.h"

namespace game {

class BossXucTu : public BossGiuTru {
 public:
  static void Reflect(engine::Reflector<BossXucTu>& r) {
    ReflectGiuTru(r);
    r.Field("skillXuTu", &BossXucTu::skillXuTu);
  }

  // The hide of the tentacle effect after a blow, seconds.
  static constexpr float kAnHieuUng = 0.6f;

  // The tentacle effect shown on each blow.
  engine::Ref<engine::SceneObject> skillXuTu;

  void SkillMoveOkk() override;
};

}  // namespace game
