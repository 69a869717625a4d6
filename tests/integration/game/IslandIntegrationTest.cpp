// The island row of the real game scene against the local game server: a
// signed-in player goes to island 1, which comes back with its record, then
// to island 2, which is offered for sale, buys it through the request road
// with gold and is refused a second purchase of it; on an empty plot it buys
// a building from the shop's purchase view and upgrades it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "game/island/CongTrinh.h"
#include "game/island/Dao.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/SettingsStore.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Ui.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/GameTypes.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::SceneObject;
using Json = nlohmann::json;
namespace fs = std::filesystem;

Json ClientConfigFile() {
  std::ifstream in(nettest::LocalServer::SourceDir() + "/config/client.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str());
}

// Records the "updateMoney" pushes (the top bar's money) as they arrive.
struct MoneyListener : engine::Component {
  std::vector<std::string> got;
  void Record(const PushEvent& e) { got.push_back(e.data.ToString()); }
};

// Some Text under `o` (itself included) reads `s`.
bool ShowsText(SceneObject* o, const std::string& s) {
  if (o == nullptr) return false;
  if (auto* t = o->GetComponent<engine::Text>(); t != nullptr && o->activeInHierarchy() && t->text == s) {
    return true;
  }
  for (int i = 0; i < o->ChildCount(); ++i) {
    if (ShowsText(o->Child(i), s)) return true;
  }
  return false;
}

class IslandIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = nettest::LocalServer::Unavailable(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    server = std::make_unique<nettest::LocalServer>();
    const Json c = ClientConfigFile();
    Configure({c.at("requestKeyBase").get<std::string>(), c.at("requestIvBase").get<std::string>()});
    LoginFacebook::http = "http";
    engine::Screen::SetSize(1920, 1080);
    h.Register(::testsupport::RegisterGameTypes);
    engine::Resources::SetRoot(fs::path(nettest::LocalServer::SourceDir()) / "assets");
    ASSERT_TRUE(engine::InstallSceneFiles());
    engine::InstallNetServices(h.runtime());
    dataDir = fs::temp_directory_path() / ("velmora-island-it-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    auto prefs = engine::Prefs::Open(dataDir);
    ASSERT_TRUE(prefs.ok());
    SettingsStore::Install(h.runtime(), std::move(prefs).value());
  }

  void TearDown() override {
    Configure({"VelmoraRoadKeyBase2024", "VlmIVb"});
    LoginFacebook::token.clear();
    LoginFacebook::http = "https";
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // Frames (1/60 s of game time each, about 2 ms apart) until `done`.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 45s) {
    return nettest::Until(h, done, limit);
  }

  std::vector<Json> LogOf(const std::string& type, const std::string& event = {}) {
    std::vector<Json> out;
    for (const Json& e : Json::parse(server->Get("/control/log").body)) {
      if (e.value("type", "") == type && (event.empty() || e.value("event", "") == event)) {
        out.push_back(e);
      }
    }
    return out;
  }

  // Signed in with the game server, the game scene loaded, its channel open
  // and "Login" answered.
  void SignInToTheGame() {
    SceneObject* holder = SceneObject::Create("facebookManager");
    auto* fb = holder->AddComponent<LoginFacebook>();
    fb->id = kAccount;
    fb->NameServer = server->Host();
    engine::DontDestroyOnLoad(holder);
    LoginFacebook::token = server->Login(kAccount);
    ASSERT_FALSE(LoginFacebook::token.empty());
    NetworkManager::isSend = true;
    h.LoadScene("SampleScenetest");
    ASSERT_TRUE(Until([&] { return NetworkManager::ins && NetworkManager::ins->emit; }));
    ASSERT_TRUE(Until([&] { return LogOf("emit", "Login").size() == 1; }));
    ASSERT_TRUE(CrGame::ins);
    ASSERT_TRUE(CrGame::ins->AllDao && CrGame::ins->MenuMoDao && CrGame::ins->panelLoadDao);
  }

  static SceneObject* Island(int n) {
    return CrGame::FindObject(CrGame::ins->AllDao.Get(), "BGDao" + std::to_string(n));
  }
  static bool Loaded(int n) {
    SceneObject* dao = Island(n);
    auto* d = dao != nullptr ? dao->GetComponent<Dao>() : nullptr;
    return d != nullptr && d->load;
  }

  static constexpr const char* kAccount = "island-player";
  fs::path dataDir;
  std::unique_ptr<nettest::LocalServer> server;
  engine::testing::Harness h;
};

TEST_F(IslandIntegration, SwitchesToAnOwnedIslandThenBuysTheNextWithGold) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  auto* money = SceneObject::Create("money")->AddComponent<MoneyListener>();
  NetworkManager::ins->socket->On("updateMoney", money, &MoneyListener::Record);
  ASSERT_EQ(g.DangODao, 0);

  // Island 1 is owned: its record comes back and is applied to it.
  g.QuaDao(1);
  ASSERT_TRUE(Until([&] { return Loaded(1); })) << "the \"quadao\" answer for island 1";
  EXPECT_EQ(g.DangODao, 1);
  EXPECT_TRUE(Island(1)->activeSelf());
  EXPECT_FALSE(Island(0)->activeSelf());
  ASSERT_GE(g.leveldao.size(), 2u);
  EXPECT_EQ(g.leveldao[1], 1);
  EXPECT_FALSE(g.panelLoadDao->activeSelf());
  EXPECT_FALSE(g.MenuMoDao->activeSelf());
  const auto switches = LogOf("emit", "QuaDao");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]["args"], Json::array({"1+khongcodao"}));

  // Island 2 is for sale: the purchase panel, with its gold price.
  g.QuaDao(1);
  ASSERT_TRUE(Until([&] { return g.MenuMoDao->activeSelf(); })) << "the offer for island 2";
  EXPECT_EQ(g.DangODao, 2);
  EXPECT_FALSE(Loaded(2));
  EXPECT_TRUE(ShowsText(g.MenuMoDao.Get(), "5000"));

  // Bought with gold on the request road: the panel goes, the gold goes down
  // by the price, the island's record follows on the channel.
  g.MuaDao("vang");
  ASSERT_TRUE(Until([&] { return !money->got.empty() && Loaded(2); })) << "the purchase";
  EXPECT_EQ(money->got, std::vector<std::string>{R"({"updatevang":"5000"})"});
  EXPECT_FALSE(g.MenuMoDao->activeSelf());
  ASSERT_GE(g.leveldao.size(), 3u);
  EXPECT_EQ(g.leveldao[2], 1);
  const auto requests = LogOf("request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].value("ok", false));
  EXPECT_EQ(requests[0]["name"], "Main/MuaDao");
  EXPECT_EQ(requests[0]["data"], (Json{{"dao", "2"}, {"tienmua", "vang"}}));

  // A second purchase of the same island is refused with the server's text
  // as a quick notice, and costs nothing.
  g.MuaDao("vang");
  ASSERT_TRUE(Until([&] { return LogOf("request").size() == 2; }));
  ASSERT_TRUE(Until([&] { return ShowsText(g.trencung.Get(), "Bạn đã có đảo này"); }))
      << "the refusal as a notice";
  EXPECT_EQ(money->got.size(), 1u);
  EXPECT_EQ(g.DangODao, 2);
}

TEST_F(IslandIntegration, BuysABuildingOnAnEmptyPlotThenUpgradesIt) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  ASSERT_TRUE(g.txtLevel);
  g.txtLevel->text = "10";
  SceneObject* plot = CrGame::FindObject(CrGame::FindObject(Island(0), "ObjectCongtrinh"), "CongTrinh0");
  ASSERT_NE(plot, nullptr);
  auto* ct = plot->GetComponent<CongTrinh>();
  ASSERT_NE(ct, nullptr);
  ASSERT_EQ(ct->levelCongtrinh, 0);
  g.VungCongTrinh = plot;

  // The shop's choice asks for the offer; the purchase view shows its price.
  CrGame::Ops().Run("ChonCongTrinhNang", "NhaRong");
  SceneObject* view = nullptr;
  ASSERT_TRUE(Until([&] {
    view = AllMenu::ins ? AllMenu::ins->Cached("menuMuaCongtrinh") : nullptr;
    return view != nullptr && ShowsText(view, "1000");
  })) << "the purchase offer";
  view->Find("Panel/btnMua")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return ct->levelCongtrinh == 1; })) << "the purchase push";
  EXPECT_EQ(ct->nameCongtrinh, "NhaRong");
  const auto bought = LogOf("emit", "nangcapcongtrinh");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["args"], Json::array({R"({"name":"NhaRong","cap":0,"idcongtrinh":0,"tienmua":"vang"})"}));

  // The upgrade view of the built plot, paid in gold from the dialog.
  CrGame::Ops().Run("OpenmenuUpcongtrinh");
  Ui* ui = nullptr;
  ASSERT_TRUE(Until([&] {
    SceneObject* d = AllMenu::ins->Cached("MenuNangCapItem");
    ui = d != nullptr ? d->GetComponent<Ui>() : nullptr;
    return ui != nullptr && ui->txtGia.size() == 2 && ui->txtGia[0] && ui->txtGia[0]->text == "2000";
  })) << "the upgrade offer";
  EXPECT_TRUE(ui->btnNangCap[0]->interactable);
  ui->XnNangCap("vang");
  ASSERT_TRUE(Until([&] { return ct->levelCongtrinh == 2; })) << "the upgrade push";
}

}  // namespace
}  // namespace game
