#pragma once
// The magic-stone dragons, three kinds of rising strength. Each walks
// ("Walking"), rests and wins in "Flying", fires its first hidden skill
// object (SkillRongMaThach) on the first event of an attack and strikes up
// to ten units within (6, 6) of the enemy front, half again as hard at
// night, knocking every unit it strikes back; a tower in the list takes
// 3000 with no factor.
//
//   RongMaThach1Attack  knock-back
//   RongMaThach2Attack  knock-back, then both speeds halved for 3 s
//   RongMaThach3Attack  as the second, and five-fold on a rhythm: danh
//                       steps once per blow, so from 1 the five-fold blow
//                       falls on blows 4, 9, 14, ...

#include <cstdint>

#include "game/battle/DraChuan.h"
#include "game/battle/dataLamCham.h"

namespace game {

// The body the three kinds share.
class RongMaThach : public DraChuan {
 public:
  void ABSAnimatorRun() override { animplay = "Walking"; }

 protected:
  RongMaThach() : DraChuan(Dang::Bay, CachBan::SkillTrong) {}
  // The blow: the area hit with dame x heSo (x 1.5 at night); with lamCham
  // every struck unit is slowed after its knock-back.
  void DanhMaThach(float heSo, bool lamCham);
  // The slow of the second and third kinds: 3 s at half speed, no effect.
  static dataLamCham LamCham() { return dataLamCham{3, "", 2, "0", false, false}; }
};

class RongMaThach1Attack : public RongMaThach {
 public:
  static void Reflect(engine::Reflector<RongMaThach1Attack>& r) { ReflectBase(r); }
  void SkillMoveOk() override { DanhMaThach(1, false); }
};

class RongMaThach2Attack : public RongMaThach {
 public:
  static void Reflect(engine::Reflector<RongMaThach2Attack>& r) { ReflectBase(r); }
  void SkillMoveOk() override { DanhMaThach(1, true); }
};

class RongMaThach3Attack : public RongMaThach {
 public:
  static void Reflect(engine::Reflector<RongMaThach3Attack>& r) { ReflectBase(r); }
  std::uint8_t danh = 1;  // the rhythm of the five-fold blow
  void SkillMoveOk() override;
};

}  // namespace game
