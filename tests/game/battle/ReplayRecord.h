#pragma once
// Reading the battle record written so far (ReplayData's record text), for
// tests of what the fighters and the stage record.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/ReplayData.h"
#include "game/net/RequestJson.h"

namespace game::battletest {

// The record text parsed; an empty object when it does not parse.
inline RequestJson DocBanGhi() {
  auto j = RequestJson::Parse(ReplayData::RecordText());
  return j ? *j : RequestJson();
}

using SuKienGhi = std::vector<std::pair<std::string, std::string>>;

// (fighter id, value) of every step-entry member named khoa, fighters in
// record order, entries oldest first (a key written twice in one step
// counts twice).
inline SuKienGhi SuKien(std::string_view khoa) {
  SuKienGhi out;
  for (const auto& m : ReplayData::allDataReplaay.TatCaMuc()) {
    if (m.khoa == khoa) out.emplace_back(m.id, m.value);
  }
  return out;
}

// The values of the spawn-list entries that carry khoa ("iconSkill",
// "HieuUngSkill"), oldest first.
inline std::vector<std::string> TrieuHoiGhi(std::string_view khoa) {
  std::vector<std::string> out;
  const RequestJson list = DocBanGhi()["DataTrieuHoi"];
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i].Has(khoa)) out.push_back(list[i][khoa].AsString());
  }
  return out;
}

// The team-skill effects recorded, by name (the battle clock after "*" cut off).
inline std::vector<std::string> HieuUngSkillGhi() {
  std::vector<std::string> out;
  for (const std::string& v : TrieuHoiGhi("HieuUngSkill")) out.push_back(v.substr(0, v.find('*')));
  return out;
}

// Gives fighter id its first step entry, so that its events are recorded.
inline void MoBuoc(const std::string& id) { ReplayData::AddPositionDragon(id, 0, "Idlle", ""); }

}  // namespace game::battletest
