#pragma once
// The standard test kinds of the battle fixtures ("RongBayChuan" flier,
// "RongDiChuan" walker; tests/game/battle/fixtures) for the live game scene:
// their fighter components, and their battle templates, skill templates and
// animator data set as the game's dragon package, the first place the game
// looks for a battle kind.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/reflection/Reflect.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/game/care/HinhRong.h"
#include "tests/integration/net/LocalServer.h"

namespace game::testsupport {

// The fighter components of the standard test kinds, by their template names.
inline void RegisterFixtureKinds(engine::Registry& r) {
  r.Add<battletest::FighterDiChuan>("FighterDiChuan");
  r.Add<battletest::FighterBayChuan>("FighterBayChuan");
}

// The files of the standard test kinds, from the battle fixtures, set as the
// game's dragon package: each battle template under the package's dragon
// folder, its skill template and animator data under their game paths.
inline bool LoadFixtureKinds() {
  const std::filesystem::path fixtures =
      std::filesystem::path(nettest::LocalServer::SourceDir()) / "tests/game/battle/fixtures";
  const auto read = [&](const std::string& file) {
    std::ifstream in(fixtures / file, std::ios::binary);
    return engine::PackageBytes(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
  };
  std::vector<caretest::TepGoi> files;
  for (const char* kind : {"RongDiChuan2", "RongBayChuan2"}) {
    const std::string name = std::string(kind) + ".json";
    files.emplace_back(caretest::kThuMucRong + name, read("GameData/DragonChuaBuild/" + name));
  }
  for (const char* data :
       {"GameData/SkillDra/skillDiChuan.json", "GameData/SkillDra/skillBayChuan.json",
        "GameData/Animator/RongChuanDi.json", "GameData/Animator/RongChuanBay.json"}) {
    files.emplace_back(data, read(data));
  }
  for (const auto& [name, bytes] : files) {
    if (bytes.empty()) return false;
  }
  return caretest::DatGoiRong(files);
}

}  // namespace game::testsupport
