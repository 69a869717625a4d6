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

// Gives fighter id its first step entry, so that its events are recorded.
inline void MoBuoc(const std::string& id) { ReplayData::AddPositionDragon(id, 0, "Idlle", ""); }

}  // namespace game::battletest
