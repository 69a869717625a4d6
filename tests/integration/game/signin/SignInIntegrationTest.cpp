// The sign-in scene as a player uses it, on the real HTTP client, settings
// store and UI against the local server: a typed account through the login
// queue into the game scene, a registration with its code, and a server that
// stops answering during sign-in.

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
#include <thread>
#include <vector>

#include "tests/game/GameTypes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "game/island/Register.h"
#include "game/net/Config.h"
#include "game/net/Register.h"
#include "game/net/SettingsStore.h"
#include "game/shell/CrGame.h"
#include "game/shell/Register.h"
#include "game/signin/LoginFacebook.h"
#include "game/signin/MenuLogin.h"
#include "game/signin/Register.h"
#include "game/social/Register.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Plays the sign-in scene through clicks and typed text, then compares three views of the result:
// the screen, the stored settings and the server's own log. The client is configured from the same
// file as the server, so the two agree on keys. A fresh server and an empty settings folder are
// set up for each test that runs, and TearDown puts the process-wide state back. OpenForms comes
// first in a test's path through the scene, because the account forms are reached only after the
// news board is closed.
Json ClientConfigFile() {
  std::ifstream in(nettest::LocalServer::SourceDir() + "/config/client.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str());
}

class SignInIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = nettest::LocalServer::Unavailable(); !why.empty()) {
      GTEST_SKIP() << why;
    }
    server = std::make_unique<nettest::LocalServer>();
    const Json c = ClientConfigFile();
    // Kept in the fixture because a test needs it to decrypt the stored password.
    passphrase = c.at("credentialPassphrase").get<std::string>();
    Configure({.requestKeyBase = c.at("requestKeyBase").get<std::string>(),
               .requestIvBase = c.at("requestIvBase").get<std::string>(),
               .credentialPassphrase = passphrase,
               .adminId = c.at("adminId").get<std::string>(),
               .clientVersion = c.at("clientVersion").get<std::string>(),
               .scheme = "http",
               .signInHost = server->Host(),
               .timeLimits = {.requestConnect = kConnectLimit, .requestTotal = kTotalLimit}});

    // A fixed size gives the UI the same layout on any machine, and so the same places to click.
    engine::Screen::SetSize(1920, 1080);
    h.Register(::testsupport::RegisterGameTypes);
    engine::Resources::SetRoot(fs::path(nettest::LocalServer::SourceDir()) / "assets");
    engine::InstallSceneFiles();
    engine::InstallNetServices(h.runtime());
    // The process id keeps test processes running side by side out of each other's settings. The
    // folder is emptied first, as an earlier process with the same id may have left files there.
    dataDir = fs::temp_directory_path() / ("velmora-signin-it-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    auto prefs = engine::Prefs::Open(dataDir);
    ASSERT_TRUE(prefs.ok());
    SettingsStore::Install(h.runtime(), std::move(prefs).value());
    driver = std::make_unique<engine::testing::UiDriver>(h);
  }

  // This runs after a skipped SetUp too, when the driver is null and dataDir is empty. The
  // error_code form of remove_all reports a failed delete without throwing.
  void TearDown() override {
    driver.reset();
    Configure({"VelmoraRoadKeyBase2024", "VlmIVb"});
    // These are static members that outlive the fixture; left as they are, they would carry one
    // test's sign-in into the next.
    LoginFacebook::token.clear();
    LoginFacebook::thisServer.clear();
    LoginFacebook::http = "https";
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // Frames (1/60 s of game time each, about 2 ms apart) until `done`.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    return nettest::Until(h, done, limit);
  }
  // The tests read null as "not on the screen", both to wait for a panel and to check that one has
  // not appeared.
  static engine::SceneObject* Obj(const char* path) {
    return engine::SceneObject::FindActive(path);
  }
  void Click(const char* path) {
    // Panels appear some frames after the action that opens them, so the object is waited for
    // before the click. A timeout ends only this helper, with the path in the message.
    ASSERT_TRUE(Until([&] { return Obj(path) != nullptr; })) << path;
    driver->Click(path);
  }
  void TypeInto(const char* path, const std::string& text) {
    // The click gives the field the focus; Type names no target of its own.
    Click(path);
    driver->Type(text);
  }

  Json Control(const std::string& path, const Json& body) {
    return Json::parse(server->Post("/control/" + path, body.dump()).body);
  }
  std::vector<Json> LogOf(const std::string& type) {
    std::vector<Json> out;
    for (const Json& e : Json::parse(server->Get("/control/log").body)) {
      // The default lets entries without a type pass by instead of throwing.
      if (e.value("type", "") == type) out.push_back(e);
    }
    return out;
  }

  // The scene up to the account forms: server list in, news board closed.
  void OpenForms() {
    h.LoadScene("Login");
    // The board lists the scenario's articles (the first is article 7) before sign-in.
    ASSERT_TRUE(
        Until([&] { return Obj("CanvasTrenCung/menuthongbao/Board/DanhSach/7") != nullptr; }));
    Click("CanvasTrenCung/menuthongbao/Board/btnDong");
    Click("Canvas/MenuLogin/btnLoginThuong");
  }

  // Small time limits, so that a silent server is noticed quickly.
  static constexpr std::chrono::milliseconds kConnectLimit{1000};
  // Has to stay well below the freeze used in the last test, or the server would answer before the
  // client gives up.
  static constexpr std::chrono::milliseconds kTotalLimit{1500};

  std::string passphrase;
  fs::path dataDir;
  std::unique_ptr<nettest::LocalServer> server;
  engine::testing::Harness h;
  // Declared after the harness it is built on, so it is destroyed before it.
  std::unique_ptr<engine::testing::UiDriver> driver;
};

TEST_F(SignInIntegration, ATypedAccountGoesThroughTheQueueIntoTheGameScene) {
  // One attempt is queued and the next is let in. The scenario is set before the forms open, so it
  // is in force for the first login.
  Control("scenario", {{"merge", {{"gameLogin", {{"queueAttempts", 1}, {"timecho", "0.5"}}}}}});
  OpenForms();
  const char* form = "Canvas/MenuLogin/allloginthuong/PanelDangNhap/Form";
  TypeInto((std::string(form) + "/txtTaiKhoan").c_str(), "người chơi");
  TypeInto((std::string(form) + "/txtMatKhau").c_str(), "mật/khẩu 1");
  Click((std::string(form) + "/btnDangNhap").c_str());
  ASSERT_TRUE(Until([&] { return Obj("Canvas/MenuLogin/MenuChon") != nullptr; }));
  EXPECT_EQ(Obj("Canvas/MenuLogin/MenuChon/txtChao")->GetComponent<engine::Text>()->text,
            "Chào: người chơi");
  EXPECT_EQ(Obj("Canvas/MenuLogin/MenuChon/txtMayChu")->GetComponent<engine::Text>()->text,
            "Máy Chủ: Máy chủ thử");

  Click("Canvas/MenuLogin/MenuChon/btnChoi");
  // Belongs to the login scene, so it is used only until the game scene replaces that scene.
  MenuLogin* queue = Obj("Main Camera")->GetComponent<MenuLogin>();
  // Polled before the scene name, because the queue can no longer be observed once the game scene
  // has loaded.
  ASSERT_TRUE(Until([&] { return queue->timecho > 0; })) << "queued first";
  ASSERT_TRUE(Until([&] {
    return engine::SceneManager::GetActiveScene().name() == "SampleScenetest";
  })) << "then logged in and the game scene loaded";

  ASSERT_TRUE(LoginFacebook::ins);
  EXPECT_EQ(LoginFacebook::ins->id, "người chơi");
  EXPECT_EQ(LoginFacebook::ins->NameServer, server->Host());
  EXPECT_FALSE(LoginFacebook::token.empty());
  engine::Prefs& store = *SettingsStore::Current();
  EXPECT_TRUE(store.HasKey("quorin"));
  // The password is stored encrypted; getting back the slash, the space and the accented letters
  // shows that nothing was lost on the way.
  EXPECT_EQ(*CrGame::DecryptString(store.GetString("matkhau"), passphrase), "mật/khẩu 1");
  EXPECT_EQ(store.GetString("log"), "quorinid");

  // Each entry becomes its path plus flags, so one comparison checks order, count and outcome. An
  // entry for /dangnhapfbk3.9 with queued true and ok false becomes "/dangnhapfbk3.9 queued".
  std::vector<std::string> logins;
  for (const Json& e : LogOf("login")) {
    EXPECT_EQ(e["account"], "người chơi") << "the typed account, decoded by the server";
    logins.push_back(e["path"].get<std::string>() + (e.value("queued", false) ? " queued" : "") +
                     (e["ok"].get<bool>() ? " ok" : ""));
  }
  EXPECT_EQ(logins, (std::vector<std::string>{"/DangNhapp ok", "/dangnhapfbk3.9 queued",
                                              "/dangnhapfbk3.9 ok"}));
  // The connection is made in frames after the scene load, so it is waited for, not checked once.
  ASSERT_TRUE(Until([&] { return !LogOf("connect").empty(); }))
      << "the game scene opens the channel";
}

TEST_F(SignInIntegration, ARegistrationWithItsCodeThenSignsIn) {
  OpenForms();
  Click("Canvas/MenuLogin/allloginthuong/PanelDangNhap/Form/btnDangKi");
  const std::string form = "Canvas/MenuLogin/allloginthuong/PanelDangKi/Form";
  TypeInto((form + "/txtTaiKhoan").c_str(), "tan binh");
  // Sent raw, the slash would split the password into two path segments, and the server would read
  // "a" alone.
  TypeInto((form + "/txtMatKhau").c_str(), "a/b c");
  TypeInto((form + "/txtEmail").c_str(), "tan@velmora.vn");
  Click((form + "/btnXacNhan").c_str());
  // The code field appears only after the first confirmation. The same button is then pressed
  // again, this time with the code filled in.
  ASSERT_TRUE(Until([&] { return Obj((form + "/txtOTP").c_str()) != nullptr; }));
  TypeInto((form + "/txtOTP").c_str(), "246810");
  Click((form + "/btnXacNhan").c_str());
  ASSERT_TRUE(Until([&] { return Obj("Canvas/ThongBao") != nullptr; }));
  EXPECT_EQ(Obj("Canvas/ThongBao/txtThongbao")->GetComponent<engine::Text>()->text,
            "Đăng ký tài khoản thành công");
  Click("Canvas/ThongBao/btnOk");

  const std::string login = "Canvas/MenuLogin/allloginthuong/PanelDangNhap/Form";
  // Registering does not sign the player in, so the new account is typed into the login form.
  TypeInto((login + "/txtTaiKhoan").c_str(), "tan binh");
  TypeInto((login + "/txtMatKhau").c_str(), "a/b c");
  Click((login + "/btnDangNhap").c_str());
  ASSERT_TRUE(Until([&] { return Obj("Canvas/MenuLogin/MenuChon") != nullptr; }));

  const std::vector<Json> account = LogOf("account");
  // One entry for each press of the confirm button: the first asks for the code, the second
  // completes the registration with it.
  ASSERT_EQ(account.size(), 2u);
  EXPECT_EQ(account[0]["fields"]["matkhau"], "a/b c") << "one segment, decoded";
  EXPECT_EQ(account[1]["fields"]["email"], "tan@velmora.vn");
  EXPECT_TRUE(account[1]["ok"].get<bool>());
}

TEST_F(SignInIntegration, AFrozenServerGivesTheFailureNoticeWithinTheLimitThenSignsIn) {
  OpenForms();
  const std::string form = "Canvas/MenuLogin/allloginthuong/PanelDangNhap/Form";
  TypeInto((form + "/txtTaiKhoan").c_str(), "nguoi choi");
  TypeInto((form + "/txtMatKhau").c_str(), "matkhau");
  // With a total limit of 1500 ms the client gives up about 2500 ms before the server thaws.
  constexpr int kFreezeMs = 4000;
  Control("fault", {{"freezeMs", kFreezeMs}});
  // Taken before the click, so the measured time can only be longer than the request's own wait,
  // never shorter.
  const auto frozenAt = std::chrono::steady_clock::now();
  Click((form + "/btnDangNhap").c_str());
  ASSERT_TRUE(Until([&] { return Obj("Canvas/ThongBao") != nullptr; }, 10s));
  const auto waited = std::chrono::steady_clock::now() - frozenAt;
  EXPECT_EQ(Obj("Canvas/ThongBao/txtThongbao")->GetComponent<engine::Text>()->text,
            "Lỗi kết nối tới máy chủ...");
  // At least 1400 ms must have passed: the 100 ms of slack allows for timer differences, while a
  // connection refused at once would still fail the check.
  EXPECT_GE(waited, kTotalLimit - 100ms);
  EXPECT_TRUE(LogOf("login").empty()) << "the limit, not the thaw, ended it: the server has not answered yet";
  EXPECT_EQ(Obj("Canvas/MenuLogin/MenuChon"), nullptr);

  // Once the server answers again (it handles the frozen attempt first) the same form signs in.
  ASSERT_TRUE(Until([&] { return LogOf("login").size() == 1; }, 10s));
  Click("Canvas/ThongBao/btnOk");
  // Nothing is retyped: the form still holds the account and password from the first attempt.
  Click((form + "/btnDangNhap").c_str());
  ASSERT_TRUE(Until([&] { return Obj("Canvas/MenuLogin/MenuChon") != nullptr; }));
  std::vector<bool> logins;
  for (const Json& e : LogOf("login")) logins.push_back(e["ok"].get<bool>());
  // Both are ok because the server also accepts the abandoned attempt once it thaws, although the
  // client had already shown the failure.
  EXPECT_EQ(logins, (std::vector<bool>{true, true}))
      << "the first attempt reached the server only after the client gave up on it";
}

}  // namespace
}  // namespace game
