#pragma once
// HacLongAttack: the black dragon ("RongHacLong"). A flier with two
// projectiles (skill objects 0 and 1, fired on attack events 1 and 4) and
// three skills:
//   CuongNo   rage: invulnerable until its animation's event
//             (UpdateAnimCuongNo), then a rage projectile (objects 2 to 5)
//             on every attack event and a critical bonus for
//             MaxtimeCuongNo + 1 s; the camera shakes ten times
//   HapHuyet  life steal, 1 s after the use: 100 for itself and
//             HutHpChoToanDoi more for every unit of its side, for
//             MaxtimeHapHuyet + 1 s
//   DoatMenh  the claw (object 6, HacLongDoatMenh), 1.2 s after the use:
//             the strongest enemy takes 9999 in the modes against the
//             computer and dies outright in the others
// It comes back twice with full HP; its death fires the claw once more and
// leaves its unit hidden under the skill layer for 5 s.
//
// The player's side uses the skills through one HUD skill button
// ("DienKienTuThan", drawn by the stage); the computer's side by itself:
// rage at its first attack, then a random skill every timeCDskill seconds.
// In the online arena a use is only sent; it is carried out when the
// server passes it back (FuncInvokeOnline with the flag true).
//
// Critical chance: the own value is kept while rage lasts; rage shows it
// raised by chiMangCuongNo (at most 100) and its end gives the own value
// back, so a rage renewed during rage adds its bonus once.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/reflection/Value.h"
#include "game/battle/DraChuan.h"
#include "game/battle/SkillDraController.h"

namespace game {

class HacLongAttack : public DraChuan {
 public:
  static void Reflect(engine::Reflector<HacLongAttack>& r);
  HacLongAttack() : DraChuan(Dang::Bay, CachBan::SkillTrong) {}

  // The skill objects: normal projectiles, rage projectiles, the claw.
  static constexpr std::size_t kDanDau = 0, kDanCuoi = 1;
  static constexpr std::size_t kCuongNoDau = 2, kCuongNoCuoi = 5;
  static constexpr std::size_t kDoatMenh = 6;
  // The claw's blow in the modes against the computer.
  static constexpr float kSatThuongDoatMenh = 9999;

  // The star-dependent values (saorong).
  struct ChiSoSao {
    float MaxtimeCuongNo;
    float chiMangCuongNo;
    float HutHpChoToanDoi;
  };
  // The values for sao stars; below 16 the initial ones (5, 5, 25).
  static ChiSoSao ChiSoTheoSao(std::uint8_t sao);

  float timeCDskill = 12;
  std::uint8_t hoisinh = 0;  // revives used
  bool CuongHoa = false;
  bool isHapHuyet = false;
  float timeCuongNo = 0;
  float MaxtimeCuongNo = 5;
  float timeHapHuyet = 0;
  float MaxtimeHapHuyet = 5;
  float chiMangCuongNo = 5;
  float HutHpChoToanDoi = 25;
  engine::Ref<engine::SceneObject> TargetDoatMenh;
  std::map<std::string, std::function<void(const std::vector<engine::Value>&)>, std::less<>>
      methodMap;
  float timeCDbiDong = 0;
  bool BiDong = false;
  bool isCuongNoStart = false;

  // ---- the skills; setonline marks a use coming back from the online server
  void CuongNo(bool setonline);
  void HapHuyet(bool setonline);
  void DoatMenh(bool setonline);
  void SDDoatMenh(bool setonline);
  // The claw's strike (its animation event).
  void DoatMenhOk();
  // The player's side: the HUD's third skill slot cools down timeCDskill.
  void UseSkill();
  // End of the rage animation.
  void UpdateAnimCuongNo();
  // The computer's random skill use.
  void AutoKichHoatSkill();
  // The same decided on the draw r in [0, 1]: below 0.4 "CuongNo", below
  // 0.7 "HapHuyet", else "DoatMenh" (the HUD's card draw, one table).
  void KichHoatSkill(float r);
  void ChiSoCuongNo();
  void ChiSoHapHuyet();
  void LoadAllChiSo();
  void StartBiDong();
  void KichHoatCuongNoStart();

  // The rage's screen shake: ten times wait 0.1 s and run rung; then xong.
  static engine::Routine RungCuongNo(std::function<void()> rung, std::function<void()> xong);

  // ---- the slots
  void ClearSkill() override;
  void AbsStart() override;
  void Updatee() override;
  void ABSAnimatorRun() override;
  void ABSAnimatorAttack() override;
  void ABSAnimWin() override { animplay = "Win"; }
  void AbsUpdateAnimAttack() override;
  void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) override;
  void SkillMoveOk() override;
  void LamChamABS(const dataLamCham& data) override;
  void Choang(float, bool) override {}
  void Die() override;
  void FuncInvokeOnline(const std::string& namefunc,
                        const std::vector<engine::Value>& parameters) override;
  void PlayAnimReplay(const std::string& s) override;

 protected:
  void OnDestroy() override;

 private:
  // In the online arena a use with setonline false is only sent; true when so.
  bool GuiOnline(const char* func, bool setonline) const;
  // Fires the first hidden skill object of [dau, cuoi], with a target.
  void BanTrongKhoang(std::size_t dau, std::size_t cuoi);
  // The life steal 1 s after the use; its end.
  void HapHuyetNgay();
  void HetHapHuyet();
  // The dark overlay on and the ten shakes on the stage, which turn it off.
  void RungVaToi() const;
  // Adds the HUD skill button of the player's side.
  void ThemNutSkill() const;

  float chiMangRieng_ = 0;  // the own critical chance while rage lasts
  bool dachet_ = false;     // Die ran: the unit waits for its destruction
};

// The black dragon's claw: placed under the strongest enemy when shown; its
// animation event UpdateAnimVetCan strikes (HacLongAttack::DoatMenhOk),
// UpdateAnimationSkill hides it.
class HacLongDoatMenh : public SkillDraController {
 public:
  static void Reflect(engine::Reflector<HacLongDoatMenh>& r) {
    ReflectBase(r);
    r.Method("UpdateAnimVetCan", &HacLongDoatMenh::UpdateAnimVetCan);
  }
  engine::Ref<HacLongAttack> haclong;

  void UpdateAnimVetCan();

 protected:
  void ABSAwake() override;
  void ABSUpdateAnimationSkill() override { An(); }
  void OnEnable() override;
};

}  // namespace game
