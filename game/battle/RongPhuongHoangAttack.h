#pragma once
// RongPhuongHoangAttack: the phoenix. A flier firing first-free on attack
// events 1 and 3 with two projectiles; each landing is an area hit of 3
// units in (5, 5), half as strong again by day, with a knock-back when the
// latest firing was on event 3. It comes back once with full HP.

#include "game/battle/DraChuan.h"

namespace game {

class RongPhuongHoangAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongPhuongHoangAttack>& r) { ReflectBase(r); }
  RongPhuongHoangAttack() : DraChuan(Dang::Bay, CachBan::SkillTrong) {}

  bool hoisinh = true;  // the revive is still to come
  // Knock-back on the next landing: whether the latest firing was on event
  // 3 (the kind's own flag; the base's daylui is the knock-back pause).
  bool daylui = true;

  // The damage factor of a hit: 1.5 by day, else 1.
  static float HeSoNgayDem();

  void AbsStart() override { GanSkillMoveOk(1); }
  void AbsUpdateAnimAttack() override;
  void SkillMoveOk() override;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    MatMauHoiSinh(maumat, cs, setonline, hoisinh);
  }

 protected:
  bool LaSuKienBan() const override { return stateAnimAttack == 1 || stateAnimAttack == 3; }
};

}  // namespace game
