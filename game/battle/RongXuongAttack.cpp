/*
 * Runs eight dragon variants through one class. AbsStart turns loaiRong into two lists of actions,
 * one for firing and one for the hit; AbsUpdateAnimAttack runs the first on attack events and
 * SkillMoveOk the second when a skill object lands. Stance, animations and damage intake do not
 * use the lists but test loaiRong at each call, so a new variant needs both a case in AbsStart and
 * a look at those tests.
 */
#include "game/battle/RongXuongAttack.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

namespace {

// The slows of the tree and the ice dragon: 5 s at half speed.
dataLamCham LamCham(const char* eff) {
  return dataLamCham{5, eff, 2, "0", false, false};
}

}  // namespace

bool RongXuongAttack::LaBay(RongLoai1 loai) {
  return loai == RongLoai1::Rong2Dau || loai == RongLoai1::RongBang || loai == RongLoai1::RongSam;
}

const char* RongXuongAttack::AnimThang(RongLoai1 loai) {
  switch (loai) {
    case RongLoai1::Rong2Dau:
      return "Win";
    case RongLoai1::RongSam:
      return "Flying";
    default:
      return "Idlle";
  }
}

void RongXuongAttack::ABSAnimatorRun() {
  animplay = LaBay(loaiRong) ? "Flying" : "Walking";
}

void RongXuongAttack::ABSAnimatorAttack() {
  // Events below maxStateAttack play the attack; from that count on the fighter idles, and fliers
  // have to stay in their flying animation for it.
  if (stateAnimAttack < maxStateAttack) {
    animplay = "Attack";
  } else {
    animplay = LaBay(loaiRong) ? "Flying" : "Idlle";
  }
}

// BanXuong and BanThuong test for event 1 themselves, so widening the events of a variant that
// uses them takes a change there too.
bool RongXuongAttack::LaSuKienBan() const {
  if (loaiRong == RongLoai1::NguyetLong || loaiRong == RongLoai1::Rong2Dau) {
    return stateAnimAttack >= 1 && stateAnimAttack <= 2;
  }
  return stateAnimAttack == 1;
}

void RongXuongAttack::AbsStart() {
  // Both lists are emptied first, so a repeated start does not fire or hit twice.
  actionUpdateAnimAttack.clear();
  actionMoveSkillok.clear();
  const auto ban = [this](void (RongXuongAttack::*f)()) {
    // The method pointer is captured by value because the stored action outlives this call.
    actionUpdateAnimAttack.emplace_back([this, f] { (this->*f)(); });
  };
  const auto banTrong = [this] {
    actionUpdateAnimAttack.emplace_back([this] { BanSkillTrong(); });
  };
  const auto danh = [this](Action a) { actionMoveSkillok.push_back(std::move(a)); };
  switch (loaiRong) {
    case RongLoai1::XuongMaTroi:
      ban(&RongXuongAttack::BanXuong);
      danh([this] { DanhVung(5, {6, 6}, 1, [](DragonPVEController& f) { f.DayLuiABS(); }); });
      break;
    case RongLoai1::NguyetLong:
      banTrong();
      danh([this] { DanhVung(3, {4, 4}); });
      break;
    case RongLoai1::Rong2Dau:
      banTrong();
      danh([this] { DanhDon(); });
      // Both values become half of the current hp, not of the old Maxhp: 10000 hp gives 5000 of
      // 5000.
      hp = Maxhp = hp / 2;
      break;
    case RongLoai1::RongCay:
      ban(&RongXuongAttack::BanThuong);
      danh([this] {
        DanhDon();
        // The enemy is looked up after the hit, and a null result skips the slow.
        if (DragonPVEController* dich = DichSong(Target.Get()))
          dich->LamChamABS(LamCham("caylamcham"));
      });
      break;
    case RongLoai1::RongBang:
      ban(&RongXuongAttack::BanThuong);
      danh([this] {
        DanhVung(6, {3, 3}, 1, [](DragonPVEController& f) {
          // The roll is a whole number from 0 to 99; 51 to 99 pass, which is 49 in 100, and each
          // unit struck rolls for itself.
          if (engine::Random::Range(0, 100) > 50) f.LamChamABS(LamCham("banglamcham"));
        });
      });
      break;
    case RongLoai1::RongDat:
    case RongLoai1::RongSam:
      ban(&RongXuongAttack::BanThuong);
      danh([this] { DanhDon(); });
      break;
    case RongLoai1::KyLan:
      banTrong();
      danh([this] { DanhCaDoi(); });
      break;
  }
  // Each case above fills both lists, so an empty hit list is enough to detect an unknown variant.
  if (actionMoveSkillok.empty()) {
    debug::LogWarning("RongXuongAttack: fighter " + idrong + " has the unknown variant " +
                      std::to_string(static_cast<int>(loaiRong)) + "; it never fires");
  }
}

void RongXuongAttack::AbsUpdateAnimAttack() {
  // An action may not change the list, but walk a copy all the same.
  const std::vector<Action> actions = actionUpdateAnimAttack;
  for (const Action& a : actions) a();
}

void RongXuongAttack::SkillMoveOk() {
  const std::vector<Action> actions = actionMoveSkillok;
  for (const Action& a : actions) a();
}

void RongXuongAttack::AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) {
  if (loaiRong != RongLoai1::Rong2Dau) {
    MatMauDefault(maumat, cs, setonline);
    return;
  }
  MatMauHoiSinh(maumat, cs, setonline, hoisinh);
}

// ---- firing ------------------------------------------------------------------

void RongXuongAttack::HienSkill0() {
  SceneObject* skill = skillObj.empty() ? nullptr : skillObj[0].Get();
  if (!skill) return;
  // Object 0 is not tested for being free: if it is still shown from an earlier attack, it is
  // pulled back to the fighter.
  skill->SetPosition(sceneObject()->position());
  skill->SetActive(true);
}

void RongXuongAttack::BanXuong() {
  if (stateAnimAttack != 1) return;
  if (Target) GhiSkill(0);
  HienSkill0();
}

void RongXuongAttack::BanThuong() {
  if (stateAnimAttack != 1 || !Target) return;
  GhiSkill(0);
  HienSkill0();
}

// ---- hits --------------------------------------------------------------------

void RongXuongAttack::DanhCaDoi() {
  const SceneObject* t = Target.Get();
  SceneObject* root = t ? t->parent() : nullptr;
  if (!root) return;
  // Child 0 is not counted as a unit, so fewer than two children means no unit is left and the
  // blow goes to the tower.
  if (root->ChildCount() < 2) {
    KillTru(kMatTru);
    return;
  }
  // The list is complete before the first hit, so the loop does not depend on what a hit does to
  // the children. With 4 children, units 1 to 3 are struck.
  std::vector<SceneObject*> units;
  for (int i = 1; i < root->ChildCount(); ++i) units.push_back(root->Child(i));
  DanhNhieu(units);
}

}  // namespace game
