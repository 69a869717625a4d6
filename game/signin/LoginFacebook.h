#pragma once
// LoginFacebook: the sign-in holder. It lives on the scene object
// "facebookManager" of the sign-in scene "Login" and survives every later
// scene load, so it is both the sign-in screen's controller and the holder
// of the player's session for the whole run: the account id and password,
// the display name, the chosen game server, the scheme of every server
// address and the game-server login token.
//
// The screen: server list ("/AllServeRGet") → signed out (account forms) or
// automatic account login with the stored credentials → server choice
// (MenuChon) → game-server login ("/dangnhapfbk3.9", with its queue) →
// loading of the game scene "SampleScenetest".
//
// Rules kept here
// - Exactly one holder: a holder made by a reloaded sign-in scene while an
//   older one still lives (the channel's error path) hands its scene values
//   to the older one, which starts the screen again; the copy is destroyed.
//   After DangXuatFb the new holder simply replaces the old one.
// - The stored credentials ("id", "matkhau", "tenhienthi") are written and
//   read only through the credential cipher (CrGame::EncryptString) under
//   the configured pass phrase; without one nothing is stored. The token is
//   held in memory only. No secret reaches a log line.
// - Requests run on the plain road (PlainRequest); their answers are applied
//   in the frame they arrive, unless the holder is gone by then.
// - A press of the play button while a game-server login is outstanding or
//   the login queue counts down sends nothing.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/Session.h"

namespace engine {
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct PlainAnswer;
class RequestJson;

class LoginFacebook : public engine::Component, public Session {
 public:
  static void Reflect(engine::Reflector<LoginFacebook>& r);

  // The current holder, set when it is created.
  static inline engine::Ref<LoginFacebook> ins;
  // The token and the scheme of every server address are the session's
  // (Session::token, Session::http).
  // Display name of the chosen game server.
  static inline std::string thisServer;

  // Account id of the signed-in player.
  std::string id;
  // The account's password, as the account login returned it.
  std::string matkhau;
  // False until the game server's first login answer reaches this holder.
  bool isLogin = false;
  // The message box, its text and its OK button.
  engine::Ref<engine::SceneObject> ThongBao;
  engine::Ref<engine::Text> txtThongbao;
  // Percentage text and fill image of the loading bar.
  engine::Ref<engine::Text> txtLoad;
  engine::Ref<engine::Image> maskload;
  // The player's display name; empty until known.
  std::string nameNv;
  // The chosen game server, host and port joined by a colon.
  std::string NameServer;
  engine::Ref<engine::SceneObject> btnOk;
  // The sign-in menu (hidden when the game-server login succeeds) and the
  // loading bar (shown then).
  engine::Ref<engine::SceneObject> MenuLogin;
  engine::Ref<engine::SceneObject> ThanhLoad;
  // The server-choice panel: child 0 the server label, child 1 the greeting.
  engine::Ref<engine::SceneObject> MenuChon;
  // The button that opens the account forms.
  engine::Ref<engine::SceneObject> btnLoginThuong;
  // The older direct-login form: account input, password input, submit button.
  engine::Ref<engine::SceneObject> loginthuong;
  // The account panels, in this order: login, registration, password
  // recovery, password change; each panel's child 0 is its form.
  engine::Ref<engine::SceneObject> allloginthuong;
  // The loading panel; its child 1 is the login queue's text.
  engine::Ref<engine::SceneObject> panelloaddao;
  // Host of the main server; a scene value, replaced by the configured
  // sign-in host when there is one.
  std::string ServerChinh;
  // Operating-system name sent with the logins.
  std::string hedieuhanh = "android";
  // The administrator control, shown only to the configured administrator id.
  engine::Ref<engine::SceneObject> btnAdmin;

  // ---- the session as the transport reads it
  const std::string& AccountId() const override { return id; }
  const std::string& MainServerHost() const override { return ServerChinh; }
  const std::string& GameServerHost() const override { return NameServer; }

  // ---- the sign-in screen
  void LoadAllServer();
  // Bound to every server button; reads the pressed button from the event system.
  void ChonServer();
  void AutoLogin();
  void DangNhapThanhCong();
  void OpenMenuThongBao();
  // The sign-in screen's quick notice: skips a text already on screen, names
  // items by their text, always hides them by itself.
  void OnThongBaoNhanh(std::string s, float time);
  void PanelLoadDao(bool active);
  // Logout from the game scene: keeps the stored account.
  void DangXuatFb();
  // Logout from the server choice: erases the whole settings store.
  void DangXuatChonServer();
  void ThoatGame();
  void DeletePrefs();

  // ---- the account service
  void DangNhap();
  void DangKiThuong();
  void GuiLaiOTP();
  void DoiMatKhau();
  void QuenMatKhauQuorin();
  void XoaTk();

  // ---- the game-server login
  // The play button: shows the loading panel and starts Loginfb, unless a
  // login is outstanding or the queue counts down.
  void loginn();
  // The game-server login routine (also started by MenuLogin's countdown).
  engine::Routine Loginfb();
  void LoginWithId(engine::InputField* input);
  // The older direct login with the form `loginthuong`.
  void Loginthuong();
  engine::Routine BeginLoad();
  // `progress` in percent of the scene load; the bar covers 0 to 50 %.
  void UpdateProgressUI(float progress);

  // A game-server login has been sent and not yet answered.
  bool loginPending() const { return loginsPending_ > 0; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  struct PendingLogin;

  // The screen's start: server list, frame rate.
  void BeginScreen();
  // A copy made by a reloaded sign-in scene hands itself over to `older`.
  void HandOverTo(LoginFacebook& older);
  void ApplyServerList(const PlainAnswer& answer);
  void ServerListFailed();

  void ShowMessage(std::string_view text, bool withOk);
  void HideMessage();
  void QuitOnOk();
  void SetGreeting(const std::string& text);
  void SetServerLabel(const std::string& text);
  // Panel i of allloginthuong, its form, and input k of that form (null when absent).
  engine::SceneObject* Panel(int i) const;
  engine::SceneObject* Form(int i) const;
  engine::InputField* Input(int form, int k) const;
  bool QueueCounting() const;
  // True when every typed text has at least 3 characters; else the quick
  // notice of the first that has not.
  bool Typed(std::initializer_list<std::pair<std::string_view, const char*>> fields);

  // Writes "quorin" and the enciphered "id", "matkhau", "tenhienthi".
  bool StoreCredentials();
  // Deciphers the three keys; false (nothing changed) when one cannot be read.
  bool ReadCredentials();

  void OnAccountLogin(const PlainAnswer& answer);
  void OnRegister(const PlainAnswer& answer);
  void OnRegisterCode(const PlainAnswer& answer);
  void OnGameLogin(const PlainAnswer& answer);
  void OnOlderLogin(const PlainAnswer& answer, const std::string& typedId);

  engine::Routine OlderLogin(std::string typedId, std::string typedPassword);

  int loginsPending_ = 0;
  bool handedOver_ = false;  // a copy that gave itself to an older holder
  bool leaving_ = false;     // DangXuatFb: the next sign-in scene makes a new holder
  bool quitOnOk_ = false;
};

}  // namespace game
