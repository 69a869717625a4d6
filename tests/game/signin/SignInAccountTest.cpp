// The account forms on the real scene: what is refused before anything is
// sent, the requests as the account service receives them (each typed value
// one segment), and the two-step registration and recovery.

#include <gtest/gtest.h>

#include "game/net/PlainRequest.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SignInFixture.h"

namespace game {
namespace {

using nlohmann::json;
using testsupport::kMainHost;

class SignInAccountTest : public testsupport::SignInFixture {
 protected:
  void SetUp() override {
    // The scene is opened with its servers first; capture then runs before any test types a
    // password, so Logged() can tell whether one was written out by a form.
    OpenWithServers();
    CaptureLog();
  }
  std::string Main(const std::string& path) { return std::string("http://") + kMainHost + path; }
  // Counts calls to every address, so a refusal test notices a request whatever its path.
  std::size_t Requests() const { return net.http().Calls().size(); }
  // Shows account panel i alone, as its buttons do.
  void ShowPanel(int i) {
    // The panels sit under this common parent. Without it active, a panel switched on below would
    // still not be shown.
    fb().allloginthuong->SetActive(true);
    for (int k = 0; k < 4; ++k) Panel(k)->SetActive(k == i);
  }
  // Inputs and buttons are reached by position inside the panel's first child. The code input is
  // child 3 on the registration panel and child 1 on the recovery panel.
  engine::SceneObject* Code(int panel, int k) { return Panel(panel)->Child(0)->Child(k); }
};

// ---- refused before anything is sent ----------------------------------------------

struct Refusal {
  const char* name;
  int panel;
  std::vector<std::string> typed;  // the panel's inputs in order
  bool codeShown;                  // the code input of a two-step form
  const char* code;
  // A member pointer lets one test body press the handler of any of the four forms.
  void (LoginFacebook::*press)();
  const char* notice;   // quick notice shown; "" for none
  const char* message;  // message box shown; "" for none
};

// Makes GoogleTest print the case's name. It is found through the namespace of Refusal, so the two
// must stay together.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedLocally : public SignInAccountTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLocally, SendsNothingAndSaysWhy) {
  const Refusal& c = GetParam();
  ShowPanel(c.panel);
  for (std::size_t k = 0; k < c.typed.size(); ++k) Type(c.panel, static_cast<int>(k), c.typed[k]);
  if (c.codeShown) {
    // Covers the two forms that have a code step: panel 1 registers and the other, panel 2,
    // recovers. A case for another panel must leave codeShown false, or child 1 of that panel
    // would be treated as a code input.
    const int k = c.panel == 1 ? 3 : 1;
    // The visible code input is what puts a form in its second step; the same button then confirms
    // the code instead of asking for one.
    Code(c.panel, k)->SetActive(true);
    Code(c.panel, k)->GetComponent<engine::InputField>()->SetText(c.code);
    // Recovery keeps the e-mail as the name of the code input's object, because the input it was
    // typed into is used for the new password by then. Setting the name by hand stands for the
    // first step.
    if (c.panel == 2) Code(2, 1)->SetName("me@x.vn");
  }
  // Taken after the form is filled in, so requests made while opening the scene do not count.
  const std::size_t before = Requests();
  (fb().*c.press)();
  h.Step();
  EXPECT_EQ(Requests(), before) << "nothing is sent";
  if (*c.notice) {
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  } else {
    EXPECT_TRUE(Notices().empty());
  }
  if (*c.message) {
    EXPECT_TRUE(Shown(Message()));
    EXPECT_EQ(MessageText(), c.message);
    EXPECT_TRUE(OkShown());
  } else {
    EXPECT_FALSE(Shown(Message()));
  }
  // A refusal must not leave the loading panel up, since no answer will come to take it down.
  EXPECT_FALSE(Waiting());
}

// Shared by two cases that show it differently: registration as a quick notice, recovery in the
// message box.
constexpr const char* kOtp =
    "Vui lòng nhập mã OTP được gửi tới email của bạn, hãy kiểm tra trong thư rác";

// Each case has one bad value and good ones before it, so the notice can be traced to that value
// alone. Two characters are too few for an account, password or e-mail. "éà" is two characters but
// four bytes in UTF-8, so a byte count would let it through. For the same short e-mail "m@",
// registration shows a notice while recovery stays silent.
INSTANTIATE_TEST_SUITE_P(Forms, RefusedLocally,
                         testing::Values(Refusal{"LoginShortAccount",
                                                 0,
                                                 {"ab", "secret"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangNhap,
                                                 "Tài khoản không hợp lệ!",
                                                 ""},
                                         Refusal{"LoginShortPassword",
                                                 0,
                                                 {"player", "pw"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangNhap,
                                                 "Mật khẩu không hợp lệ!",
                                                 ""},
                                         Refusal{"LoginCountsCharactersNotBytes",
                                                 0,
                                                 {"player", "éà"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangNhap,
                                                 "Mật khẩu không hợp lệ!",
                                                 ""},
                                         Refusal{"RegisterShortAccount",
                                                 1,
                                                 {"ab", "secret", "me@x.vn"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangKiThuong,
                                                 "Tài khoản không hợp lệ!",
                                                 ""},
                                         Refusal{"RegisterShortPassword",
                                                 1,
                                                 {"player", "pw", "me@x.vn"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangKiThuong,
                                                 "Mật khẩu không hợp lệ!",
                                                 ""},
                                         Refusal{"RegisterBadEmail",
                                                 1,
                                                 {"player", "secret", "m@"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DangKiThuong,
                                                 "Email không hợp lệ!",
                                                 ""},
                                         Refusal{"RegisterShortCode",
                                                 1,
                                                 {"player", "secret", "me@x.vn"},
                                                 true,
                                                 "1",
                                                 &LoginFacebook::DangKiThuong,
                                                 kOtp,
                                                 ""},
                                         Refusal{"RecoveryShortEmailDoesNothing",
                                                 2,
                                                 {"m@"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::QuenMatKhauQuorin,
                                                 "",
                                                 ""},
                                         Refusal{"RecoveryShortCode",
                                                 2,
                                                 {"newpass"},
                                                 true,
                                                 "1",
                                                 &LoginFacebook::QuenMatKhauQuorin,
                                                 "",
                                                 kOtp},
                                         Refusal{"ChangeShortAccount",
                                                 3,
                                                 {"ab", "oldpw", "newpw"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DoiMatKhau,
                                                 "Tài khoản không hợp lệ!",
                                                 ""},
                                         Refusal{"ChangeShortOldPassword",
                                                 3,
                                                 {"player", "ol", "newpw"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DoiMatKhau,
                                                 "Mật khẩu cũ không hợp lệ!",
                                                 ""},
                                         Refusal{"ChangeShortNewPassword",
                                                 3,
                                                 {"player", "oldpw", "ne"},
                                                 false,
                                                 "",
                                                 &LoginFacebook::DoiMatKhau,
                                                 "Mật khẩu mới không hợp lệ!",
                                                 ""}),
                         testsupport::CaseName<Refusal>);

// ---- what the service receives ----------------------------------------------------

TEST_F(SignInAccountTest, TypedValuesStayInsideTheirSegments) {
  // The values hold the characters that would change the address if sent raw: a slash would open
  // another segment, and ? or # would end the path. The percent sign becomes %25 so that it is not
  // read as the start of an escape, a space becomes %20 and not a plus, and the letter ọ becomes
  // its three UTF-8 bytes, %E1%BB%8D.
  ShowPanel(1);
  Type(1, 0, "ngọc lan");
  Type(1, 1, "a/b c?#%");
  Type(1, 2, "me+1@x.vn");
  fb().DangKiThuong();
  ASSERT_NE(OpenCall("/DangKiQuorinID"), nullptr);
  EXPECT_EQ(
      OpenCall("/DangKiQuorinID")->request.url,
      Main("/DangKiQuorinID/id/ng%E1%BB%8Dc%20lan/matkhau/a%2Fb%20c%3F%23%25/email/me%2B1%40x.vn"));
  EXPECT_TRUE(OpenCall("/DangKiQuorinID")->request.headers.empty())
      << "no token to the sign-in server";

  ShowPanel(3);
  Type(3, 0, "player");
  Type(3, 1, "old/pw");
  Type(3, 2, "new pw");
  fb().DoiMatKhau();
  EXPECT_EQ(OpenCall("/DoiMatKhauQuorin")->request.url,
            Main("/DoiMatKhauQuorin/taikhoan/player/matkhaucu/old%2Fpw/matkhaumoi/new%20pw"));
  // Both spellings are checked, typed and escaped, because a logged address would hold the
  // password as old%2Fpw and a search for the typed form would miss it.
  EXPECT_FALSE(Logged("old/pw")) << "no password in the log";
  EXPECT_FALSE(Logged("old%2Fpw"));

  // Dot segments are values too: each travels as exactly one segment.
  EXPECT_EQ(PlainRequest::Pairs({{"taikhoan", "test"}, {"matkhaucu", ".."}, {"matkhaumoi", "."}}),
            "/taikhoan/test/matkhaucu/%2E%2E/matkhaumoi/%2E");
  // Escaping applies to a value that is exactly one or two dots, since those are the ones address
  // handling may collapse. Three dots are an ordinary name and stay as they are.
  EXPECT_EQ(PlainRequest::Segment("..."), "...") << "not a dot segment";
}

TEST_F(SignInAccountTest, AnAccountLoginRefusalShowsTheServiceText) {
  Type(0, 0, "player");
  Type(0, 1, "secret");
  fb().DangNhap();
  EXPECT_TRUE(Waiting());
  // Status "1" is a refusal, and the service's own text is what the player reads.
  Reply("/DangNhapp", json{{"status", "1"}, {"message", "Sai mật khẩu"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Sai mật khẩu"});
  EXPECT_FALSE(Waiting());
  // A refused login must not store anything under the key "quorin".
  EXPECT_FALSE(store().HasKey("quorin"));

  // Pressed again without retyping, so the inputs must have survived the refusal. A lost
  // connection goes to the message box with an OK button, unlike the refusal above, which is a
  // quick notice.
  fb().DangNhap();
  FailOpen("/DangNhapp");
  EXPECT_EQ(MessageText(), "Lỗi kết nối tới máy chủ...");
  EXPECT_TRUE(OkShown());
  EXPECT_FALSE(Waiting());
}

TEST_F(SignInAccountTest, RegistrationSendsTheCodeThenConfirmsIt) {
  ShowPanel(1);
  Type(1, 0, "player");
  Type(1, 1, "secret");
  Type(1, 2, "me@x.vn");
  fb().DangKiThuong();
  EXPECT_TRUE(Waiting());
  // This step is answered with the plain text "ok", while the confirmation below is answered with
  // JSON in which status "0" means success.
  Reply("/DangKiQuorinID", "ok");
  EXPECT_TRUE(Code(1, 3)->activeSelf()) << "the code input shows";
  // The account, password and e-mail are locked while the code is awaited, so they cannot drift
  // from what was already sent.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Field(1, k)->readOnly) << "input " << k << " locked";
  // The form's button, child 4, stays the same object and takes a new label; pressing it goes
  // through DangKiThuong again.
  EXPECT_EQ(TextOf(Panel(1)->Child(0)->Child(4)->Child(0)), "Xác nhận");
  EXPECT_FALSE(Waiting());

  Code(1, 3)->GetComponent<engine::InputField>()->SetText("246810");
  fb().DangKiThuong();
  EXPECT_EQ(OpenCall("/XacThucQuorinID")->request.url,
            Main("/XacThucQuorinID/id/me%40x.vn/otp/246810"))
      << "the e-mail goes after /id/";
  // Puts text in the login form beforehand, so that finding it empty afterwards proves it was
  // cleared on the way back.
  Type(0, 0, "stale");
  Reply("/XacThucQuorinID", json{{"status", "0"}, {"message", "Đăng ký thành công"}});
  EXPECT_TRUE(Panel(0)->activeSelf());
  EXPECT_FALSE(Panel(1)->activeSelf());
  EXPECT_EQ(Field(0, 0)->text(), "");
  EXPECT_FALSE(Code(1, 3)->activeSelf());
  EXPECT_EQ(MessageText(), "Đăng ký thành công");
}

TEST_F(SignInAccountTest, ARegistrationRefusalIsANoticeAndAWrongCodeTheMessage) {
  ShowPanel(1);
  Type(1, 0, "player");
  Type(1, 1, "secret");
  Type(1, 2, "me@x.vn");
  fb().DangKiThuong();
  // Any text here other than "ok" would be the reason for a refusal; this one is shown word for
  // word and the code input stays hidden.
  Reply("/DangKiQuorinID", "Tài khoản đã tồn tại");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Tài khoản đã tồn tại"});
  EXPECT_FALSE(Code(1, 3)->activeSelf());

  // Skips the first step by showing the code input directly, which is enough for the next press to
  // confirm a code instead of registering.
  Code(1, 3)->SetActive(true);
  Code(1, 3)->GetComponent<engine::InputField>()->SetText("000000");
  fb().DangKiThuong();
  Reply("/XacThucQuorinID", json{{"status", "1"}, {"message", "Mã OTP không đúng"}});
  EXPECT_TRUE(Panel(1)->activeSelf()) << "the form stays";
  // A wrong code is told in the message box, not as a notice like the refusal above, and the
  // player can correct it in place.
  EXPECT_EQ(MessageText(), "Mã OTP không đúng");
}

TEST_F(SignInAccountTest, RecoveryRemembersTheEmailAndTakesTheNewPassword) {
  ShowPanel(2);
  Type(2, 0, "me@x.vn");
  fb().QuenMatKhauQuorin();
  EXPECT_EQ(OpenCall("/QuenMatKhauQuorin")->request.url,
            Main("/QuenMatKhauQuorin/email/me%40x.vn"));
  Reply("/QuenMatKhauQuorin", "ok");
  // After the first answer the form changes its meaning: the code input appears and carries the
  // e-mail as its object name, while the e-mail input is emptied and asks for the new password.
  EXPECT_TRUE(Code(2, 1)->activeSelf());
  EXPECT_EQ(Code(2, 1)->name(), "me@x.vn");
  EXPECT_EQ(Field(2, 0)->text(), "");
  EXPECT_EQ(TextOf(Field(2, 0)->placeholder->sceneObject()), "Nhập mật khẩu mới");

  fb().GuiLaiOTP();
  // The e-mail must come from the remembered name, as its input is empty by now. It travels after
  // /id/ here, though the first recovery request sent it after /email/.
  EXPECT_EQ(OpenCall("/GuiLaiOTP")->request.url, Main("/GuiLaiOTP/id/me%40x.vn/kieu/QuenMK"));
  EXPECT_FALSE(Waiting()) << "sent without the loading panel";
  Reply("/GuiLaiOTP", "Đã gửi lại mã");
  EXPECT_EQ(MessageText(), "Đã gửi lại mã");

  // The same input that took the e-mail now takes the new password, with a space and a slash to
  // show that it is escaped as one segment.
  Type(2, 0, "new pass/1");
  Code(2, 1)->GetComponent<engine::InputField>()->SetText("246810");
  fb().QuenMatKhauQuorin();
  EXPECT_EQ(OpenCall("/XacNhanQuenMatKhauQuorin")->request.url,
            Main("/XacNhanQuenMatKhauQuorin/otp/246810/email/me%40x.vn/matkhaumoi/new%20pass%2F1"));
  Reply("/XacNhanQuenMatKhauQuorin", "ok");
  EXPECT_TRUE(Panel(0)->activeSelf());
  EXPECT_FALSE(Panel(2)->activeSelf());
  // Success puts the form back to its first step, with the code input hidden and the e-mail prompt
  // restored, so a second recovery does not start half way through.
  EXPECT_FALSE(Code(2, 1)->activeSelf());
  EXPECT_EQ(TextOf(Field(2, 0)->placeholder->sceneObject()), "Email...");
  EXPECT_EQ(MessageText(), "Xác nhận mật khẩu mới thành công!");
}

TEST_F(SignInAccountTest, TheCodeAgainOfTheRegistrationNamesItsKind) {
  ShowPanel(1);
  // Asking for the code again needs no more than the e-mail, the third input of this panel;
  // account and password are left blank. The kind sent is DangKi, against QuenMK in the recovery
  // test.
  Type(1, 2, "me@x.vn");
  fb().GuiLaiOTP();
  EXPECT_EQ(OpenCall("/GuiLaiOTP")->request.url, Main("/GuiLaiOTP/id/me%40x.vn/kieu/DangKi"));
  FailOpen("/GuiLaiOTP");
  EXPECT_EQ(MessageText(), "Lỗi kết nối tới máy chủ...");
}

TEST_F(SignInAccountTest, APasswordChangeReturnsToTheLogin) {
  ShowPanel(3);
  Type(3, 0, "player");
  Type(3, 1, "oldpw");
  Type(3, 2, "newpw");
  fb().DoiMatKhau();
  // An answer other than "ok" is shown as it came and the form stays open. The next press retypes
  // nothing, so the values must still be there for a second try.
  Reply("/DoiMatKhauQuorin", "Sai mật khẩu cũ");
  EXPECT_EQ(MessageText(), "Sai mật khẩu cũ");
  EXPECT_TRUE(Panel(3)->activeSelf());

  fb().DoiMatKhau();
  Reply("/DoiMatKhauQuorin", "ok");
  EXPECT_FALSE(Panel(3)->activeSelf());
  EXPECT_TRUE(Panel(0)->activeSelf());
  // All three inputs are emptied on success, so no old or new password is left in the hidden form.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Field(3, k)->text(), "");
  // Success is a quick notice, whereas the refusal before it used the message box.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đổi mật khẩu thành công!"});
  EXPECT_FALSE(Waiting());
}

}  // namespace
}  // namespace game
