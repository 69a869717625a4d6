// The game-server login on the real scene: the request, the queue's
// countdown and retry timing, a second press during a countdown, the token
// and the stored credentials, the scene load and its bar, refusals, and the
// older direct login.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SignInFixture.h"
#include "engine/core/Time.h"

namespace game {
namespace {

using nlohmann::json;

class SignInGameLoginTest : public testsupport::SignInFixture {
 protected:
  void SetUp() override {
    OpenWithServers(2);
    SignIn("player1", "pw/ 1");
    CaptureLog();
  }
  // The play button, and the frame in which the login routine sends.
  void Play() {
    driver.Click("Canvas/MenuLogin/MenuChon/btnChoi");
    h.Step();
  }
  MenuLogin& queue() { return *Obj("Main Camera")->GetComponent<MenuLogin>(); }
  std::string QueueText() { return TextOf(fb().panelloaddao->Child(1)); }
  std::string BarText() { return fb().txtLoad ? fb().txtLoad->text : "<gone>"; }
};

TEST_F(SignInGameLoginTest, PostsTheLoginToTheChosenServerWithoutAToken) {
  LoginFacebook::token = "older-token";
  Play();
  const auto* login = OpenCall("/dangnhapfbk3.9");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->request.method, engine::HttpMethod::Post);
  EXPECT_EQ(login->request.url, "http://10.0.0.1:900/dangnhapfbk3.9");
  using Header = std::pair<std::string, std::string>;
  EXPECT_EQ(login->request.headers, (std::vector<Header>{{"Content-Type", "application/json"}}));
  EXPECT_EQ(
      login->request.body,
      R"({"taikhoan":"player1","matkhau":"pw/ 1","name":"","hedieuhanh":"android","version":"3.9"})");
  EXPECT_TRUE(Waiting());
}

TEST_F(SignInGameLoginTest, AcceptedStoresCredentialsAndTokenAndLoadsTheGameScene) {
  store().DeleteKey("quorin");
  Play();
  Reply("/dangnhapfbk3.9", json{{"status", "0"}, {"token", "tok-123"}});
  EXPECT_EQ(LoginFacebook::token, "tok-123");
  EXPECT_TRUE(store().HasKey("quorin"));
  EXPECT_EQ(Deciphered("id"), "player1");
  EXPECT_EQ(Deciphered("matkhau"), "pw/ 1");
  EXPECT_NE(store().GetString("matkhau"), "pw/ 1");
  EXPECT_FALSE(Logged("tok-123")) << "the token stays out of the log";
  EXPECT_FALSE(Shown(fb().MenuLogin.Get()));
  EXPECT_TRUE(Shown(fb().ThanhLoad.Get()));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(BarText(), "Đang tải dữ liệu 0%") << "the first frame shows 0 %";
  EXPECT_EQ(fb().maskload->fillAmount, 0);

  engine::Ref<LoginFacebook> holder = &fb();
  float highest = 0;
  for (int i = 0; i < 10 && engine::SceneManager::GetActiveScene().name() != "SampleScenetest";
       ++i) {
    if (fb().maskload) highest = std::max(highest, fb().maskload->fillAmount);
    h.Step();
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "SampleScenetest");
  EXPECT_LE(highest, 0.5f) << "the scene load fills at most the first half";
  ASSERT_TRUE(holder) << "the holder survives";
  EXPECT_EQ(LoginFacebook::ins.Get(), holder.Get());
  EXPECT_FALSE(fb().maskload) << "the bar went with the sign-in scene";
  fb().UpdateProgressUI(100);  // nothing to show it on: no harm
  EXPECT_EQ(fb().id, "player1");
  EXPECT_EQ(fb().NameServer, "10.0.0.1:900");
}

struct QueueCase {
  const char* name;
  const char* timecho;
  float countdown;   // timecho + 2
  float retryAfter;  // the next attempt, seconds after the answer
};

void PrintTo(const QueueCase& c, std::ostream* os) {
  *os << c.name;
}

class QueueTable : public SignInGameLoginTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTable, CountsDownAndTriesAgainWithOneSecondLeft) {
  const QueueCase& c = GetParam();
  Play();
  Reply("/dangnhapfbk3.9", json{{"status", "1"}, {"timecho", c.timecho}});
  EXPECT_NEAR(queue().timecho, c.countdown, 0.02f);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 1u);

  // A second press while it counts down sends nothing.
  Play();
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 1u);

  h.StepSeconds(c.retryAfter - 0.25);
  EXPECT_EQ(QueueText(), "Đang nhập sau 1 giây");
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 1u) << "not yet";
  h.StepSeconds(0.35);
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 2u) << "sent again with 1 s left";
  EXPECT_EQ(QueueText(), "Đang đăng nhập...");
  EXPECT_EQ(queue().timecho, 0);

  Reply("/dangnhapfbk3.9", json{{"status", "0"}, {"token", "t"}});
  EXPECT_EQ(QueueText(), "") << "the queue text is cleared by the answer";
  EXPECT_EQ(LoginFacebook::token, "t");
}

INSTANTIATE_TEST_SUITE_P(Waits, QueueTable,
                         testing::Values(QueueCase{"HalfASecond", "0.5", 2.5f, 1.5f},
                                         QueueCase{"FiveSeconds", "5", 7, 6},
                                         QueueCase{"Unreadable", "soon", 2, 1}),
                         testsupport::CaseName<QueueCase>);

TEST_F(SignInGameLoginTest, TheCountdownShowsWholeSecondsLeft) {
  Play();
  Reply("/dangnhapfbk3.9", json{{"status", "1"}, {"timecho", "5"}});
  h.StepSeconds(2.5);
  EXPECT_EQ(QueueText(), "Đang nhập sau 4 giây");
  h.StepSeconds(1);
  EXPECT_EQ(QueueText(), "Đang nhập sau 3 giây");
}

TEST_F(SignInGameLoginTest, ASecondPressWhileALoginIsOutstandingSendsNothing) {
  Play();
  Play();
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 1u);
  Reply("/dangnhapfbk3.9", json{{"status", "2"}, {"message", "Máy chủ bảo trì"}});
  driver.Click("Canvas/ThongBao/btnOk");
  Play();
  EXPECT_EQ(SentTo("/dangnhapfbk3.9"), 2u) << "after the answer the button works again";
}

struct RefusalCase {
  const char* name;
  json answer;
  bool transport;
  const char* message;  // message box text; "" when a notice instead
  const char* notice;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class Refusals : public SignInGameLoginTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, LeaveTheServerChoiceUsable) {
  const RefusalCase& c = GetParam();
  Play();
  if (c.transport) {
    FailOpen("/dangnhapfbk3.9");
  } else {
    Reply("/dangnhapfbk3.9", c.answer);
  }
  if (*c.message) {
    EXPECT_TRUE(Shown(Message()));
    EXPECT_EQ(MessageText(), c.message);
    EXPECT_TRUE(OkShown());
  }
  if (*c.notice) {
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  }
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(LoginFacebook::token.empty());
  EXPECT_TRUE(Shown(fb().MenuLogin.Get()));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Login");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Refusals,
    testing::Values(
        RefusalCase{"Refused",
                    {{"status", "2"}, {"message", "Tài khoản bị khóa"}},
                    false,
                    "Tài khoản bị khóa",
                    ""},
        RefusalCase{"UnknownStatus", {{"status", "9"}}, false, "Lỗi kết nối tới máy chủ...", ""},
        RefusalCase{
            "AcceptedWithoutAToken", {{"status", "0"}}, false, "Lỗi kết nối tới máy chủ...", ""},
        RefusalCase{"Unreachable", {}, true, "", "Lỗi kết nối tới máy chủ..."}),
    testsupport::CaseName<RefusalCase>);

TEST_F(SignInGameLoginTest, LoginWithIdTakesTheTypedAccount) {
  auto* input = Under(fb().btnAdmin.Get(), "txtId")->GetComponent<engine::InputField>();
  input->SetText("other");
  fb().LoginWithId(input);
  h.Step();
  const auto* login = OpenCall("/dangnhapfbk3.9");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(
      login->request.body,
      R"({"taikhoan":"other","matkhau":"pw/ 1","name":"test","hedieuhanh":"android","version":"3.9"})");
}

TEST_F(SignInGameLoginTest, TheOlderDirectLogin) {
  engine::SceneObject* form = fb().loginthuong.Get();
  form->SetActive(true);
  form->Child(0)->GetComponent<engine::InputField>()->SetText("old1");
  form->Child(1)->GetComponent<engine::InputField>()->SetText("oldpw");
  auto* submit = form->Child(2)->GetComponent<engine::Button>();
  fb().Loginthuong();
  EXPECT_EQ(MessageText(), "Đang đăng nhập...");
  EXPECT_FALSE(OkShown());
  EXPECT_FALSE(submit->interactable);
  h.Step();
  EXPECT_EQ(OpenCall("/dangnhap")->request.url, "http://10.0.0.1:900/dangnhap");
  Reply("/dangnhap", json{{"status", "Sai tài khoản"}});
  EXPECT_EQ(MessageText(), "Sai tài khoản") << "the status text itself";
  EXPECT_TRUE(submit->interactable);

  fb().Loginthuong();
  h.Step();
  Reply("/dangnhap", json{{"status", "thành công"}, {"tenhienthi", "Cũ"}});
  EXPECT_EQ(fb().id, "old1");
  EXPECT_EQ(Greeting(), "Chào: Cũ");
  EXPECT_EQ(store().GetString("tenfb"), "Cũ");
  EXPECT_EQ(store().GetString("login"), "thuong");
  EXPECT_FALSE(Shown(Message()));
  EXPECT_TRUE(Shown(fb().MenuChon.Get()));
}

}  // namespace
}  // namespace game
