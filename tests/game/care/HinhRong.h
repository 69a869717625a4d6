#pragma once
// A dragon package of placeholder pictures (and bare model templates) made in
// memory and set as the game's dragon package, so bag entries show the
// picture their kind and stage load.
//
//   ASSERT_TRUE(caretest::NapGoiRong({"RongBac2", "RongBac1"}, {"RongVang1"}));

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "game/net/DownLoadAssetBundle.h"

namespace game::caretest {

// Pictures (PNG headers, all the null renderer reads) and model templates
// (a root named like the model) under the package's dragon folder.
inline bool NapGoiRong(std::initializer_list<const char*> pictures,
                       std::initializer_list<const char*> models = {}) {
  constexpr const char* kFolder = "Assets/ChuaSuDung/Dragon/";
  const engine::PackageBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
  engine::PackageBuilder b;
  for (const char* p : pictures) {
    if (!b.AddBytes(std::string(kFolder) + p + ".png", png)) return false;
  }
  for (const char* m : models) {
    const std::string json = std::string(R"({"name": ")") + m + "\"}";
    if (!b.AddBytes(std::string(kFolder) + m + ".json", engine::PackageBytes(json.begin(), json.end()))) {
      return false;
    }
  }
  auto built = b.Build();
  if (!built) return false;
  auto pkg = engine::Package::OpenBytes(std::move(built).value());
  if (!pkg) return false;
  const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
  DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  return true;
}

}  // namespace game::caretest
