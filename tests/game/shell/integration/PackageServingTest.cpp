// The client's packages as a player gets them: built from the sources in
// assets/AssetBundles by scripts/make-package when tests/server starts,
// downloaded over https with the real HTTP client, opened with their
// digests checked, and read by the dragon loaders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/data/Template.h"
#include "engine/net/NetServices.h"
#include "engine/render/SortingGroup.h"
#include "game/net/DownLoadAssetBundle.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game::shelltest {
namespace {

// A self-signed certificate for 127.0.0.1 (its own authority), in `dir`.
bool MakeCertificate(const fs::path& dir) {
  const std::string cmd =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
      "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "server.key").string() + "' -out '" + (dir / "server.pem").string() +
      "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

class PackageServing : public ShellTest {
 protected:
  PackageServing() : ShellTest(AssetsRoot()) {}

  void SetUp() override {
    if (const std::string why = nettest::LocalServer::Unavailable(); !why.empty())
      GTEST_SKIP() << why;
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
    dir = ScratchDir("tls");
    ASSERT_TRUE(MakeCertificate(dir));
    const std::string ca = (dir / "server.pem").string();
    server.emplace(
        nettest::LocalServerOptions{{"--package-sources", (AssetsRoot() / "AssetBundles").string()},
                                    ca,
                                    (dir / "server.key").string(),
                                    ca});
    engine::InstallNetServices(h.runtime(), {.caFile = ca});
    DownLoadAssetBundle::SetLinkDown(server->Host());
  }
  void TearDown() override {
    server.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // Frames until the download is done (at most 10 s of real time).
  bool Finish(const PackageDownload& d) {
    return nettest::Until(h, [&d] { return d.done(); }, std::chrono::seconds(10));
  }

  fs::path dir;
  std::optional<nettest::LocalServer> server;
};

TEST_F(PackageServing, TheDragonPackageArrivesWholeAndFeedsTheLoaders) {
  auto d = DownLoadAssetBundle::StartDownload(DownLoadAssetBundle::kDragonPackage);
  ASSERT_TRUE(Finish(*d));
  ASSERT_TRUE(d->ok()) << d->error();
  DownLoadAssetBundle::SetBundleDragon(d->bundle());

  engine::SpritePtr picture = Inventory::LoadSpriteRong("RongLua1");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->name(), "RongLua1");
  EXPECT_EQ(picture->size(), engine::Vec2(120, 100));
  EXPECT_EQ(Inventory::LoadSpriteRong("RongRua2", 30)->name(), "RongRua3");

  auto model = Inventory::GetObjRong("RongLua1");
  ASSERT_TRUE(model && model->root());
  EXPECT_NE(model->root()->GetComponent<engine::SortingGroup>(), nullptr);
  EXPECT_NE(model->root()->Find("Body/bong"), nullptr) << "the shadow the menus align by";
}

TEST_F(PackageServing, AMissingPackageIsAFailedDownload) {
  auto d = DownLoadAssetBundle::StartDownload("animatorkhongco");
  ASSERT_TRUE(Finish(*d));
  EXPECT_FALSE(d->ok());
  EXPECT_EQ(DownLoadAssetBundle::bundleDragon(), nullptr);
}

}  // namespace
}  // namespace game::shelltest
