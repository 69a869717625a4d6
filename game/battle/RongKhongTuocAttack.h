#pragma once
// RongKhongTuocAttack: the peacock dragon. A walker with fixed firing whose
// every third normal hit makes it invulnerable for 2 s and whose sixth arms
// the fan animation "Attack_2": the fan strikes each enemy unit with a
// chance for a small damage and slows its animations, and shows the
// peacock icon of the peacock's side for the slow's duration. While that
// icon shows, no peacock of the same side fans.

#include <cstdint>
#include <string>

#include "game/battle/DraChuan.h"

namespace game {

class RongKhongTuocAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongKhongTuocAttack>& r) { ReflectBase(r); }
  RongKhongTuocAttack() : DraChuan(Dang::Di, CachBan::CoDinh) {}

  // Normal hits since the last fan.
  std::uint8_t landanh = 0;
  // The attack animation: "Attack_1" (normal) or "Attack_2" (the fan).
  std::string nameskillsd = "Attack_1";

  // The fan by stars: the slow's seconds and the chance per enemy unit (%).
  struct Quat {
    float giay;
    int tyLe;
  };
  static Quat QuatTheoSao(std::uint8_t sao);

  void ABSAnimatorAttack() override;
  void AbsUpdateAnimAttack() override;
  void SkillMoveOk() override;

 private:
  void SkillQuat();
};

}  // namespace game
