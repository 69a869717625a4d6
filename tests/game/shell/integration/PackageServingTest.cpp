// The client's packages as a player gets them: built from the sources in
// assets/AssetBundles by scripts/make-package when tests/server starts,
// downloaded over https with the real HTTP client, opened with their
// digests checked, and read by the dragon loaders; damaged packages are
// refused with their reason and never leave the loading screen up.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/data/Template.h"
#include "engine/net/NetServices.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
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
  EXPECT_EQ(picture->size(), engine::Vec2(168, 140));  // the whole package picture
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

struct DamageCase {
  const char* name;
  nlohmann::json fault;  // for /control/fault
  const char* reason;    // part of the download's error
};

class DamagedPackage : public PackageServing, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPackage, IsRefusedWithItsReasonAndTheLoadingScreenGoesDown) {
  const DamageCase& c = GetParam();
  const auto fault = server->Post("/control/fault", c.fault.dump());
  ASSERT_EQ(fault.status, 200) << fault.body;

  auto d = DownLoadAssetBundle::StartDownload(DownLoadAssetBundle::kDragonPackage);
  ASSERT_TRUE(Finish(*d));
  EXPECT_FALSE(d->ok());
  EXPECT_NE(d->error().find(c.reason), std::string::npos) << d->error();
  EXPECT_EQ(DownLoadAssetBundle::bundleDragon(), nullptr);

  // The same package as a menu: the full loading screen goes down and the
  // player gets the way back to sign-in.
  engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
  auto* game = camera->AddComponent<CrGame>();
  auto* bundles = camera->AddComponent<DownLoadAssetBundle>();
  engine::SceneObject* screen = engine::SceneObject::Create("menulogin");
  engine::SceneObject* bar = engine::SceneObject::Create("ThanhTienTrinh", screen);
  bar->AddComponent<engine::Image>();
  MakeText("txtTienTrinh", bar);
  game->menulogin = screen;
  game->menuload = engine::SceneObject::Create("menuload");
  game->menuload->AddComponent<engine::Button>();
  game->menuload->SetActive(false);
  game->txtLoad = MakeText("txtLoad", game->menuload.Get());
  h.Step();
  // The server outlives its own fault (a drop is used up by now).
  ASSERT_EQ(server->Post("/control/fault", c.fault.dump()).status, 200) << "the local server died";
  int shown = 0;
  bundles->DownLoadMenu(std::string(DownLoadAssetBundle::kDragonPackage), [&] { ++shown; });
  EXPECT_TRUE(screen->activeSelf());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (screen->activeSelf() && std::chrono::steady_clock::now() < end) {
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(screen->activeSelf()) << "the loading screen never stays up";
  EXPECT_TRUE(game->menuload->activeSelf());
  EXPECT_EQ(game->txtLoad->text, "Không tải được dữ liệu trò chơi. Chạm để quay lại đăng nhập.");
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(server->Get("/control/log").status, 200) << "the local server died";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedPackage,
    ::testing::Values(
        DamageCase{"FlippedByte", {{"damage", {{"package", "alldragon"}, {"kind", "flip"}}}},
                   "package refused"},
        DamageCase{"Truncated", {{"damage", {{"package", "alldragon"}, {"kind", "truncate"}}}},
                   "package refused"},
        DamageCase{"HtmlErrorPage", {{"damage", {{"package", "alldragon"}, {"kind", "html"}}}},
                   "package refused"},
        DamageCase{"CutOffMidAnswer", {{"drop", 1}}, ""}),
    [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::shelltest
