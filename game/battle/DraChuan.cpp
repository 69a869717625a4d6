#include "game/battle/DraChuan.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"

namespace game {

using engine::SceneObject;

bool DraChuan::LaTru(const SceneObject& o) {
  return o.name() == "trudo" || o.name() == "truxanh";
}

DragonPVEController* DraChuan::DichSong(const SceneObject* unit) {
  if (!unit || unit->isDestroying()) return nullptr;
  DragonPVEController* f = PVEManager::FighterOf(unit);
  return f && !f->sceneObject()->isDestroying() ? f : nullptr;
}

void DraChuan::ABSAnimatorAttack() {
  DatAnim(stateAnimAttack < maxStateAttack ? "Attack" : AnimDung());
}

void DraChuan::AbsUpdateAnimAttack() {
  switch (cachBan_) {
    case CachBan::CoDinh: BanCoDinh(); break;
    case CachBan::SkillTrong: BanSkillTrong(); break;
    case CachBan::CanChien: DanhGan(); break;
  }
}

void DraChuan::GhiSkill(std::size_t i) const {
  ReplayData::AddAttackTarget(UnitName(), std::to_string(i), "dungdau");
}

// ---- firing ------------------------------------------------------------------

void DraChuan::BanCoDinh() {
  if (stateAnimAttack != 1) return;
  GhiSkill(0);
  if (!skillObj.empty() && skillObj[0]) skillObj[0]->SetActive(true);
}

bool DraChuan::BanSkillTrong() {
  if (!LaSuKienBan()) return false;
  for (std::size_t i = 0; i < skillObj.size(); ++i) {
    SceneObject* skill = skillObj[i].Get();
    if (!skill || skill->activeSelf()) continue;
    if (!Target) return false;
    GhiSkill(i);
    skill->SetPosition(sceneObject()->position());
    skill->SetActive(true);
    return true;
  }
  return false;
}

void DraChuan::HienSkillTaiRong(std::size_t i) {
  SceneObject* skill = i < skillObj.size() ? skillObj[i].Get() : nullptr;
  if (!skill) return;
  skill->SetPosition(sceneObject()->position());
  skill->SetActive(true);
}

void DraChuan::DanhGan() {
  if (stateAnimAttack == 1 && Target) SkillMoveOk();
}

// ---- hits --------------------------------------------------------------------

bool DraChuan::ChiMang() {
  if (!ChiMangTrung(chimang, engine::Random::Range(1, 100))) return false;
  PVEManager::InstantiateHieuUngChu("chimang", sceneObject(), 2, false);
  return true;
}

void DraChuan::DanhDon(ThuTuChiMang thuTu, float matTru, HeSoDich heSoDich) {
  const SceneObject* t = Target.Get();
  if (!t) return;
  const bool tru = LaTru(*t);
  DragonPVEController* dich = tru ? nullptr : DichSong(t);
  if (!tru && !dich) return;
  float d = dame;
  if (thuTu == ThuTuChiMang::TruocTru && ChiMang()) d *= 5;
  if (tru) {
    KillTru(matTru);
    return;
  }
  if (thuTu == ThuTuChiMang::SauTru && ChiMang()) d *= 5;
  if (heSoDich) d *= heSoDich(*dich);
  dich->MatMau(d, this, false);
}

void DraChuan::DanhVung(std::uint8_t n, engine::Vec2 box, float heSo,
                        const std::function<void(DragonPVEController&)>& them) {
  const SceneObject* t = Target.Get();
  if (!t || !t->parent()) return;
  DanhNhieu(PVEManager::GetDraDungTruoc(n, t->parent(), box), heSo, them);
}

void DraChuan::DanhNhieu(const std::vector<SceneObject*>& list, float heSo,
                         const std::function<void(DragonPVEController&)>& them) {
  const float d = dame * heSo;
  bool daChiMang = false;
  for (SceneObject* o : list) {
    if (LaTru(*o)) {
      KillTru(kMatTru);
      continue;
    }
    engine::Ref<DragonPVEController> dich(DichSong(o));
    if (!dich) continue;
    if (!daChiMang && ChiMang()) {
      daChiMang = true;
      dich->MatMau(5 * d, this, false);
      // A unit the critical blow killed takes nothing more.
      if (!DichSong(o)) continue;
    }
    dich->MatMau(d, this, false);
    if (them && DichSong(o)) them(*dich);
  }
}

void DraChuan::MatMauHoiSinh(float maumat, DragonPVEController* cs, bool setonline,
                             bool& hoisinh) {
  if (GetHpTru(maumat, cs, setonline) > 0) return;
  if (!hoisinh) {
    Died(false);
    return;
  }
  hoisinh = false;
  hp = Maxhp;
  if (ImgHp) ImgHp->fillAmount = 1;
  // Playback takes the full bar after the hit's fill of the same step.
  ReplayData::addHp(UnitName(), "1");
  PVEManager::InstantiateHieuUngChu("hoisinh", sceneObject(), 2, false);
}

}  // namespace game
