// The game-server login with its queue, the older direct login, and the
// background load of the game scene.

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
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
#include "game/signin/MenuLogin.h"

namespace game {
namespace {

using signin::ChildAt;
using signin::Show;

constexpr const char* kGameScene = "SampleScenetest";
constexpr const char* kConnectionError = "Lỗi kết nối tới máy chủ...";
// Added to the server's wait. MenuLogin sends the login once 1 s or less is left, so a wait of 10
// starts at 12 and is sent after about 11 s. It also keeps timecho above 0 when the wait is 0,
// without which the countdown would never run.
constexpr float kQueueMargin = 2;

MenuLogin* Queue() {
  engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera");
  return camera ? camera->GetComponent<MenuLogin>() : nullptr;
}

// The answer of a transfer, shared between the request's callback and the
// routine that waits for it (which may end first).
struct Arrival {
  bool done = false;
  PlainAnswer answer;
};

// The callback holds its own share of the Arrival, so an answer that comes after the waiting
// routine has ended still writes to live memory.
PlainRequest::Done Into(const std::shared_ptr<Arrival>& arrival) {
  return [arrival](const PlainAnswer& a) {
    arrival->answer = a;
    arrival->done = true;
  };
}

}  // namespace

// Counts an outstanding game-server login for as long as its routine lives.
struct LoginFacebook::PendingLogin {
  // The count goes up here and down in the destructor, so each way out of the routine, an early
  // co_return included, releases it. The Ref lets the destructor skip a holder that was destroyed
  // while the login was still waiting.
  explicit PendingLogin(LoginFacebook* fb) : holder(fb) { ++fb->loginsPending_; }
  ~PendingLogin() {
    if (LoginFacebook* fb = holder.Get(); fb && fb->loginsPending_ > 0) --fb->loginsPending_;
  }
  // A copy would run the destructor a second time and take one login off the count twice.
  PendingLogin(const PendingLogin&) = delete;
  PendingLogin& operator=(const PendingLogin&) = delete;
  engine::Ref<LoginFacebook> holder;
};

// Covers the gap between two attempts: while the countdown runs no request is outstanding, yet
// another login is still due. False when the scene has no MenuLogin.
bool LoginFacebook::QueueCounting() const {
  game::MenuLogin* q = Queue();
  return q && q->timecho > 0;
}

// Raises the loading panel before the request starts. OnGameLogin lowers it again, except for a
// queue place, where the panel stays up to show the countdown.
void LoginFacebook::loginn() {
  if (loginPending() || QueueCounting()) {
    debug::Log("LoginFacebook: a game-server login is already under way");
    return;
  }
  PanelLoadDao(true);
  StartRoutine(Loginfb());
}

void LoginFacebook::LoginWithId(engine::InputField* input) {
  if (!input) return;
  // Checked before id and nameNv are overwritten, because a login already started reads both
  // fields one frame later and a queued one reads them when it is sent again.
  if (loginPending() || QueueCounting()) {
    debug::Log("LoginFacebook: a game-server login is already under way");
    return;
  }
  id = input->text();
  nameNv = "test";
  StartRoutine(Loginfb());
}

// Started from here and also by MenuLogin as a routine of its own, so it can outlive this object.
// Members may therefore be touched after a wait only once `self` has been checked again.
engine::Routine LoginFacebook::Loginfb() {
  engine::Ref<LoginFacebook> self(this);
  PendingLogin pending(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  auto arrival = std::make_shared<Arrival>();
  const postLogin body(id, nameNv, matkhau, "android", CurrentConfig().clientVersion);
  PlainRequest::Post(http + "://" + NameServer + "/dangnhapfbk3.9", body.ToJson(), Into(arrival));
  // Only a plain pointer in the awaited condition: the frame keeps `arrival`.
  const Arrival* seen = arrival.get();
  co_await engine::WaitUntil([seen] { return seen->done; });
  if (LoginFacebook* fb = self.Get()) fb->OnGameLogin(arrival->answer);
}

// Sorts the answer three ways: "0" with a token starts the scene load, "1" starts the countdown,
// and the rest shows a message. A "0" with an empty token counts as a failure and lands in the
// last branch.
void LoginFacebook::OnGameLogin(const PlainAnswer& answer) {
  if (!answer.ok) {
    debug::LogWarning("LoginFacebook: game-server login failed: " + answer.error);
    OnThongBaoNhanh(kConnectionError, 2);
    PanelLoadDao(false);
    return;
  }
  auto parsed = RequestJson::Parse(answer.text);
  if (!parsed) {
    debug::LogWarning("LoginFacebook: the game-server login answer is not JSON");
    OnThongBaoNhanh(kConnectionError, 2);
    PanelLoadDao(false);
    return;
  }
  const RequestJson& ans = *parsed;
  // Clears the countdown text MenuLogin may have left on the panel, before a branch shows or hides
  // it.
  signin::SetText(signin::TextOn(ChildAt(panelloaddao.Get(), 1)), "");
  const std::string status = ans["status"].AsString();
  const std::string newToken = ans["token"].AsString();
  if (status == "0" && !newToken.empty()) {
    HideMessage();
    StoreCredentials();
    PanelLoadDao(false);
    token = newToken;
    StartRoutine(BeginLoad());
    Show(MenuLogin.Get(), false);
    Show(ThanhLoad.Get(), true);
  } else if (status == "1") {
    if (game::MenuLogin* q = Queue()) {
      // Unreadable, negative, NaN and infinite waits become 0, so the player is queued for just
      // the margin; an infinite value would never count down. "30" gives a timecho of 32.
      auto wait = engine::text::ParseFloat(ans["timecho"].AsString());
      float seconds = wait && std::isfinite(*wait) && *wait > 0 ? *wait : 0;
      q->timecho = seconds + kQueueMargin;
    } else {
      debug::LogError("LoginFacebook: queued, but the sign-in scene has no MenuLogin");
    }
    PanelLoadDao(true);
  } else {
    // "2", and any answer that is neither a login nor a queue place: the
    // player reads why and may try again.
    std::string message = ans["message"].AsString();
    // With status "2" the server's message is shown even when it is empty; other statuses fall
    // back to the connection text.
    if (status != "2" && message.empty()) message = kConnectionError;
    ShowMessage(message, true);
    PanelLoadDao(false);
  }
}

// ---- the older direct login ---------------------------------------------------------

void LoginFacebook::Loginthuong() {
  // Reads the form by child index: 0 is the id, 1 the password, 2 the submit button. The button
  // stays disabled until OnOlderLogin turns it back on, which stops a second press from sending a
  // parallel request.
  engine::SceneObject* form = loginthuong.Get();
  auto field = [form](int k) {
    engine::SceneObject* o = ChildAt(form, k);
    return o ? o->GetComponent<engine::InputField>() : nullptr;
  };
  ShowMessage("Đang đăng nhập...", false);
  if (engine::SceneObject* submit = ChildAt(form, 2)) {
    if (auto* b = submit->GetComponent<engine::Button>()) b->interactable = false;
  }
  StartRoutine(OlderLogin(signin::InputText(field(0)), signin::InputText(field(1))));
}

// The strings are taken by value so that the coroutine frame owns them; references to the caller's
// temporaries would dangle after the first wait.
engine::Routine LoginFacebook::OlderLogin(std::string typedId, std::string typedPassword) {
  engine::Ref<LoginFacebook> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  auto arrival = std::make_shared<Arrival>();
  const postLogin body(typedId, nameNv, typedPassword, "android", CurrentConfig().clientVersion);
  PlainRequest::Post(http + "://" + NameServer + "/dangnhap", body.ToJson(), Into(arrival));
  // Only a plain pointer in the awaited condition: the frame keeps `arrival`.
  const Arrival* seen = arrival.get();
  co_await engine::WaitUntil([seen] { return seen->done; });
  if (LoginFacebook* fb = self.Get()) fb->OnOlderLogin(arrival->answer, typedId);
}

void LoginFacebook::OnOlderLogin(const PlainAnswer& answer, const std::string& typedId) {
  // Folds a failed transfer and an unreadable answer into one failed result, so both show the same
  // connection message below.
  auto parsed =
      answer.ok ? RequestJson::Parse(answer.text) : engine::Result<RequestJson>::Fail(answer.error);
  if (!parsed) {
    ShowMessage("Không thể kết nối đến máy chủ", true);
  } else if ((*parsed)["status"].AsString() == "thành công") {
    // The id is taken over only now, so a refused login leaves the earlier one in place. It is the
    // id that was sent, not what the field holds by the time the answer arrives.
    id = typedId;
    Show(btnLoginThuong.Get(), false);
    Show(MenuChon.Get(), true);
    nameNv = (*parsed)["tenhienthi"].AsString();
    SetGreeting("Chào: " + nameNv);
    if (engine::Prefs* p = SettingsStore::Current()) {
      p->SetString("tenfb", nameNv);
      p->SetString("login", "thuong");
    }
    HideMessage();
    Show(Panel(0), false);
  } else {
    ShowMessage((*parsed)["status"].AsString(), true);
  }
  // Runs after success and failure alike, so the form can be used again.
  if (engine::SceneObject* submit = ChildAt(loginthuong.Get(), 2)) {
    if (auto* b = submit->GetComponent<engine::Button>()) b->interactable = true;
  }
}

// ---- scene load ------------------------------------------------------------------------

engine::Routine LoginFacebook::BeginLoad() {
  auto load = engine::SceneManager::LoadSceneAsync(kGameScene);
  if (!load) co_return;
  load->allowSceneActivation = true;
  for (;;) {
    // Drawn before the isDone test, so the final progress is shown too.
    UpdateProgressUI(load->progress() * 100);
    if (load->isDone()) co_return;
    co_await engine::NextFrame();
  }
}

void LoginFacebook::UpdateProgressUI(float progress) {
  engine::Image* fill = maskload.Get();
  if (!fill) return;  // the sign-in scene has been replaced
  // Loading fills only half of the bar: an input of 50 gives p = 25, a fill of 0.25 and the text
  // 25%; an input of 100 gives a fill of 0.5 and 50%.
  const float p = progress * 0.5f;
  fill->fillAmount = p / 100;
  signin::SetText(
      txtLoad.Get(),
      "Đang tải dữ liệu " + engine::text::ToString(engine::text::RoundHalfEven(p, 2)) + "%");
}

}  // namespace game
