#pragma once
// DraChuan: the standard attacker. It fills every slot of the fighter base
// with the standard body, so that a fighter kind derives from it and names
// only where it departs. A kind chooses at construction whether it walks
// ("Walking"/"Idlle") or flies ("Flying" for both) and which firing rule
// its attack events take; its hit is the single hit unless it overrides
// SkillMoveOk (e.g. with DanhVung for an area hit).
//
//   class RongX : public DraChuan {
//    public:
//     static void Reflect(engine::Reflector<RongX>& r) { ReflectBase(r); }
//     RongX() : DraChuan(Dang::Bay, CachBan::SkillTrong) {}
//     void SkillMoveOk() override { DanhVung(3, {2, 1}); }
//   };
//
// Firing rules (AbsUpdateAnimAttack, after the base counted the event):
//   CoDinh      fixed: on event 1, record index 0 and show skill object 0
//   SkillTrong  first-free: on the events of LaSuKienBan (event 1 by
//               default), the first hidden skill object, if there is a
//               target, is recorded, moved to the fighter and shown
//   CanChien    melee: on event 1, with a target, the hit lands at once
// Hits: a target that is gone, dying or a unit without a fighter takes
// nothing; a tower ("trudo"/"truxanh") takes KillTru(3000) without a
// critical bonus.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/DragonPVEController.h"

namespace game {

class DraChuan : public DragonPVEController {
 public:
  enum class Dang : std::uint8_t { Di, Bay };                          // walker, flier
  enum class CachBan : std::uint8_t { CoDinh, SkillTrong, CanChien };  // firing rule

  // The tower's loss from one hit.
  static constexpr float kMatTru = 3000;

  // The critical roll decided on the draw r (1..99): r not above chimang.
  static bool ChiMangTrung(float chimang, int r) { return static_cast<float>(r) <= chimang; }
  // A tower of the stage, known by its name.
  static bool LaTru(const engine::SceneObject& o);

  // ---- the standard slots
  void ABSAwake() override {}
  void AbsStart() override {}
  void Updatee() override {}
  void ABSAnimatorRun() override { DatAnim(AnimChay()); }
  void ABSAnimatorAttack() override;
  void AbsUpdateAnimIdle() override {}
  void ABSAnimWin() override { animplay = AnimDung(); }
  void AbsUpdateAnimAttack() override;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override {
    MatMauDefault(maumat, cs, setonline);
  }
  void SetHp(float fillhp, bool setonline) override { SetHpDefault(fillhp, setonline); }
  void SetHpOnline(const EventJson& data) override { SetHpOnlineDefault(data); }
  void SkillMoveOk() override { DanhDon(); }
  void DayLuiABS() override { DayLuiDefault(0); }
  void LamChamABS(const dataLamCham& data) override { LamChamDefault(data); }
  void BienCuuABS(float time) override { BienCuuDefault(time); }

 protected:
  DraChuan(Dang dang, CachBan cachBan) : dang_(dang), cachBan_(cachBan) {}

  // The run and idle animations of the kind's stance.
  const char* AnimChay() const { return dang_ == Dang::Di ? "Walking" : "Flying"; }
  const char* AnimDung() const { return dang_ == Dang::Di ? "Idlle" : "Flying"; }

  // ---- firing rules
  void BanCoDinh();
  // Fires the first hidden skill object; false when none fired.
  bool BanSkillTrong();
  void DanhGan();
  // Moves skill object i to the fighter and shows it (a shown one starts
  // again from the fighter).
  void HienSkillTaiRong(std::size_t i);
  // The attack events on which first-free firing fires.
  virtual bool LaSuKienBan() const { return stateAnimAttack == 1; }

  // ---- hit rules
  // The critical roll (1..99 against chimang); on success the "chimang"
  // popup over this fighter.
  bool ChiMang();
  // When the single hit makes its critical roll: before the tower test (a
  // tower hit may show "chimang") or after it (a tower hit rolls nothing).
  enum class ThuTuChiMang : std::uint8_t { TruocTru, SauTru };
  // The single hit on Target: dame, 5 x dame on a critical success; a tower
  // takes matTru instead. heSoDich, when given, multiplies the blow by the
  // unit hit.
  using HeSoDich = float (*)(const DragonPVEController& dich);
  void DanhDon(ThuTuChiMang thuTu = ThuTuChiMang::TruocTru, float matTru = kMatTru,
               HeSoDich heSoDich = nullptr);
  // The area hit: up to n units of the target's side within box of its
  // front unit (PVEManager::GetDraDungTruoc), each taking dame x heSo, the
  // first critical one 5 x more before it; them runs on every unit hit.
  void DanhVung(std::uint8_t n, engine::Vec2 box, float heSo = 1,
                const std::function<void(DragonPVEController&)>& them = {});
  // The area hit's rule on a given list of units (a tower in it takes
  // KillTru(3000)), in list order.
  void DanhNhieu(const std::vector<engine::SceneObject*>& list, float heSo = 1,
                 const std::function<void(DragonPVEController&)>& them = {});

  // The intake of a kind with one revive: the hit through GetHpTru; at 0 HP
  // or less, while hoisinh holds, it turns false and the fighter comes back
  // with full HP and the "hoisinh" popup, else it dies.
  void MatMauHoiSinh(float maumat, DragonPVEController* cs, bool setonline, bool& hoisinh);

  // The fighter of a live unit that can still be hit; null for a tower,
  // a unit gone or dying, or one without a fighter.
  static DragonPVEController* DichSong(const engine::SceneObject* unit);
  // Records that this unit fired skill object i.
  void GhiSkill(std::size_t i) const;

 private:
  Dang dang_;
  CachBan cachBan_;
};

}  // namespace game
