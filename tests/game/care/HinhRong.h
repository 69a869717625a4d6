#pragma once
// A dragon package made in memory and set as the game's dragon package:
// placeholder pictures (and bare model templates) so bag entries show the
// picture their kind and stage load, or any files a test gives it (battle
// templates, their skill and animator data).
//
//   ASSERT_TRUE(caretest::NapGoiRong({"RongBac2", "RongBac1"}, {"RongVang1"}));
//   ASSERT_TRUE(caretest::DatGoiRong({{caretest::kThuMucRong + std::string("RongX2.json"), bytes}}));

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "game/net/DownLoadAssetBundle.h"

namespace game::caretest {

// The package's dragon folder, where the game looks for a kind first.
inline constexpr const char* kThuMucRong = "Assets/ChuaSuDung/Dragon/";

// One file of the package: its entry name (with folder and extension) and bytes.
using TepGoi = std::pair<std::string, engine::PackageBytes>;

// A package of `files`, added to the resources and set as the dragon package.
inline bool DatGoiRong(const std::vector<TepGoi>& files) {
  engine::PackageBuilder b;
  for (const auto& [name, bytes] : files) {
    if (!b.AddBytes(name, bytes)) return false;
  }
  auto built = b.Build();
  if (!built) return false;
  auto pkg = engine::Package::OpenBytes(std::move(built).value());
  if (!pkg) return false;
  const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
  DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  return true;
}

// Pictures (PNG headers, all the null renderer reads) and model templates
// (a root named like the model) under the package's dragon folder.
inline bool NapGoiRong(std::initializer_list<const char*> pictures,
                       std::initializer_list<const char*> models = {}) {
  const engine::PackageBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
  std::vector<TepGoi> files;
  for (const char* p : pictures) files.emplace_back(std::string(kThuMucRong) + p + ".png", png);
  for (const char* m : models) {
    const std::string json = std::string(R"({"name": ")") + m + "\"}";
    files.emplace_back(std::string(kThuMucRong) + m + ".json", engine::PackageBytes(json.begin(), json.end()));
  }
  return DatGoiRong(files);
}

}  // namespace game::caretest
