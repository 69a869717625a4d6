// The first login of a session against the local server's "login-snapshot"
// scenario, over https and wss: the game scene opens its channel, "Login" is
// answered with the full login snapshot, the dragon package comes from the
// server, and the home island, the bag and the top bar are built from the
// snapshot; the hatchery picture comes from the game server too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/login/Register.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/NetworkManager.h"
#include "game/net/SettingsStore.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/GameTypes.h"
#include "tests/integration/game/LiveGame.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::SceneObject;
using Json = nlohmann::json;
namespace fs = std::filesystem;

class LoginIntegration : public testsupport::LiveGame {
 protected:
  LoginIntegration()
      : LiveGame({.account = kAccount,
                  .serverArgs = {"--scenario", Source() + "/tests/server/scenarios/login-snapshot.json",
                                 "--package-sources", Source() + "/assets/AssetBundles"},
                  .tls = true,
                  .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                    h.Register(login::Register);
                  }}) {}

  void SetUp() override {
    LiveGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DownLoadAssetBundle::SetLinkDown(server->Host());  // as the server list names it
  }

  // Signed in with the game server and the game scene loaded: its channel
  // opens with the session token and sends "Login".
  void SignInToTheGame() {
    EnterTheGameScene();
    ASSERT_TRUE(CrGame::ins && CrGame::ins->AllDao && CrGame::ins->menulogin);
  }

  static std::string Source() { return nettest::LocalServer::SourceDir(); }
  static SceneObject* Island0() { return CrGame::FindObject(CrGame::ins->AllDao.Get(), "BGDao0"); }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "(none)"; }

  static constexpr const char* kAccount = "login-player";
};

TEST_F(LoginIntegration, TheLoginSnapshotBuildsTheHomeIsland) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  SceneObject* dao = Island0();
  ASSERT_NE(dao, nullptr);
  ASSERT_TRUE(Until([&] { return LoginFacebook::ins->isLogin; }))
      << "\"LoginSuccess\" as a first login";
  ASSERT_TRUE(g.menulogin->activeSelf()) << "the loading screen is up while the package comes";
  ASSERT_TRUE(Until([&] { return !g.menulogin->activeSelf(); }))
      << "the package, the snapshot and the closing steps";
  EXPECT_NE(DownLoadAssetBundle::bundleDragon(), nullptr) << "the dragon package from the server";

  // Island 0: its level, its four plots, its two dragons.
  ASSERT_FALSE(g.leveldao.empty());
  EXPECT_EQ(g.leveldao[0], 2);
  struct Plot {
    std::string name;
    int cap;
    bool operator==(const Plot&) const = default;
  };
  std::vector<Plot> plots;
  SceneObject* plotRoot = CrGame::FindObject(dao, "ObjectCongtrinh");
  ASSERT_NE(plotRoot, nullptr);
  for (int i = 0; i < plotRoot->ChildCount(); ++i) {
    if (auto* p = plotRoot->Child(i)->GetComponent<CongTrinh>())
      plots.push_back({p->nameCongtrinh, p->levelCongtrinh});
  }
  EXPECT_EQ(plots,
            (std::vector<Plot>{{"MoVang", 3}, {"MoVang", 1}, {"DatTrong", 0}, {"DatTrong", 0}}));
  for (const char* id : {"r1", "r2"}) {
    SceneObject* dragon = g.FindRongDao(0, id);
    ASSERT_NE(dragon, nullptr) << "island dragon " << id;
    EXPECT_TRUE(dragon->activeInHierarchy()) << id;
  }

  // The top bar and the display name.
  EXPECT_EQ(TextOf(g.txtVang), "12.5K");
  EXPECT_EQ(TextOf(g.txtKimCuong), "250");
  EXPECT_EQ(TextOf(g.txtDanhVong), "40");
  EXPECT_EQ(TextOf(g.txtLevel), "15");
  EXPECT_EQ(TextOf(g.FB_userName), "Người thử");

  // The bag: twelve dragon slots with the two bag dragons in the first two,
  // and 24 - 4 item slots plus one for the food row.
  Inventory& bag = *Inventory::ins;
  SceneObject* dragons = bag.TuiRong.Get();
  ASSERT_NE(dragons, nullptr);
  EXPECT_NE(dragons->FindChild("ORong11"), nullptr);
  EXPECT_EQ(dragons->FindChild("ORong12"), nullptr);
  EXPECT_EQ(dragons->FindChild("ORong0")->ChildCount(), 1) << "bag dragon b1";
  EXPECT_EQ(dragons->FindChild("ORong1")->ChildCount(), 1) << "bag dragon b2";
  EXPECT_EQ(dragons->FindChild("ORong2")->ChildCount(), 0);
  ASSERT_TRUE(bag.Otuithuong);
  EXPECT_EQ(bag.Otuithuong->ChildCount() - 1, 21) << "item slots, the buy button aside";
  EXPECT_EQ(bag.GetItem("HoaHong"), 3);

  // After the snapshot: the time asked for, and the hatchery picture of
  // level 7 (cap 1) from the game server on the hatchery button.
  ASSERT_TRUE(Until([&] { return LogOf("emit").size() >= 2; })) << "the time asked for";
  std::vector<std::string> emits;
  for (const Json& e : LogOf("emit")) emits.push_back(e.value("event", ""));
  EXPECT_EQ(emits, (std::vector<std::string>{"Login", "Gettime"}));
  auto* hatchery = CrGame::FindObject(dao, "btnLaiRong")->GetComponent<engine::Image>();
  ASSERT_TRUE(Until([&] { return hatchery->sprite != nullptr; })) << "the hatchery picture";
  EXPECT_EQ(hatchery->sprite->size().x, 96);
  const auto pictures = LogOf("picture");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]["name"], "NhaApTrung");
  EXPECT_EQ(pictures[0]["cap"], "1");
}

}  // namespace
}  // namespace game
