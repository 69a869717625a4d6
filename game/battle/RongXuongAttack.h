#pragma once
// RongXuongAttack: one fighter kind for eight dragon kinds. The template
// names the variant in loaiRong; at start the fighter picks its firing and
// its hit by it (the two lists below), and its stance, its win animation
// and, for the two-headed dragon, its HP and its damage intake follow the
// variant too.
//
//   variant       stance  firing                  hit
//   XuongMaTroi   walker  bone (object 0, always) area 5 in (6, 6), knock-back
//   NguyetLong    walker  first-free, events 1-2  area 3 in (4, 4)
//   Rong2Dau      flier   first-free, events 1-2  single; HP halved, one revive
//   RongCay       walker  plain (with a target)   single, then a 5 s slow
//   RongBang      flier   plain                   area 6 in (3, 3), 49 % slow each
//   RongDat       walker  plain                   single
//   RongSam       flier   plain                   single
//   KyLan         walker  first-free, event 1     every unit of the side, or the
//                                                 tower for 3000 when none is left
//
// A loaiRong outside these values leaves both lists empty: the fighter
// never fires and lands no hit.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/battle/DraChuan.h"

namespace game {

enum class RongLoai1 : int {
  XuongMaTroi = 0,
  NguyetLong = 1,
  Rong2Dau = 2,
  RongCay = 3,
  RongBang = 4,
  RongDat = 5,
  RongSam = 6,
  KyLan = 7,
};

class RongXuongAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<RongXuongAttack>& r) {
    ReflectBase(r);
    r.Field("loaiRong", &RongXuongAttack::loaiRong);
  }
  RongXuongAttack() : DraChuan(Dang::Di, CachBan::CoDinh) {}

  RongLoai1 loaiRong = RongLoai1::XuongMaTroi;
  // The firing and the hit chosen at start.
  std::vector<Action> actionUpdateAnimAttack;
  std::vector<Action> actionMoveSkillok;
  // The two-headed dragon's revive is still to come.
  bool hoisinh = true;

  // The stance of a variant: fliers are Rong2Dau, RongBang and RongSam.
  static bool LaBay(RongLoai1 loai);
  // The animation a variant shows at a win.
  static const char* AnimThang(RongLoai1 loai);

  void AbsStart() override;
  void ABSAnimatorRun() override;
  void ABSAnimatorAttack() override;
  void ABSAnimWin() override { animplay = AnimThang(loaiRong); }
  void AbsUpdateAnimAttack() override;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override;
  void SkillMoveOk() override;

 protected:
  bool LaSuKienBan() const override;

 private:
  // Bone firing: object 0 is shown on event 1 whether or not there is a
  // target; the index is recorded only with one.
  void BanXuong();
  // Plain firing: on event 1, with a target, object 0 recorded and shown.
  void BanThuong();
  // The qilin's hit on the target's whole side.
  void DanhCaDoi();
  // Moves skill object 0 to the fighter and shows it.
  void HienSkill0();
};

}  // namespace game
