#pragma once
// BossGiuTru: a boss that stands in for the red tower (the kraken BossXucTu
// and the lion-dance boss LanSuAttack). Its screen places it from its
// template under the red root; it never walks, gets no spawn end and plays
// on the body's animator (child 0 of the unit), whose relay forwards the
// animation events. Every blow that reaches it (past its dodge roll) goes
// to the red tower, and the attacker is credited in the statistics
// whatever its own thongke; its own bar never moves. It waits in "Idlle"
// until the blue front comes within tamdanhxa or until it is first hit,
// then attacks for the rest of the fight: the first attack event of each
// count strikes (SkillMoveOkk, the kind's area blow), the next resets the
// count. Knock-backs, slows, stuns, sheep spells and replay or online HP
// changes do nothing to it; its own blows and dodges are not recorded.

#include "engine/core/Ref.h"
#include "game/battle/DraChuan.h"

namespace game {

class TruVienChinh;

class BossGiuTru : public DraChuan {
 public:
  // The fields of the base and the stats that come from the template (the
  // screen sets dame, and the lion's screen xuyengiap, afterwards).
  template <class T>
  static void ReflectGiuTru(engine::Reflector<T>& r) {
    ReflectBase(r);
    r.Field("dame", &DragonPVEController::dame)
        .Field("tamdanhxa", &DragonPVEController::tamdanhxa)
        .Field("netranh", &DragonPVEController::netranh)
        .Field("chimang", &DragonPVEController::chimang);
  }

  // The red tower, bound at wake.
  engine::Ref<TruVienChinh> hptru;

  void ABSAwake() override;
  void Updatee() override;
  void ABSAnimatorRun() override { animplay = "Idlle"; }
  void AbsUpdateAnimAttack() override { AbsUpdateAnimAttackk(); }
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override;
  void SetHp(float, bool) override {}
  void SetHpOnline(const EventJson&) override {}
  void SkillMoveOk() override {}
  void DayLuiABS() override {}
  void LamChamABS(const dataLamCham&) override {}
  void Choang(float, bool) override {}
  void BienCuuABS(float) override {}

  // The strike rule: event 1 strikes, any later one resets the count.
  void AbsUpdateAnimAttackk();
  // The kind's blow.
  virtual void SkillMoveOkk() = 0;

  // Whether the boss still waits for the blue front (the approach check is
  // installed).
  bool DangCho() const { return dangCho_; }

 protected:
  BossGiuTru() : DraChuan(Dang::Di, CachBan::CoDinh) {}

 private:
  void TiepCan();     // the approach check
  void BatDauDanh();  // attack now, and drop the approach check

  bool dangCho_ = false;
};

}  // namespace game
