#pragma once
// RongTuanLongAttack: the shield dragon. A walker with fixed firing and the
// single hit; while it lives its side's units take its stars as extra
// percentage armour (added at start, taken back when its unit is
// destroyed, so several shield dragons add up) and its shield icon shows
// in its side's column. It is immune to knock-back, and every slow halves
// its speeds whatever the slow's divisor, without an effect picture.

#include <string>

#include "game/battle/DraChuan.h"

namespace game {

class RongTuanLongAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongTuanLongAttack>& r) { ReflectBase(r); }
  RongTuanLongAttack() : DraChuan(Dang::Di, CachBan::CoDinh) {}

  // The icon column of the fighter's side ("Xanh" or "Do") and its icon.
  const char* Cot() const { return team == Team::TeamXanh ? "Xanh" : "Do"; }
  std::string TenIcon() const { return std::string("iconKhienTuanLong") + Cot(); }

  void AbsStart() override;
  void DayLuiABS() override {}
  void LamChamABS(const dataLamCham& data) override;

 protected:
  void OnDestroy() override;

 private:
  // The bonus was added (at start): the destruction takes it back.
  bool daCongGiap_ = false;
};

}  // namespace game
