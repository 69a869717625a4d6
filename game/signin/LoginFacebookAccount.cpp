// The account service of the main server: login, registration with a code,
// the code again, password change, password recovery with a code, account
// deletion. Every typed value travels as one percent-encoded path segment.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Strings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/Config.h"
#include "game/net/PlainRequest.h"
#include "game/net/RequestJson.h"
#include "game/net/SettingsStore.h"
#include "game/net/debug.h"
#include "game/net/postLogin.h"
#include "game/signin/LoginFacebook.h"
#include "game/signin/LoginFacebookUi.h"

namespace game {
namespace {

using signin::ChildAt;
using signin::InputText;
using signin::Show;

constexpr const char* kConnectionError = "Lỗi kết nối tới máy chủ...";
constexpr const char* kUnreachable = "Không thể kết nối đến máy chủ!";
constexpr const char* kAskOtp =
    "Vui lòng nhập mã OTP được gửi tới email của bạn, hãy kiểm tra trong thư rác";
constexpr float kNotice = 2;

// Typed lengths count characters, not bytes.
bool AtLeast(std::string_view s, std::size_t n) {
  // Vietnamese letters take several bytes in UTF-8. A precomposed "ậb" is 4 bytes but 2
  // characters, so a limit of 3 refuses it, while a byte count would let it pass.
  return engine::text::Utf8Length(s) >= n;
}

// The two-step forms keep no step variable: whether the code input is switched on tells
// DangKiThuong and QuenMatKhauQuorin which request to send.
bool Visible(engine::SceneObject* o) {
  return o && o->activeSelf();
}

// The code input of a two-step form: its child `k`.
engine::SceneObject* CodeInput(engine::SceneObject* form, int k) {
  return ChildAt(form, k);
}

engine::InputField* FieldOf(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::InputField>() : nullptr;
}

void Lock(engine::InputField* f) {
  if (f) f->readOnly = true;
}

void SetPlaceholder(engine::InputField* f, const char* text) {
  if (!f || !f->placeholder) return;
  // A placeholder that is not a Text is left as it is; the cast yields null for it.
  if (auto* t = dynamic_cast<engine::Text*>(f->placeholder.Get())) t->text = text;
}

// Runs `apply` on the holder when it still lives.
template <class F>
PlainRequest::Done OnHolder(LoginFacebook* fb, F apply) {
  // `apply` is copied into the callback, so what it captured stays valid after the calling method
  // has returned. An answer that arrives after the holder is gone is dropped.
  return [self = engine::Ref<LoginFacebook>(fb), apply](const PlainAnswer& a) {
    if (LoginFacebook* h = self.Get()) apply(*h, a);
  };
}

}  // namespace

// Checks in list order and stops at the first short text, so one press gives at most one notice.
// The views point into the caller's strings and are used only during the call.
bool LoginFacebook::Typed(std::initializer_list<std::pair<std::string_view, const char*>> fields) {
  for (const auto& [text, refusal] : fields) {
    if (!AtLeast(text, 3)) {
      OnThongBaoNhanh(refusal, kNotice);
      return false;
    }
  }
  return true;
}

// ---- account login ------------------------------------------------------------

void LoginFacebook::DangNhap() {
  // AutoLogin fills these same two inputs, so an automatic login passes the same checks as a typed
  // one.
  const std::string account = InputText(Input(0, 0));
  const std::string password = InputText(Input(0, 1));
  if (!Typed({{account, "Tài khoản không hợp lệ!"}, {password, "Mật khẩu không hợp lệ!"}})) return;
  // Raised only after the checks, since a refused input sends nothing and no answer would hide it.
  // OnAccountLogin lowers it on each of its paths.
  PanelLoadDao(true);
  const postLogin body(account, "", password, hedieuhanh, CurrentConfig().clientVersion);
  PlainRequest::Post(
      PlainRequest::MainServer("/DangNhapp"), body.ToJson(),
      OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) { fb.OnAccountLogin(a); }));
}

// A failed request and unreadable JSON are folded into one failed result, so both get the same
// connection message. A readable answer with a status other than "0" is a refusal and shows the
// server's own text.
void LoginFacebook::OnAccountLogin(const PlainAnswer& answer) {
  auto parsed =
      answer.ok ? RequestJson::Parse(answer.text) : engine::Result<RequestJson>::Fail(answer.error);
  if (!parsed) {
    debug::LogWarning("LoginFacebook: account login failed: " + parsed.error());
    ShowMessage(kConnectionError, true);
    PanelLoadDao(false);
    return;
  }
  const RequestJson& ans = *parsed;
  if (ans["status"].AsString() == "0") {
    Show(Panel(0), false);
    id = ans["data"]["id"].AsString();
    // The returned password replaces the typed one. It is the value that gets stored, that
    // AutoLogin later puts into the form and that XoaTk sends.
    matkhau = ans["data"]["matkhau"].AsString();
    Show(btnLoginThuong.Get(), false);
    Show(MenuChon.Get(), true);
    SetGreeting("Chào: " + id);
    // Must follow the assignments of id and matkhau, which it enciphers. The "log" mark is written
    // only when the account was really stored, so it does not appear without one.
    if (StoreCredentials()) {
      if (engine::Prefs* p = SettingsStore::Current()) p->SetString("log", "quorinid");
    }
    // Compares the new id with the administrator's, so it has to run after id is set.
    DangNhapThanhCong();
  } else {
    OnThongBaoNhanh(ans["message"].AsString(), kNotice);
  }
  PanelLoadDao(false);
}

// ---- registration ----------------------------------------------------------------

void LoginFacebook::DangKiThuong() {
  // One button serves both steps. While the code input is hidden a press requests the
  // registration; once OnRegister has shown it, the next press sends the code.
  engine::SceneObject* form = Form(1);
  const std::string account = InputText(Input(1, 0));
  const std::string password = InputText(Input(1, 1));
  const std::string email = InputText(Input(1, 2));
  if (!Typed({{account, "Tài khoản không hợp lệ!"},
              {password, "Mật khẩu không hợp lệ!"},
              {email, "Email không hợp lệ!"}})) {
    return;
  }
  // Raised ahead of both steps, which is why the refusal of a short code below has to lower it
  // again.
  PanelLoadDao(true);
  engine::SceneObject* code = CodeInput(form, 3);
  if (!Visible(code)) {
    PlainRequest::Get(
        PlainRequest::MainServer(
            "/DangKiQuorinID" +
            PlainRequest::Pairs({{"id", account}, {"matkhau", password}, {"email", email}})),
        OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) { fb.OnRegister(a); }));
    return;
  }
  const std::string otp = InputText(FieldOf(code));
  if (!AtLeast(otp, 2)) {
    OnThongBaoNhanh(kAskOtp, 3);
    PanelLoadDao(false);
    return;
  }
  // The code is confirmed under the e-mail, not the account name, although the key is "id".
  // OnRegister has locked the inputs by then, so this is the address the registration was sent
  // with.
  PlainRequest::Get(
      PlainRequest::MainServer("/XacThucQuorinID" +
                               PlainRequest::Pairs({{"id", email}, {"otp", otp}})),
      OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) { fb.OnRegisterCode(a); }));
}

// The answer is plain text: exactly "ok" moves the form to its second step, and anything else is
// shown to the player as the refusal.
void LoginFacebook::OnRegister(const PlainAnswer& answer) {
  if (!answer.ok) {
    ShowMessage(kConnectionError, true);
  } else if (answer.text == "ok") {
    // Account, password and e-mail are frozen so that the code is confirmed for the values already
    // sent.
    for (int k = 0; k < 3; ++k) Lock(Input(1, k));
    // Showing this input is what makes the next press of DangKiThuong take the confirmation path.
    Show(CodeInput(Form(1), 3), true);
    if (engine::SceneObject* submit = ChildAt(Form(1), 4)) {
      signin::SetText(signin::TextOn(ChildAt(submit, 0)), "Xác nhận");
    }
  } else {
    OnThongBaoNhanh(answer.text, kNotice);
  }
  PanelLoadDao(false);
}

void LoginFacebook::OnRegisterCode(const PlainAnswer& answer) {
  auto parsed =
      answer.ok ? RequestJson::Parse(answer.text) : engine::Result<RequestJson>::Fail(answer.error);
  if (!parsed) {
    ShowMessage(kConnectionError, true);
    PanelLoadDao(false);
    return;
  }
  // Success returns to the login panel with empty inputs and hides the code input, which puts
  // DangKiThuong back on its first step. A refusal leaves the form alone so that another code can
  // be typed.
  if ((*parsed)["status"].AsString() == "0") {
    Show(Panel(0), true);
    Show(Panel(1), false);
    signin::SetInput(Input(0, 0), "");
    signin::SetInput(Input(0, 1), "");
    Show(CodeInput(Form(1), 3), false);
  }
  // Shown for success and refusal alike; the text comes from the server in both cases.
  ShowMessage((*parsed)["message"].AsString(), true);
  PanelLoadDao(false);
}

// ---- the code again -----------------------------------------------------------------

void LoginFacebook::GuiLaiOTP() {
  std::string email = InputText(Input(1, 2));
  std::string kind = "DangKi";
  // A visible recovery panel decides that the code belongs to a password recovery; otherwise it is
  // taken for a registration.
  if (Visible(Panel(2))) {
    engine::SceneObject* code = CodeInput(Form(2), 1);
    // In the second recovery step the form's first input holds the new password, so the address is
    // taken from the code input's object name, where QuenMatKhauQuorin left it.
    email = code ? code->name() : std::string();
    kind = "QuenMK";
  }
  PlainRequest::Get(
      PlainRequest::MainServer("/GuiLaiOTP" + PlainRequest::Pairs({{"id", email}, {"kieu", kind}})),
      OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) {
        fb.ShowMessage(a.ok ? a.text : std::string(kConnectionError), true);
        fb.PanelLoadDao(false);
      }));
}

// ---- password change -----------------------------------------------------------------

void LoginFacebook::DoiMatKhau() {
  // Works on the typed account, not on the session's id, so no one has to be signed in.
  const std::string account = InputText(Input(3, 0));
  const std::string oldPassword = InputText(Input(3, 1));
  const std::string newPassword = InputText(Input(3, 2));
  if (!Typed({{account, "Tài khoản không hợp lệ!"},
              {oldPassword, "Mật khẩu cũ không hợp lệ!"},
              {newPassword, "Mật khẩu mới không hợp lệ!"}})) {
    return;
  }
  PanelLoadDao(true);
  PlainRequest::Get(PlainRequest::MainServer("/DoiMatKhauQuorin" +
                                             PlainRequest::Pairs({{"taikhoan", account},
                                                                  {"matkhaucu", oldPassword},
                                                                  {"matkhaumoi", newPassword}})),
                    OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) {
                      if (!a.ok) {
                        fb.ShowMessage(kConnectionError, true);
                      } else if (a.text == "ok") {
                        // The inputs are emptied only on success; after a refusal they stay filled
                        // for another try.
                        for (int k = 0; k < 3; ++k) signin::SetInput(fb.Input(3, k), "");
                        Show(fb.Panel(3), false);
                        Show(fb.Panel(0), true);
                        fb.OnThongBaoNhanh("Đổi mật khẩu thành công!", kNotice);
                      } else {
                        fb.ShowMessage(a.text, true);
                      }
                      fb.PanelLoadDao(false);
                    }));
}

// ---- password recovery ----------------------------------------------------------------

void LoginFacebook::QuenMatKhauQuorin() {
  // This input has two meanings: the e-mail in the first step and the new password in the second.
  // The length check below applies to both.
  engine::InputField* first = Input(2, 0);
  const std::string typed = InputText(first);
  if (!AtLeast(typed, 3)) return;
  PanelLoadDao(true);
  engine::SceneObject* code = CodeInput(Form(2), 1);
  if (!Visible(code)) {
    PlainRequest::Get(
        PlainRequest::MainServer("/QuenMatKhauQuorin" + PlainRequest::Pairs({{"email", typed}})),
        OnHolder(this, [typed](LoginFacebook& fb, const PlainAnswer& a) {
          if (!a.ok) {
            fb.ShowMessage(kConnectionError, true);
          } else if (a.text == "ok") {
            if (engine::SceneObject* c = CodeInput(fb.Form(2), 1)) {
              c->SetActive(true);
              // Both the confirming request and GuiLaiOTP read the address from this name, because
              // the input is emptied on the next step to take the new password. `typed` is
              // captured by value, so it still holds the address that was sent.
              c->SetName(typed);  // the form remembers the e-mail here
            }
            signin::SetInput(fb.Input(2, 0), "");
            SetPlaceholder(fb.Input(2, 0), "Nhập mật khẩu mới");
          } else {
            fb.ShowMessage(a.text, true);
          }
          fb.PanelLoadDao(false);
        }));
    return;
  }
  // From here on `typed` is the new password and code->name() the e-mail, as the request below
  // pairs them.
  const std::string otp = InputText(FieldOf(code));
  if (!AtLeast(otp, 2)) {
    ShowMessage(kAskOtp, true);
    PanelLoadDao(false);
    return;
  }
  PlainRequest::Get(
      PlainRequest::MainServer(
          "/XacNhanQuenMatKhauQuorin" +
          PlainRequest::Pairs({{"otp", otp}, {"email", code->name()}, {"matkhaumoi", typed}})),
      OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) {
        if (!a.ok) {
          fb.ShowMessage(kConnectionError, true);
        } else if (a.text == "ok") {
          Show(fb.Panel(0), true);
          Show(fb.Panel(2), false);
          // Puts the form back to its first step: the input asks for an e-mail again and the code
          // input is emptied and hidden. If it stayed visible, the next recovery would start by
          // asking for a code.
          SetPlaceholder(fb.Input(2, 0), "Email...");
          signin::SetInput(fb.Input(2, 0), "");
          engine::SceneObject* c = CodeInput(fb.Form(2), 1);
          signin::SetInput(FieldOf(c), "");
          Show(c, false);
          fb.ShowMessage("Xác nhận mật khẩu mới thành công!", true);
        } else {
          fb.ShowMessage(a.text, true);
        }
        fb.PanelLoadDao(false);
      }));
}

// ---- account deletion -----------------------------------------------------------------

void LoginFacebook::XoaTk() {
  // Sends the id and password of the signed-in session, as OnAccountLogin received them, without
  // asking for them again.
  PanelLoadDao(true);
  PlainRequest::Get(
      PlainRequest::MainServer("/xoataikhoan" +
                               PlainRequest::Pairs({{"taikhoan", id}, {"matkhau", matkhau}})),
      OnHolder(this, [](LoginFacebook& fb, const PlainAnswer& a) {
        if (!a.ok) {
          fb.ShowMessage(kUnreachable, true);
          fb.PanelLoadDao(false);
          Show(fb.btnLoginThuong.Get(), false);
          fb.QuitOnOk();
          return;
        }
        auto parsed = RequestJson::Parse(a.text);
        // Success is the word "ok" here, while the login and registration answers use "0".
        if (parsed && (*parsed)["status"].AsString() == "ok") {
          // Clears the stored account together with the rest of the store, so AutoLogin does not
          // try the deleted account at the next start, and brings back the account button.
          fb.DangXuatChonServer();
          fb.ShowMessage("Tài khoản này đã bị xóa", true);
          if (engine::SceneObject* panel = engine::SceneObject::FindActive("menuxoatk")) {
            panel->SetActive(false);
          }
        }
        fb.PanelLoadDao(false);
      }));
}

}  // namespace game
