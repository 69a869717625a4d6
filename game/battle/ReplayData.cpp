#include "game/battle/ReplayData.h"

#include "game/battle/VienChinh.h"

#include "game/net/debug.h"

namespace game {

void ReplayData::AddNewDragon(const std::string& id, const std::string& team,
                              const std::string& nameobject, engine::Vec3 position,
                              const std::string& sao) {
  if (Record) newDragons.push_back({id, team, nameobject, position, sao, time});
}

void ReplayData::AddPositionDragon(const std::string& name, float x, const std::string& anim,
                                   const std::string& target) {
  if (Record) positions.push_back({name, x, anim, target});
}

void ReplayData::AddHieuUngChu(const std::string& name, const std::string& nameeff) {
  if (Record) hieuUngChu.push_back({name, nameeff});
}

void ReplayData::addHp(const std::string& name, const std::string& fill) {
  if (Record) hps.push_back({name, fill});
}

void ReplayData::AddKillTru(const std::string& id) {
  if (Record) killTru.push_back(id);
}

void ReplayData::AddLamCham(const std::string& name, const std::string& time,
                            const std::string& effect, const std::string& chia,
                            const std::string& cong) {
  if (Record) lamCham.push_back({name, time, effect, chia, cong});
}

void ReplayData::AddBienCuu(const std::string& name, const std::string& time) {
  if (Record) bienCuu.push_back({name, time});
}

void ReplayData::AddAttackTarget(const std::string& name, const std::string& skill,
                                 const std::string& kieu) {
  if (Record) attackTargets.push_back({name, skill, kieu});
}

void ReplayData::AddHieuUngSkill(const std::string& nameSkill) {
  if (Record) hieuUngSkill.push_back(nameSkill);
}

void ReplayData::AddIconSkill(const std::string& entry) {
  if (Record) iconSkill.push_back(entry);
}

void ReplayData::ResetRecord() {
  hieuUngSkill.clear();
  iconSkill.clear();
  attackTargets.clear();
  newDragons.clear();
  positions.clear();
  hieuUngChu.clear();
  hps.clear();
  killTru.clear();
  lamCham.clear();
  bienCuu.clear();
}

void ReplayData::StartReplay(const std::string& idtrandau, const std::string&,
                             const dataHienPlayer&) {
  debug::Log("ReplayData: battle playback is not available yet; replay " + idtrandau +
             " not started");
}

void ReplayData::UpdateReplayData(const std::function<void()>& action, const std::string&) {
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->dangdau = false;
  if (action) action();
}

void ReplayData::DoneReplay() { debug::Log("ReplayData: replay ended"); }

void ReplayData::QuayVe() {
  if (quayve) quayve();
}

}  // namespace game
