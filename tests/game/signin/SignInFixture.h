#pragma once
// The real sign-in scene (assets/Scenes/Login.json) on a headless harness
// with the UI, the fake network and a settings store in a scratch folder.
// The main server's side is played by the helpers below.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/LogCapture.h"
#include "tests/game/GameTypes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/FakeNet.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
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

namespace game::testsupport {

inline constexpr const char* kPhrase = "VelmoraKhoaa";
inline constexpr const char* kMainHost = "main.test:8443";
inline constexpr const char* kAdmin = "boss";

// Test names of table cases from their `name`.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& p) {
  return p.param.name;
}

// A scratch folder for the settings store, removed at the end.
struct ScratchDir {
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path = std::filesystem::temp_directory_path() /
           ("velmora-signin-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

class SignInFixture : public ::testing::Test, public ::testsupport::CapturedLog {
 protected:
  SignInFixture() {
    engine::Screen::SetSize(1920, 1080);
    Configure({.requestKeyBase = "TestKeyBase-0123456789",
               .requestIvBase = "TstIV6",
               .credentialPassphrase = kPhrase,
               .adminId = kAdmin,
               .clientVersion = "3.9",
               .scheme = "http",
               .signInHost = kMainHost});
    h.Register(::testsupport::RegisterGameTypes);
    driver.ui().SetTextMeasurer([](std::string_view s, float size, bool) {
      return engine::Vec2{static_cast<float>(engine::text::Utf8Length(s)) * size * 0.5f, size};
    });
    engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets");
    engine::InstallSceneFiles();
    auto store = engine::Prefs::Open(scratch.path);
    EXPECT_TRUE(store.ok());
    if (store) SettingsStore::Install(h.runtime(), std::move(store).value());
  }

  ~SignInFixture() override {
    engine::log::SetSink(nullptr);
    engine::log::SetLevel(engine::log::Level::Info);
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    LoginFacebook::token.clear();
    LoginFacebook::thisServer.clear();
    LoginFacebook::http = "https";
  }

  // ---- the scene --------------------------------------------------------------
  // Loads the sign-in scene and runs its first frame (the server list is asked for).
  void Open() {
    h.LoadScene("Login");
    h.Step();
  }
  LoginFacebook& fb() { return *LoginFacebook::ins; }
  static engine::SceneObject* Obj(std::string_view path) {
    return engine::SceneObject::FindActive(path);
  }
  // By path from the holder's references, active or not.
  static engine::SceneObject* Under(engine::SceneObject* o, std::string_view path) {
    return o ? o->Find(path) : nullptr;
  }
  static std::string TextOf(engine::SceneObject* o) {
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
  }
  static bool Shown(engine::SceneObject* o) { return o && o->activeInHierarchy(); }
  std::string Label() { return TextOf(Under(fb().MenuChon.Get(), "txtMayChu")); }
  std::string Greeting() { return TextOf(Under(fb().MenuChon.Get(), "txtChao")); }
  engine::SceneObject* Panel(int i) { return fb().allloginthuong->Child(i); }
  engine::InputField* Field(int panel, int k) {
    return Panel(panel)->Child(0)->Child(k)->GetComponent<engine::InputField>();
  }
  void Type(int panel, int k, const std::string& s) { Field(panel, k)->SetText(s); }
  engine::SceneObject* Message() { return fb().ThongBao.Get(); }
  std::string MessageText() { return fb().txtThongbao ? fb().txtThongbao->text : "<none>"; }
  bool OkShown() { return fb().btnOk && fb().btnOk->activeSelf(); }
  bool Waiting() { return fb().panelloaddao && fb().panelloaddao->activeSelf(); }

  // Texts of the notices on screen, oldest first.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    engine::SceneObject* list = Obj("CanvasTrenCung/infoitem");
    for (int i = 0; list && i < list->ChildCount(); ++i) {
      engine::SceneObject* item = list->Child(i);
      if (item->activeSelf() && !item->isDestroying()) out.push_back(TextOf(item->Child(0)));
    }
    return out;
  }

  // ---- the store -------------------------------------------------------------
  engine::Prefs& store() { return *SettingsStore::Current(); }
  void StoreAccount(const std::string& id, const std::string& pw, const std::string& name) {
    store().SetString("quorin", "");
    store().SetString("id", *CrGame::EncryptString(id, kPhrase));
    store().SetString("matkhau", *CrGame::EncryptString(pw, kPhrase));
    store().SetString("tenhienthi", *CrGame::EncryptString(name, kPhrase));
  }
  std::string Deciphered(const char* key) {
    auto plain = CrGame::DecryptString(store().GetString(key), kPhrase);
    return plain ? *plain : std::string("<unreadable>");
  }

  // ---- the servers' side -----------------------------------------------------
  engine::testing::FakeHttp& http() { return net.http(); }
  const engine::testing::FakeHttp::Call* OpenCall(std::string_view urlPart) {
    auto id = http().FindOpen(urlPart);
    return id ? http().Find(*id) : nullptr;
  }
  std::size_t SentTo(std::string_view urlPart) const {
    std::size_t n = 0;
    for (const auto& c : net.http().Calls()) {
      if (c.request.url.find(urlPart) != std::string::npos) ++n;
    }
    return n;
  }
  // Answers the oldest open request to urlPart and runs the frame that delivers it.
  void Reply(std::string_view urlPart, const std::string& body, long status = 200) {
    auto id = http().FindOpen(urlPart);
    ASSERT_TRUE(id.has_value()) << "no open request to " << urlPart;
    ASSERT_TRUE(http().Answer(*id, body, status));
    h.Step();
  }
  void Reply(std::string_view urlPart, const nlohmann::json& body) { Reply(urlPart, body.dump()); }
  void Reply(std::string_view urlPart, const char* text) { Reply(urlPart, std::string(text)); }
  void FailOpen(std::string_view urlPart) {
    auto id = http().FindOpen(urlPart);
    ASSERT_TRUE(id.has_value()) << "no open request to " << urlPart;
    ASSERT_TRUE(http().Fail(*id));
    h.Step();
  }
  static nlohmann::json Servers(int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
      list.push_back({{"ipserver", "10.0.0." + std::to_string(i + 1) + ":90" + std::to_string(i)},
                      {"nameserver", "Máy " + std::to_string(i + 1)}});
    }
    return {{"allserver", list}, {"linkdown", "cdn.test"}};
  }
  // Opens the scene, answers the server list with n servers, answers the
  // news board's list with no articles and closes the board, as a player does.
  void OpenWithServers(int n = 3) {
    Open();
    ServeList(n);
  }
  void ServeList(int n) {
    Reply("/AllServeRGet", Servers(n));
    Reply("/GetDataThongBao",
          nlohmann::json{{"status", "ok"}, {"data", nlohmann::json::array()}, {"trang", "1"}});
    driver.Click("CanvasTrenCung/menuthongbao/Board/btnDong");
    h.Step();
  }
  // Signs in to the account service through the login form.
  void SignIn(const std::string& id = "player1", const std::string& pw = "secret") {
    Type(0, 0, id);
    Type(0, 1, pw);
    fb().DangNhap();
    Reply(
        "/DangNhapp",
        nlohmann::json{{"status", "0"}, {"message", ""}, {"data", {{"id", id}, {"matkhau", pw}}}});
  }

  ScratchDir scratch;
  engine::testing::Harness h;
  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
  engine::testing::UiDriver driver{h};
};

}  // namespace game::testsupport
