// The sign-in screen on the real scene: server list and choice, automatic
// sign-in from the enciphered store, the administrator control, the logout
// paths and account deletion, the screen's own quick notice, and the one
// holder kept across a reload of the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SignInFixture.h"
#include "engine/core/Application.h"

namespace game {
namespace {

using nlohmann::json;
using testsupport::kMainHost;

class SignInScreenTest : public testsupport::SignInFixture {};

// ---- server list ----------------------------------------------------------------

struct ServerCase {
  const char* name;
  std::optional<int> stored;  // "maychu"
  int servers;
  bool account;  // a stored account (with "log" = "fb": no account login)
  int expected;  // the server taken; -1: none
};

void PrintTo(const ServerCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerChoiceTable : public SignInScreenTest,
                          public testing::WithParamInterface<ServerCase> {};

TEST_P(ServerChoiceTable, TheStoredPositionSelectsAndLabelsOneServer) {
  const ServerCase& c = GetParam();
  if (c.account) {
    StoreAccount("player1", "secret", "Tên");
    store().SetString("log", "fb");
  }
  if (c.stored) store().SetInt("maychu", *c.stored);
  OpenWithServers(c.servers);

  if (c.expected < 0) {
    EXPECT_EQ(fb().NameServer, kMainHost);
    EXPECT_EQ(Label(), "Máy Chủ: ") << "the scene's text stays";
    EXPECT_EQ(LoginFacebook::thisServer, "");
  } else {
    const json s = Servers(c.servers)["allserver"][c.expected];
    EXPECT_EQ(fb().NameServer, s["ipserver"].get<std::string>());
    EXPECT_EQ(Label(), "Máy Chủ: " + s["nameserver"].get<std::string>());
    EXPECT_EQ(LoginFacebook::thisServer, s["nameserver"].get<std::string>());
  }
  // Button i+1 stands for server i: shown, captioned, its text named by the address.
  engine::SceneObject* buttons = Under(Obj("Canvas"), "menuchonmaychu/Khung/DanhSach");
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->Child(0)->GetComponent<engine::Button>()) << "position 0 is no server";
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject* b = buttons->Child(i + 1);
    EXPECT_EQ(b->activeSelf(), i < c.servers) << "button " << i + 1;
    if (i < c.servers) {
      EXPECT_EQ(TextOf(b->Child(0)), "Máy " + std::to_string(i + 1));
      EXPECT_EQ(b->Child(0)->name(), Servers(c.servers)["allserver"][i]["ipserver"].get<std::string>());
    }
  }
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(Shown(fb().btnLoginThuong.Get()));
  EXPECT_EQ(SentTo("/DangNhapp"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerChoiceTable,
    testing::Values(ServerCase{"NothingStoredTakesTheFirst", std::nullopt, 3, false, 0},
                    ServerCase{"StoredThird", 2, 3, true, 2},
                    ServerCase{"StoredWithoutAccountStaysWithTheLabel", 1, 3, false, 1},
                    ServerCase{"PastTheListFallsBackToTheFirst", 7, 3, true, 0},
                    ServerCase{"NegativeFallsBackToTheFirst", -1, 3, true, 0},
                    ServerCase{"EmptyListKeepsTheMainServer", 1, 0, false, -1}),
    testsupport::CaseName<ServerCase>);

TEST_F(SignInScreenTest, FirstStartErasesTheStoreAndOpensTheNews) {
  store().SetString("nhac", "false");
  store().SetString("cauhinh", "CauHinhThap");
  Open();
  const auto* list = OpenCall("/AllServeRGet");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request.url, std::string("http://") + kMainHost + "/AllServeRGet");
  EXPECT_TRUE(list->request.headers.empty());
  EXPECT_TRUE(Waiting());
  Reply("/AllServeRGet", Servers(2));

  EXPECT_FALSE(store().HasKey("nhac")) << "the whole store, sound settings included";
  EXPECT_FALSE(store().HasKey("cauhinh"));
  EXPECT_TRUE(Shown(fb().btnLoginThuong.Get()));
  EXPECT_EQ(Label(), "Máy Chủ: Máy 1");
  EXPECT_EQ(fb().NameServer, "10.0.0.1:900") << "NameServer agrees with the label";
  EXPECT_EQ(engine::Application::targetFrameRate(), 90);
  EXPECT_TRUE(engine::Application::runInBackground());

  engine::SceneObject* board = Obj("CanvasTrenCung/menuthongbao");
  ASSERT_NE(board, nullptr) << "the news board opens over the screen";
  EXPECT_EQ(board->GetSiblingIndex(), 0);
  EXPECT_EQ(SentTo(std::string("http://") + kMainHost +
                   "/GetDataThongBao/taikhoan//trang/ThongBao/muc/TatCa/sotrang/1"),
            1u);
}

TEST_F(SignInScreenTest, ChoosingAServerStoresItsPosition) {
  OpenWithServers(3);
  SignIn();
  driver.Click("Canvas/MenuLogin/MenuChon/btnChonMayChu");
  ASSERT_TRUE(Shown(Obj("Canvas/menuchonmaychu")));
  driver.Click("Canvas/menuchonmaychu/Khung/DanhSach/btnServer3");

  EXPECT_EQ(store().GetInt("maychu", -1), 2);
  EXPECT_EQ(Label(), "Máy Chủ: Máy 3");
  EXPECT_EQ(fb().NameServer, "10.0.0.3:902");
  EXPECT_EQ(LoginFacebook::thisServer, "Máy 3");
  EXPECT_FALSE(Obj("Canvas/menuchonmaychu")) << "the list closes";
}

struct ListFault {
  const char* name;
  bool transport;  // else this body
  const char* body;
};

void PrintTo(const ListFault& c, std::ostream* os) {
  *os << c.name;
}

class ServerListFaults : public SignInScreenTest, public testing::WithParamInterface<ListFault> {};

TEST_P(ServerListFaults, OfferOnlyQuitting) {
  Open();
  if (GetParam().transport) {
    FailOpen("/AllServeRGet");
  } else {
    Reply("/AllServeRGet", std::string(GetParam().body));
  }
  EXPECT_TRUE(Shown(Message()));
  EXPECT_EQ(MessageText(), "Không thể kết nối đến máy chủ!");
  EXPECT_TRUE(OkShown());
  EXPECT_FALSE(Shown(fb().btnLoginThuong.Get()));
  EXPECT_FALSE(Waiting());
  EXPECT_FALSE(engine::Application::isQuitting());
  driver.Click("Canvas/ThongBao/btnOk");
  EXPECT_TRUE(engine::Application::isQuitting());
}

INSTANTIATE_TEST_SUITE_P(Faults, ServerListFaults,
                         testing::Values(ListFault{"Unreachable", true, ""},
                                         ListFault{"NotJson", false, "<html>502</html>"},
                                         ListFault{"NotAnObject", false, "[1,2]"}),
                         testsupport::CaseName<ListFault>);

// ---- automatic sign-in ------------------------------------------------------------

TEST_F(SignInScreenTest, AStoredAccountSignsInAgainAndIsStoredEnciphered) {
  StoreAccount("player1", "pw/ x", "Người thử");
  OpenWithServers();
  EXPECT_EQ(Greeting(), "Chào: Người thử");
  const auto* login = OpenCall("/DangNhapp");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->request.url, std::string("http://") + kMainHost + "/DangNhapp");
  EXPECT_EQ(
      login->request.body,
      R"({"taikhoan":"player1","matkhau":"pw/ x","name":"","hedieuhanh":"android","version":"3.9"})");
  EXPECT_EQ(Field(0, 0)->text(), "player1");

  Reply(
      "/DangNhapp",
      json{{"status", "0"}, {"message", ""}, {"data", {{"id", "player1"}, {"matkhau", "pw/ x"}}}});
  EXPECT_TRUE(Shown(fb().MenuChon.Get()));
  EXPECT_EQ(Greeting(), "Chào: player1") << "the account id, not the display name";
  EXPECT_FALSE(Shown(fb().btnLoginThuong.Get()));
  EXPECT_EQ(store().GetString("log"), "quorinid");
  for (const char* key : {"id", "matkhau"}) {
    EXPECT_NE(store().GetString(key).find("="), std::string::npos)
        << key << " is Base64 cipher text";
  }
  EXPECT_NE(store().GetString("matkhau"), "pw/ x");
  EXPECT_EQ(Deciphered("id"), "player1");
  EXPECT_EQ(Deciphered("matkhau"), "pw/ x");
  EXPECT_EQ(Deciphered("tenhienthi"), "Người thử");
}

struct AutoCase {
  const char* name;
  const char* log;      // "log"
  const char* display;  // stored display name
  bool damaged;         // "matkhau" written under another pass phrase
  bool signsIn;
  const char* greeting;
};

void PrintTo(const AutoCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoSignIn : public SignInScreenTest, public testing::WithParamInterface<AutoCase> {};

TEST_P(AutoSignIn, FollowsTheStore) {
  const AutoCase& c = GetParam();
  StoreAccount("player1", "secret", c.display);
  if (*c.log) store().SetString("log", c.log);
  if (c.damaged) store().SetString("matkhau", *CrGame::EncryptString("secret", "AnotherPhrase"));
  OpenWithServers();
  EXPECT_EQ(SentTo("/DangNhapp"), c.signsIn ? 1u : 0u);
  EXPECT_EQ(Greeting(), c.greeting);
  EXPECT_FALSE(Shown(fb().allloginthuong.Get())) << "the forms stay closed";
  EXPECT_TRUE(store().HasKey("quorin")) << "a stored account is not erased";
  if (c.damaged) {
    EXPECT_TRUE(Shown(fb().btnLoginThuong.Get()));
    EXPECT_EQ(fb().id, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Store, AutoSignIn,
    testing::Values(AutoCase{"SignsIn", "quorinid", "Tên", false, true, "Chào: Tên"},
                    AutoCase{"EmptyNameGreetsANewPlayer", "", "", false, true,
                             "Chào: Người chơi mới"},
                    AutoCase{"LogFbStopsTheAccountLogin", "fb", "Tên", false, false, "Chào: Tên"},
                    AutoCase{"UnreadableStaysSignedOut", "", "Tên", true, false, "Chào: "}),
    testsupport::CaseName<AutoCase>);

TEST_F(SignInScreenTest, TheAdministratorControlShowsOnlyForTheConfiguredId) {
  OpenWithServers();
  SignIn("boss", "pw1");
  EXPECT_TRUE(Shown(fb().btnAdmin.Get()));
  SignIn("player1", "pw1");
  EXPECT_FALSE(Shown(fb().btnAdmin.Get()));
}

// ---- logout and deletion erase the whole store ------------------------------------

TEST_F(SignInScreenTest, LogoutFromTheServerChoiceErasesTheWholeStore) {
  OpenWithServers();
  SignIn();
  store().SetString("nhac", "false");
  store().SetInt("maychu", 1);
  driver.Click("Canvas/MenuLogin/MenuChon/btnDangXuat");
  for (const char* key : {"quorin", "id", "matkhau", "tenhienthi", "log", "nhac", "maychu"}) {
    EXPECT_FALSE(store().HasKey(key)) << key;
  }
  EXPECT_FALSE(Shown(fb().MenuChon.Get()));
  EXPECT_TRUE(Shown(fb().btnLoginThuong.Get()));
}

TEST_F(SignInScreenTest, DeletingTheAccountErasesTheWholeStore) {
  OpenWithServers();
  SignIn("player1", "a/b c");
  store().SetString("amthanh", "false");
  driver.Click("Canvas/MenuLogin/MenuChon/btnXoaTk");
  driver.Click("Canvas/menuxoatk/Khung/btnXacNhan");
  const auto* del = OpenCall("/xoataikhoan");
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->request.url,
            std::string("http://") + kMainHost + "/xoataikhoan/taikhoan/player1/matkhau/a%2Fb%20c");
  EXPECT_TRUE(Waiting());
  Reply("/xoataikhoan", json{{"status", "ok"}});

  EXPECT_FALSE(store().HasKey("quorin"));
  EXPECT_FALSE(store().HasKey("amthanh"));
  EXPECT_EQ(MessageText(), "Tài khoản này đã bị xóa");
  EXPECT_TRUE(OkShown());
  EXPECT_FALSE(Obj("Canvas/menuxoatk"));
  EXPECT_FALSE(Shown(fb().MenuChon.Get()));
  EXPECT_TRUE(Shown(fb().btnLoginThuong.Get()));
  EXPECT_FALSE(Waiting());
}

TEST_F(SignInScreenTest, ARefusedDeletionKeepsEverythingAndAFailedOneOffersQuitting) {
  OpenWithServers();
  SignIn();
  fb().XoaTk();
  Reply("/xoataikhoan", json{{"status", "1"}});
  EXPECT_TRUE(store().HasKey("quorin"));
  EXPECT_FALSE(Shown(Message()));
  EXPECT_FALSE(Waiting());

  fb().XoaTk();
  FailOpen("/xoataikhoan");
  EXPECT_TRUE(store().HasKey("quorin"));
  EXPECT_EQ(MessageText(), "Không thể kết nối đến máy chủ!");
  EXPECT_FALSE(Shown(fb().btnLoginThuong.Get()));
  driver.Click("Canvas/ThongBao/btnOk");
  EXPECT_TRUE(engine::Application::isQuitting());
}

// ---- the holder across scene loads ---------------------------------------------------

// Live holders in the active scene and in the scene of the current holder
// (the one kept across loads).
int Holders() {
  std::vector<engine::Scene*> scenes{&engine::SceneManager::GetActiveScene()};
  if (LoginFacebook* fb = LoginFacebook::ins.Get(); fb && fb->sceneObject()->scene()) {
    if (fb->sceneObject()->scene() != scenes[0]) scenes.push_back(fb->sceneObject()->scene());
  }
  int n = 0;
  for (engine::Scene* s : scenes) {
    for (engine::SceneObject* root : s->GetRootObjects()) {
      for (LoginFacebook* h : root->GetComponentsInChildren<LoginFacebook>(true)) {
        if (!h->isDestroying() && !h->sceneObject()->isDestroying()) ++n;
      }
    }
  }
  return n;
}

TEST_F(SignInScreenTest, AReloadBySceneIndexKeepsTheRunningHolderAlone) {
  StoreAccount("player1", "secret", "Tên");
  OpenWithServers();
  Reply("/DangNhapp", json{{"status", "0"}, {"data", {{"id", "player1"}, {"matkhau", "secret"}}}});
  engine::Ref<LoginFacebook> older = LoginFacebook::ins;
  older->isLogin = true;

  engine::SceneManager::LoadScene(0);  // as the channel's error path does
  h.Step();
  h.Step();
  ASSERT_TRUE(older) << "the older holder is kept";
  EXPECT_EQ(LoginFacebook::ins.Get(), older.Get());
  EXPECT_EQ(Holders(), 1);
  EXPECT_FALSE(older->isLogin) << "it starts again as a fresh holder";
  ASSERT_TRUE(older->MenuChon) << "it took the new scene's controls";
  EXPECT_EQ(older->MenuChon->scene(), &engine::SceneManager::GetActiveScene());
  auto* queue = Obj("Main Camera")->GetComponent<MenuLogin>();
  EXPECT_EQ(queue->loginfb.Get(), older.Get());

  // It lists the servers and signs in again; the new scene's buttons reach it.
  ServeList(2);
  Reply("/DangNhapp", json{{"status", "0"}, {"data", {{"id", "player1"}, {"matkhau", "secret"}}}});
  driver.Click("Canvas/MenuLogin/MenuChon/btnChoi");
  h.Step();
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 1u);
}

TEST_F(SignInScreenTest, LogoutFromTheGameKeepsTheStoredAccount) {
  OpenWithServers();
  SignIn();
  engine::Ref<LoginFacebook> older = LoginFacebook::ins;
  fb().DangXuatFb();
  h.Step();
  h.Step();
  ASSERT_TRUE(LoginFacebook::ins);
  EXPECT_FALSE(older) << "the old holder is gone: the one in place is a new holder";
  EXPECT_EQ(Holders(), 1);
  EXPECT_FALSE(store().HasKey("log"));
  EXPECT_TRUE(store().HasKey("quorin"));
  ServeList(2);
  const auto* login = OpenCall("/DangNhapp");
  ASSERT_NE(login, nullptr) << "signed in again at once";
  EXPECT_NE(login->request.body.find(R"("taikhoan":"player1")"), std::string::npos);
}

// ---- the screen's quick notice --------------------------------------------------------

TEST_F(SignInScreenTest, QuickNoticesSkipATextOnScreenAndKeepTheFirstItem) {
  OpenWithServers();
  fb().OnThongBaoNhanh("Một", 2);
  fb().OnThongBaoNhanh("Một", 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Một"});
  engine::SceneObject* list = Obj("CanvasTrenCung/infoitem");
  EXPECT_EQ(list->Child(0)->name(), "Một") << "named by its text";
  EXPECT_EQ(list->GetSiblingIndex(), list->parent()->ChildCount() - 1) << "in front";

  for (const char* s : {"Hai", "Ba", "Bốn", "Năm"}) fb().OnThongBaoNhanh(s, 2);
  ASSERT_EQ(list->ChildCount(), 5);
  engine::SceneObject* second = list->Child(1);
  fb().OnThongBaoNhanh("Sáu", 2);
  EXPECT_TRUE(second->isDestroying()) << "the oldest copy goes";
  EXPECT_FALSE(list->Child(0)->isDestroying()) << "the first item stays";
  h.Step();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Một", "Ba", "Bốn", "Năm", "Sáu"}));

  h.StepSeconds(2.2);
  EXPECT_TRUE(Notices().empty()) << "every item hides by itself";
}

}  // namespace
}  // namespace game
