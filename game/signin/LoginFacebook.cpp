/*
 * Runs the sign-in screen from scene load to logout and keeps a single holder alive across scenes.
 * Awake either claims that role through ins and the Session link or hands this scene's values to
 * the older holder; both ways lead to BeginScreen, which asks for the server list. ApplyServerList
 * labels the server buttons, picks NameServer and then starts AutoLogin, which signs in through
 * DangNhap or leaves the account button on show. The settings store carries the server position,
 * the enciphered account and the "log" mark from one run to the next.
 */
#include "game/signin/LoginFacebook.h"

#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/Config.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/Link.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/PushChannel.h"
#include "game/net/RequestJson.h"
#include "game/net/SettingsStore.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuickNotice.h"
#include "game/signin/LoginFacebookUi.h"

namespace game {
namespace {

using signin::ChildAt;
using signin::Show;

constexpr int kFrameRate = 90;
constexpr const char* kNewsTemplate = "GameData/Menu/MenuThongBaoGame";

// The result may be null, so callers test it and carry on without stored values.
engine::Prefs* Store() {
  engine::Prefs* p = SettingsStore::Current();
  if (!p) debug::LogError("LoginFacebook: no settings store installed; nothing is kept");
  return p;
}

// Every component of `root`'s tree, inactive objects included.
void CollectComponents(engine::SceneObject* root, std::vector<engine::Component*>& out) {
  for (engine::Component* c : root->GetComponents<engine::Component>()) out.push_back(c);
  for (int i = 0; i < root->ChildCount(); ++i) CollectComponents(root->Child(i), out);
}

// Points references to the copy (its object or its component) at the older holder.
class ToOlder final : public engine::RefRemap {
 public:
  ToOlder(LoginFacebook& copy, LoginFacebook& older) : copy_(copy), older_(older) {}
  engine::Object* Map(engine::Object* o) const override {
    // The component and its scene object are separate targets, so both are tested. Every other
    // reference comes back unchanged, which lets HandOverTo run whole fields through this map
    // without disturbing unrelated links.
    if (o == &copy_) return &older_;
    if (o == copy_.sceneObject()) return older_.sceneObject();
    return o;
  }

 private:
  // Plain references: the map must not outlive the HandOverTo call that builds it.
  LoginFacebook& copy_;
  LoginFacebook& older_;
};

// The server list panel "menuchonmaychu" under "Canvas", shown or not.
engine::SceneObject* ServerPanel() {
  engine::SceneObject* canvas = engine::SceneObject::FindActive("Canvas");
  return canvas ? canvas->FindChild("menuchonmaychu") : nullptr;
}

}  // namespace

void LoginFacebook::Reflect(engine::Reflector<LoginFacebook>& r) {
  // HandOverTo moves a reloaded scene's values through this type information, so a new scene
  // control has to be registered here to reach the older holder. Run state such as id, matkhau,
  // nameNv and NameServer is not registered; HandOverTo resets it by hand.
  r.Field("ThongBao", &LoginFacebook::ThongBao)
      .Field("txtThongbao", &LoginFacebook::txtThongbao)
      .Field("txtLoad", &LoginFacebook::txtLoad)
      .Field("maskload", &LoginFacebook::maskload)
      .Field("btnOk", &LoginFacebook::btnOk)
      .Field("MenuLogin", &LoginFacebook::MenuLogin)
      .Field("ThanhLoad", &LoginFacebook::ThanhLoad)
      .Field("MenuChon", &LoginFacebook::MenuChon)
      .Field("btnLoginThuong", &LoginFacebook::btnLoginThuong)
      .Field("loginthuong", &LoginFacebook::loginthuong)
      .Field("allloginthuong", &LoginFacebook::allloginthuong)
      .Field("panelloaddao", &LoginFacebook::panelloaddao)
      .Field("ServerChinh", &LoginFacebook::ServerChinh)
      .Field("hedieuhanh", &LoginFacebook::hedieuhanh)
      .Field("btnAdmin", &LoginFacebook::btnAdmin)
      .Method("LoadAllServer", &LoginFacebook::LoadAllServer)
      .Method("ChonServer", &LoginFacebook::ChonServer)
      .Method("AutoLogin", &LoginFacebook::AutoLogin)
      .Method("DangNhapThanhCong", &LoginFacebook::DangNhapThanhCong)
      .Method("OpenMenuThongBao", &LoginFacebook::OpenMenuThongBao)
      .Method("PanelLoadDao", &LoginFacebook::PanelLoadDao)
      .Method("DangXuatFb", &LoginFacebook::DangXuatFb)
      .Method("DangXuatChonServer", &LoginFacebook::DangXuatChonServer)
      .Method("ThoatGame", &LoginFacebook::ThoatGame)
      .Method("DeletePrefs", &LoginFacebook::DeletePrefs)
      .Method("DangNhap", &LoginFacebook::DangNhap)
      .Method("DangKiThuong", &LoginFacebook::DangKiThuong)
      .Method("GuiLaiOTP", &LoginFacebook::GuiLaiOTP)
      .Method("DoiMatKhau", &LoginFacebook::DoiMatKhau)
      .Method("QuenMatKhauQuorin", &LoginFacebook::QuenMatKhauQuorin)
      .Method("XoaTk", &LoginFacebook::XoaTk)
      .Method("loginn", &LoginFacebook::loginn)
      .Method("LoginWithId", &LoginFacebook::LoginWithId)
      .Method("Loginthuong", &LoginFacebook::Loginthuong);
}

// ---- creation -------------------------------------------------------------

void LoginFacebook::Awake() {
  LoginFacebook* older = ins.Get();
  // An older holder keeps the role only while it is neither logging out nor being destroyed. In
  // those two cases this one takes over, which is how the scene loaded by DangXuatFb gets a new
  // holder.
  if (older && older != this && !older->leaving_ && !older->isDestroying()) {
    HandOverTo(*older);
    return;
  }
  // Reached only by the holder that stays; a copy has returned above and remains an ordinary
  // object of its scene until it is destroyed.
  engine::DontDestroyOnLoad(sceneObject());
  ins = this;
  Link<Session>::Set(this);
  // The configured host has to replace the scene value before the next line, because NameServer
  // starts as a copy of ServerChinh and would otherwise keep the scene's host.
  if (const std::string& host = CurrentConfig().signInHost; !host.empty()) ServerChinh = host;
  if (NameServer.empty()) NameServer = ServerChinh;
  engine::Application::SetRunInBackground(true);
}

void LoginFacebook::Start() {
  // A copy that gave itself away must not request the server list; the older holder has already
  // done so from HandOverTo.
  if (handedOver_) return;
  BeginScreen();
}

// Shared by Start and HandOverTo, so a first start and a restart of the screen go through the same
// steps.
void LoginFacebook::BeginScreen() {
  engine::Application::SetTargetFrameRate(kFrameRate);
  LoadAllServer();
}

// Runs in four steps whose order matters: copy the new scene's values to the older holder,
// redirect the scene's references, reset the older holder's run state, then restart its screen.
// The restart comes last because it uses the controls that were just copied.
void LoginFacebook::HandOverTo(LoginFacebook& older) {
  handedOver_ = true;
  SetEnabled(false);
  ToOlder remap(*this, older);
  // The older holder takes this scene's values (controls, hosts) ...
  if (const engine::TypeInfo* type = typeInfo()) type->CopyFields(*this, older, remap);
  // ... and whatever in the new scene points at the copy points at it.
  if (engine::Scene* scene = sceneObject()->scene()) {
    std::vector<engine::Component*> all;
    for (engine::SceneObject* root : scene->GetRootObjects()) CollectComponents(root, all);
    for (engine::Component* c : all) {
      // The copy's own fields need no redirecting since it is about to be destroyed, and a
      // component without type information has no field list to walk.
      if (c == this || !c->typeInfo()) continue;
      for (const engine::FieldInfo& f : c->typeInfo()->fields()) {
        // Only these field kinds are passed through the map. Copying a field onto itself changes
        // nothing except references to the copy, which come out pointing at the older holder.
        if (f.kind == engine::FieldKind::Ref || f.kind == engine::FieldKind::List ||
            f.kind == engine::FieldKind::Listeners) {
          f.copy(*c, *c, remap);
        }
      }
    }
  }
  // It starts again as a fresh holder would; the session's token stays.
  if (const std::string& host = CurrentConfig().signInHost; !host.empty()) {
    older.ServerChinh = host;
  }
  // The account is cleared from memory only. The stored one is untouched, and AutoLogin reads it
  // back once the new server list has arrived.
  older.id.clear();
  older.matkhau.clear();
  older.nameNv.clear();
  // Follows the host update above, so that the screen starts on the main server in force now
  // rather than on the server chosen earlier.
  older.NameServer = older.ServerChinh;
  older.isLogin = false;
  older.loginsPending_ = 0;
  // btnOk now refers to the new scene's button, which has not been given the quit listener, so
  // QuitOnOk must be able to add it again.
  older.quitOnOk_ = false;
  engine::Destroy(sceneObject());
  debug::Log("LoginFacebook: the reloaded sign-in scene keeps the running holder");
  older.BeginScreen();
}

// ---- server list ------------------------------------------------------------

void LoginFacebook::LoadAllServer() {
  // Without a host there is nobody to ask, so this returns before the loading panel is shown; no
  // answer would ever come to hide it.
  if (ServerChinh.empty()) {
    engine::log::Debug("LoginFacebook: no main server set; the server list is not asked for");
    return;
  }
  // Stays up until the answer arrives; ApplyServerList hides it on success and ServerListFailed on
  // failure.
  PanelLoadDao(true);
  PlainRequest::Get(PlainRequest::MainServer("/AllServeRGet"),
                    [self = engine::Ref<LoginFacebook>(this)](const PlainAnswer& a) {
                      // The holder can be destroyed while the request is under way. The Ref then
                      // yields null and the answer is dropped.
                      if (LoginFacebook* fb = self.Get()) fb->ApplyServerList(a);
                    });
}

// A failed request and a reply that is not a JSON object both end in ServerListFailed, before any
// button or server value is touched.
void LoginFacebook::ApplyServerList(const PlainAnswer& answer) {
  if (!answer.ok) {
    debug::LogWarning("LoginFacebook: server list failed: " + answer.error);
    ServerListFailed();
    return;
  }
  auto parsed = RequestJson::Parse(answer.text);
  if (!parsed || !parsed->IsObject()) {
    debug::LogWarning("LoginFacebook: the server list is not a JSON object");
    ServerListFailed();
    return;
  }
  const RequestJson list = (*parsed)["allserver"];
  const int count = list.Count();
  // Position 0 is also used when there is no store or nothing was saved. With an empty list the
  // loop below does not run, and NameServer keeps the value it had.
  int chosen = 0;
  if (engine::Prefs* p = Store()) chosen = p->GetInt("maychu", 0);
  // A stored position the list no longer has falls back to the first server,
  // so that the label, NameServer and thisServer always name one server.
  if (chosen < 0 || chosen >= count) chosen = 0;

  engine::SceneObject* panel = ServerPanel();
  engine::SceneObject* buttons = ChildAt(ChildAt(panel, 0), 0);
  for (int i = 0; i < count; ++i) {
    const RequestJson server = list[i];
    const std::string ip = server["ipserver"].AsString();
    const std::string name = server["nameserver"].AsString();
    // Done before the button is looked up, so the chosen server takes effect even when the panel
    // has no button for it.
    if (i == chosen) {
      NameServer = ip;
      SetServerLabel("Máy Chủ: " + name);
      thisServer = name;
    }
    // Child 0 of the button row is not a server, hence the shift by one. The third server has i =
    // 2 and sits at child 3; when it is pressed, ChonServer reads sibling index 3 and stores 2,
    // which is i again.
    engine::SceneObject* button = ChildAt(buttons, i + 1);
    if (!button) {
      debug::LogWarning("LoginFacebook: no button for server " + std::to_string(i) +
                        " of the list; it is not offered");
      continue;
    }
    button->SetActive(true);
    if (engine::SceneObject* label = ChildAt(button, 0)) {
      signin::SetText(signin::TextOn(label), name);
      // The label object's name carries the server address. ChonServer reads it back from there,
      // so renaming these objects elsewhere would break the choice.
      label->SetName(ip);
    }
  }
  DownLoadAssetBundle::SetLinkDown((*parsed)["linkdown"].AsString());

  // Must come before AutoLogin, which may send a login and raise the panel again; hiding it
  // afterwards would uncover the screen while that request is still out.
  PanelLoadDao(false);
  Show(btnLoginThuong.Get(), true);
  OpenMenuThongBao();
  AutoLogin();
}

// Sign-in is impossible without a server list, so the account button is hidden and the OK button
// of the message is made to quit the game.
void LoginFacebook::ServerListFailed() {
  ShowMessage("Không thể kết nối đến máy chủ!", true);
  PanelLoadDao(false);
  Show(btnLoginThuong.Get(), false);
  QuitOnOk();
}

void LoginFacebook::ChonServer() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::SceneObject* button = events ? events->currentSelectedGameObject() : nullptr;
  engine::SceneObject* label = ChildAt(button, 0);
  // No selection gives position 0, which is refused below together with child 0 of the row, the
  // one that stands for no server.
  const int position = button ? button->GetSiblingIndex() : 0;
  if (!label || position < 1) {
    debug::LogWarning("LoginFacebook.ChonServer: the selection is not a server button");
    return;
  }
  const std::string name = signin::TextOn(label) ? signin::TextOn(label)->text.value() : std::string();
  SetServerLabel("Máy Chủ: " + name);
  // The address comes from the label object's name, where ApplyServerList put it; the visible text
  // is only the display name.
  NameServer = label->name();
  if (engine::SceneObject* panel = ServerPanel()) panel->SetActive(false);
  // Stored as a list position, not as an address, so it selects whatever server holds that place
  // in the next list.
  if (engine::Prefs* p = Store()) p->SetInt("maychu", position - 1);
  thisServer = name;
}

// ---- automatic sign-in ----------------------------------------------------------

void LoginFacebook::AutoLogin() {
  engine::Prefs* p = Store();
  // Only the presence of "quorin" is tested; it marks that StoreCredentials has written an
  // account.
  if (p && p->HasKey("quorin")) {
    if (!ReadCredentials()) {
      // Written under another pass phrase or damaged: stay signed out.
      debug::LogWarning("LoginFacebook: the stored account cannot be read; signed out");
      Show(btnLoginThuong.Get(), true);
      return;
    }
    SetGreeting("Chào: " + (nameNv.empty() ? std::string("Người chơi mới") : nameNv));
    // Any mark but "fb" signs in as if the player had typed the account. DangNhap reads the
    // inputs, so both must be filled before it is called.
    if (p->GetString("log") != "fb") {
      signin::SetInput(Input(0, 0), id);
      signin::SetInput(Input(0, 1), matkhau);
      DangNhap();
    }
    Show(ThongBao.Get(), false);
    Show(btnOk.Get(), false);
    return;
  }
  // Erases the saved server position as well, so "maychu" has to be read before this point, as
  // ApplyServerList does.
  if (p) p->DeleteAll();
  Show(btnLoginThuong.Get(), true);
  // NameServer stays with the server the label shows (the main server when
  // the list offered none).
}

void LoginFacebook::DangNhapThanhCong() {
  const std::string& admin = CurrentConfig().adminId;
  // The test for an empty setting matters: without it an empty id would equal an unset
  // administrator id and the control would appear.
  Show(btnAdmin.Get(), !admin.empty() && id == admin);
}

// ---- stored credentials ------------------------------------------------------

bool LoginFacebook::StoreCredentials() {
  engine::Prefs* p = Store();
  if (!p) return false;
  const std::string& phrase = CurrentConfig().credentialPassphrase;
  if (phrase.empty()) {
    debug::LogError(
        "LoginFacebook: no credential pass phrase configured; the account is not stored");
    return false;
  }
  // All three values are enciphered before the first write, so a cipher failure leaves the
  // previously stored account whole instead of mixing old and new keys.
  auto cid = CrGame::EncryptString(id, phrase);
  auto cpw = CrGame::EncryptString(matkhau, phrase);
  auto cname = CrGame::EncryptString(nameNv, phrase);
  if (!cid || !cpw || !cname) {
    debug::LogError("LoginFacebook: the credential cipher failed; the account is not stored");
    return false;
  }
  p->SetString("quorin", "");
  p->SetString("id", *cid);
  p->SetString("matkhau", *cpw);
  p->SetString("tenhienthi", *cname);
  return true;
}

bool LoginFacebook::ReadCredentials() {
  engine::Prefs* p = Store();
  const std::string& phrase = CurrentConfig().credentialPassphrase;
  if (!p || phrase.empty()) return false;
  auto cid = CrGame::DecryptString(p->GetString("id"), phrase);
  auto cpw = CrGame::DecryptString(p->GetString("matkhau"), phrase);
  auto cname = CrGame::DecryptString(p->GetString("tenhienthi"), phrase);
  if (!cid || !cpw || !cname) return false;
  // Assigned only after all three values were deciphered, so a failure cannot leave an id paired
  // with another account's password.
  id = *cid;
  matkhau = *cpw;
  nameNv = *cname;
  return true;
}

// ---- news board and quick notice -------------------------------------------------

void LoginFacebook::OpenMenuThongBao() {
  engine::SceneObject* top = engine::SceneObject::FindWithTag("trencung");
  if (!top) {
    debug::LogWarning("LoginFacebook: no object tagged \"trencung\" for the news board");
    return;
  }
  // A board made earlier is found by name and shown again; a template is instantiated only when
  // there is none.
  engine::SceneObject* board = top->FindChild("menuthongbao");
  if (!board) {
    auto t = engine::Resources::Load<engine::Template>(kNewsTemplate);
    if (!t) return;  // logged by the store
    board = engine::Instantiate(*t, top);
    if (!board) return;
    board->SetAsFirstSibling();
    // The name is what the lookup above searches for; without it every call would create another
    // board.
    board->SetName("menuthongbao");
  }
  board->SetActive(true);
}

void LoginFacebook::OnThongBaoNhanh(std::string s, float time) {
  engine::SceneObject* top = engine::SceneObject::FindWithTag("trencung");
  engine::SceneObject* list = top ? top->FindChild("infoitem") : nullptr;
  if (!list) {
    debug::LogWarning("LoginFacebook: no notice list \"infoitem\" for \"" + s + "\"");
    return;
  }
  ShowQuickNotice(list, s, time, true, NoticeStyle::SignIn, this);
}

void LoginFacebook::PanelLoadDao(bool active) {
  Show(panelloaddao.Get(), active);
}

// ---- logout and quitting ----------------------------------------------------------

void LoginFacebook::DangXuatFb() {
  if (NetworkManager* nm = NetworkManager::ins.Get(); nm && nm->socket) nm->socket->Close();
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBao(true, "Đang Đăng Xuất...", false);
  // The enciphered account and the server position are kept, so AutoLogin on the next sign-in
  // screen finds them.
  if (engine::Prefs* p = Store()) {
    p->DeleteKey("autologin");
    p->DeleteKey("log");
  }
  // Set before the scene is loaded, so that the new scene's Awake does not hand its values to this
  // departing holder.
  leaving_ = true;
  engine::Destroy(sceneObject());
  engine::SceneManager::LoadScene("Login");
}

// Erases the stored account along with everything else, so the next AutoLogin finds no "quorin"
// key and shows the account button.
void LoginFacebook::DangXuatChonServer() {
  Show(MenuChon.Get(), false);
  Show(btnLoginThuong.Get(), true);
  DeletePrefs();
}

void LoginFacebook::ThoatGame() {
  engine::Application::Quit();
}

void LoginFacebook::DeletePrefs() {
  if (engine::Prefs* p = Store()) p->DeleteAll();
}

// ---- screen helpers ------------------------------------------------------------

void LoginFacebook::ShowMessage(std::string_view text, bool withOk) {
  // The text is set before the box is shown. withOk decides the button each time, so a setting
  // left by an earlier message does not carry over.
  signin::SetText(txtThongbao.Get(), text);
  Show(ThongBao.Get(), true);
  Show(btnOk.Get(), withOk);
}

void LoginFacebook::HideMessage() {
  Show(ThongBao.Get(), false);
}

void LoginFacebook::QuitOnOk() {
  // Keeps repeated failures from adding the listener twice. The flag is set only once a Button was
  // found, so a call made while there is none can be repeated later.
  if (quitOnOk_ || !btnOk) return;
  if (auto* b = btnOk->GetComponent<engine::Button>()) {
    b->onClick.AddListener([] { engine::Application::Quit(); });
    quitOnOk_ = true;
  }
}

void LoginFacebook::SetServerLabel(const std::string& text) {
  signin::SetText(signin::TextOn(ChildAt(MenuChon.Get(), 0)), text);
}

void LoginFacebook::SetGreeting(const std::string& text) {
  signin::SetText(signin::TextOn(ChildAt(MenuChon.Get(), 1)), text);
}

engine::SceneObject* LoginFacebook::Panel(int i) const {
  return ChildAt(allloginthuong.Get(), i);
}

engine::SceneObject* LoginFacebook::Form(int i) const {
  return ChildAt(Panel(i), 0);
}

// Follows allloginthuong to panel `form`, to that panel's child 0 and to its child `k`. Input(1,
// 2) is thus the third child of the registration form, the e-mail input.
engine::InputField* LoginFacebook::Input(int form, int k) const {
  engine::SceneObject* o = ChildAt(Form(form), k);
  return o ? o->GetComponent<engine::InputField>() : nullptr;
}

}  // namespace game
