#pragma once
// The blue-eyed fire dragons. Fliers that start skill object 0 at
// themselves on the first event of an attack (recorded as index 0, with or
// without a target, even while it is still shown) and whose single blow
// grows five-fold on a rhythm of their attacks: the counter danh steps once
// when an attack's last event fires and once in each blow on a unit; a blow
// that finds it above 3 resets it to 0 and strikes five-fold, so from 1 the
// five-fold blow falls on attacks 2, 5, 8, ... (with one event per attack).
// The sapphire variant ("RongLuaMatXanhSapphire") strikes half again as hard
// at night. A blow on a tower costs it 3000 and leaves the counter alone.
//
//   RongLuaMatXanhAttack      LoaiRong other than "RongLuaMatXanh" (template)
//                             turns it into the plain fire dragon: the single
//                             hit with the critical roll after the tower test
//   RongLuaMatXanhGiapAttack  the blue-eyed blow always, armour points
//                             (GiapRong.h), "Win" at a win

#include <cstdint>
#include <string>

#include "game/battle/DraChuan.h"
#include "game/battle/GiapRong.h"

namespace game {

class RongLuaMatXanhAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongLuaMatXanhAttack>& r) {
    ReflectBase(r);
    r.Field("LoaiRong", &RongLuaMatXanhAttack::LoaiRong);
  }
  RongLuaMatXanhAttack() : DraChuan(Dang::Bay, CachBan::CoDinh) {}

  std::string LoaiRong = "RongLuaMatXanh";
  Action actionSkillMoveOk;  // the blow chosen at start
  std::uint8_t danh = 1;     // the rhythm of the five-fold blow

  void AbsStart() override;
  void AbsUpdateAnimAttack() override;
  void SkillMoveOk() override;

 protected:
  // The blue-eyed blow and the plain fire blow.
  void SkillMoveOkRongLuaMatXanh();
  void SkillMoveOkRongLua() { DanhDon(ThuTuChiMang::SauTru); }
};

class RongLuaMatXanhGiapAttack : public CoGiap<RongLuaMatXanhAttack> {
 public:
  static void Reflect(engine::Reflector<RongLuaMatXanhGiapAttack>& r) { ReflectGiap(r); }

  void AbsStart() override {}
  void ABSAnimWin() override { animplay = "Win"; }
  void SkillMoveOk() override { SkillMoveOkRongLuaMatXanh(); }
};

}  // namespace game
