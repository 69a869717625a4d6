/*
 * Carries two kinds of traffic: encrypted HTTP requests with a callback each, and pushed events
 * arriving over a socket. SendServer encrypts and posts, Complete decrypts the answer under a
 * counter that client and server advance together, and both success and failure end in Finish,
 * which reopens the send gate and hides the wait overlay. When the counters cannot be brought
 * together again, or an established channel reports an error, LoseChannel closes the socket and
 * schedules a reload of scene 0. Start must have run before events arrive, since it finds the
 * socket and registers the handlers.
 */
#include "game/net/NetworkManager.h"

#include <exception>
#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/http/IHttpClient.h"
#include "engine/net/NetServices.h"
#include "game/net/AesEncryption.h"
#include "game/net/Config.h"
#include "game/net/GameScreen.h"
#include "game/net/PushChannel.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/net/postSend.h"

namespace game {
namespace {

constexpr float kReloadDelaySeconds = 5;
constexpr float kGateWaitSeconds = 3;
// How many counters past its own the road tries after an unreadable answer:
// the server opens requests under its last 8 counters, so it cannot have
// moved further for a client that is still in step with it.
constexpr int kResyncWindow = 8;

void HandOver(const NetworkManager::CallbackServerResult& call, const RequestJson& answer) {
  if (!call) {
    debug::LogWarning("NetworkManager: a request had no callback");
    return;
  }
  // A standard exception from a callback is logged and stops here, so that the caller still
  // reaches Finish; otherwise the gate could stay closed and the overlay visible.
  try {
    call(answer);
  } catch (const std::exception& e) {
    debug::LogError(std::string("NetworkManager: a request callback failed: ") + e.what());
  }
}

}  // namespace

void NetworkManager::Reflect(engine::Reflector<NetworkManager>& r) {
  r.Field("go", &NetworkManager::go)
      .Field("vienchinh", &NetworkManager::vienchinh)
      .Field("lairong", &NetworkManager::lairong)
      .Field("Nhiemvu", &NetworkManager::Nhiemvu)
      .Field("menuLoiDai", &NetworkManager::menuLoiDai)
      .Field("Thongbao", &NetworkManager::Thongbao)
      .Field("TextThongbao", &NetworkManager::TextThongbao)
      .Method("PlayerOnline", &NetworkManager::PlayerOnline)
      .Method("Time0", &NetworkManager::Time0);
}

void NetworkManager::Awake() {
  ins = this;
  // This tag goes on each request as its owner and lets OnDestroy cancel them together. It stays
  // "scene:" when the object belongs to no scene.
  owner_ = "scene:";
  if (engine::Scene* scene = sceneObject()->scene()) owner_ += scene->name();
}

void NetworkManager::Start() {
  ins = this;
  friend_ = sceneObject()->GetComponent("Friend");
  if (go) socket = go->GetComponent<PushChannel>();
  if (!socket)
    debug::LogError("NetworkManager: no PushChannel on \"go\"; pushed events stay unhandled");

  // Binds an event name to a member function of this object. Without a socket the registrations
  // are skipped, and the rest of Start still runs.
  auto on = [this](const char* ev, void (NetworkManager::*handler)(const PushEvent&)) {
    if (socket) socket->On(ev, this, handler);
  };
  on("duocthuhoach", &NetworkManager::DcThuHoach);
  on("quacongtrinh", &NetworkManager::quaCongtrinh);
  if (GameScreen* g = GameScreen::Current(); g && g->LoadingScreen()) {
    g->LoadingScreen()->SetActive(true);
  } else {
    debug::LogWarning("NetworkManager: no loading screen (CrGame.menulogin) to show");
  }
  on("open", &NetworkManager::ConnectSuccess);
  on("error", &NetworkManager::ConnectError);
  on("Tharongthanhcong", &NetworkManager::ThaRongOk);
  on("rongdoi", &NetworkManager::RongDoi);
  on("LoginSuccess", &NetworkManager::LoginSuccess);
  on("upcongtrinhthanhcong", &NetworkManager::Nangctthanhcong);
  inventory = sceneObject()->GetComponent("Inventory");
  on("itemlairong", &NetworkManager::GetitemLai);
  on("laithanhcong", &NetworkManager::OnlaiThanhcong);
  on("Thongbao", &NetworkManager::OnThongBao);
  on("Info", &NetworkManager::Info);
  on("Friend", &NetworkManager::Friend);
  on("VienChinh", &NetworkManager::Vienchinh);
  on("LoiDai", &NetworkManager::LoiDai);
  on("updateMoney", &NetworkManager::UpdateMoney);
  on("Event", &NetworkManager::Event);
  if (engine::SceneObject* box = engine::SceneObject::FindActive("btnQuaOnline")) {
    hopqua = box->GetComponent("HopQua");
  }
  thuyen = sceneObject()->GetComponent("ThuyenThucAn");
  if (menuLoiDai) loidai = menuLoiDai->GetComponent("LoiDai");
}

void NetworkManager::OnDestroy() {
  if (engine::IHttpClient* http = engine::NetServices::Http()) http->CancelOwner(owner_);
}

// ---- request road --------------------------------------------------------

void NetworkManager::SendServer(std::string_view dataa, CallbackServerResult call, bool setisSend) {
  // StartSend closes the gate and Finish opens it. While it is closed a request is dropped without
  // a call to its callback, unless setisSend is true, which lets it through regardless.
  if (!isSend && !setisSend) return;

  engine::IHttpClient* http = engine::NetServices::Http();
  Session* fb = Session::Current();
  GameScreen* game = GameScreen::Current();
  std::string why;
  // Later tests overwrite earlier ones, so if several services are missing the last one is logged.
  // Encryption is attempted only while why is still empty, and a failure of either kind leaves
  // through the same branch below.
  if (!http) why = "no network services installed";
  if (!fb) why = "no sign-in holder";
  if (!game) why = "no game-screen controller";
  auto cipher =
      why.empty() ? AesEncryption::Encrypt(dataa) : engine::Result<std::string>::Fail(why);
  if (!cipher) {
    debug::LogError("NetworkManager: request not sent: " + cipher.error());
    // The failure is reported a frame later, so the callback does not run while its caller is
    // still inside SendServer.
    StartRoutine(FailLater(std::move(call)));
    return;
  }

  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = game->GameServerBase() + "RequestSend23";
  request.headers = {{"Content-Type", "application/json"},
                     {"Authorization", "Bearer " + Session::token}};
  request.body = postSend(std::move(cipher).value(), fb->AccountId()).ToJson();
  request.owner = owner_;
  ApplyTimeLimits(request, TransferKind::Request);
  // Counted before Send, so that the matching decrement in Complete finds this request even if the
  // answer comes at once.
  ++inFlight_;
  // The answer may come after this component is gone, hence the Ref in place of a bare this.
  // sentUnder keeps the counter at sending time, since solanrequest may have moved on by the time
  // Complete runs.
  http->Send(std::move(request), [self = engine::Ref<NetworkManager>(this), call = std::move(call),
                                  sentUnder = solanrequest](const engine::HttpResponse& response) {
    if (NetworkManager* nm = self.Get()) nm->Complete(response, call, sentUnder);
  });
}

// The answer as the road reads it under `counter`.
engine::Result<RequestJson> NetworkManager::ReadAnswer(std::string_view body, std::int64_t counter) {
  // The search loops in Complete keep their candidates within the 32-bit maximum, so the narrowing
  // does not alter them.
  const int c = static_cast<int>(counter);
  auto plain = AesEncryption::Decrypt(body, AesEncryption::KeyFor(c, Session::token),
                                      AesEncryption::IvFor(c, Session::token));
  return plain ? RequestJson::Parse(*plain) : engine::Result<RequestJson>::Fail(plain.error());
}

void NetworkManager::Complete(const engine::HttpResponse& response,
                              const CallbackServerResult& call, std::int32_t sentUnder) {
  // Requests that overlap may be answered in another order than they
  // arrive: the server answers each under its counter at that moment, which
  // is at least the one the request was sent under and at most one step per
  // other request still open beyond ours. An answer is tried under those
  // counters too; the counter only ever moves forward.
  const int others = std::max(inFlight_ - 1, 0);
  // Done ahead of every return, so failed requests are counted out too; a count left too high
  // would widen the search range for later answers.
  inFlight_ = std::max(inFlight_ - 1, 0);
  if (!response.ok) {
    debug::LogWarning("NetworkManager: request failed: " + response.error);
    Fail(call);
    return;
  }
  if (outOfStep_) {
    // Sign-in is already on its way: nothing more is read on this road.
    Fail(call);
    return;
  }
  // The current counter is tried first, as it is the right one when requests do not overlap.
  auto answer = ReadAnswer(response.body, solanrequest);
  bool behind = false;  // read under an earlier counter than ours
  if (!answer) {
    const std::int64_t held = solanrequest;
    // With three requests open, others is 2. If this one was sent under 9 and the counter is now
    // 10, the candidates after 10 itself are 9, 11 and 12. The sum is taken in 64 bits so that it
    // cannot overflow near the 32-bit limit.
    const std::int64_t last = held + others;
    for (std::int64_t counter = std::min<std::int64_t>(sentUnder, held); counter <= last; ++counter) {
      // Skips the counter that has already failed above and values that do not fit a valid 32-bit
      // counter.
      if (counter == held || counter < 0 || counter > std::numeric_limits<std::int32_t>::max())
        continue;
      if (auto found = ReadAnswer(response.body, counter)) {
        answer = std::move(found);
        // An earlier counter means a later answer has already moved ours on, so it must not be set
        // back; a higher one is adopted at once.
        behind = counter < held;
        if (!behind) solanrequest = static_cast<std::int32_t>(counter);
        break;
      }
    }
  }
  if (!answer && resyncing_) {
    // The server moved on past an answer we could not read: look for the
    // counter it is at now, a few steps ahead of ours.
    for (int ahead = 1; ahead <= kResyncWindow; ++ahead) {
      // From a counter of 10 this tries 11 to 18. It runs only after a previous answer was
      // unreadable, so a single bad answer does not shift the counter by itself.
      const std::int64_t counter = std::int64_t{solanrequest} + ahead;
      if (counter > std::numeric_limits<std::int32_t>::max()) break;
      if (auto found = ReadAnswer(response.body, counter)) {
        debug::LogWarning("NetworkManager: back in step, " + std::to_string(ahead) +
                          " counter step(s) ahead");
        solanrequest = static_cast<std::int32_t>(counter);
        answer = std::move(found);
        break;
      }
    }
  }
  if (!answer) {
    // The text itself stays out of the log.
    debug::LogWarning("NetworkManager: an answer of " + std::to_string(response.body.size()) +
                      " bytes could not be read (" + answer.error() + ")");
    // Two unreadable answers in a row are needed to give up. The first fails its own request and
    // sets resyncing_, which widens the search for the next answer. If that one cannot be read
    // either, outOfStep_ is set before the callback runs, so answers that arrive later are failed
    // without being decrypted.
    if (!resyncing_) {
      // The next answer tells where the server's counter went.
      resyncing_ = true;
      Fail(call);
      return;
    }
    resyncing_ = false;
    outOfStep_ = true;
    debug::LogWarning("NetworkManager: the request road is out of step; signing in again");
    Fail(call);
    LoseChannel();
    return;
  }
  // Any readable answer ends the resync, so unreadable ones separated by a good one do not add up
  // to a new sign-in.
  resyncing_ = false;
  HandOver(call, *answer);
  // An answer overtaken by a later one leaves the counter where that one put it.
  if (!behind) solanrequest = (*answer)["solanrequest"].AsInt();
  Finish();
}

// Builds a local answer with the same status and message fields, so that callers handle a
// transport failure through their one callback.
void NetworkManager::Fail(const CallbackServerResult& call) {
  RequestJson failure;
  failure["status"] = "1";
  failure["message"] = "Không thể kết nối tới máy chủ";
  HandOver(call, failure);
  Finish();
}

// Takes the callback by value because the coroutine outlives the call that started it; a reference
// would dangle after the first wait.
engine::Routine NetworkManager::FailLater(CallbackServerResult call) {
  co_await engine::NextFrame();
  Fail(call);
}

// Shared end of each completed request. It opens the gate even for a request that was sent past it
// with setisSend.
void NetworkManager::Finish() {
  isSend = true;
  ShowWait(false);
}

void NetworkManager::ShowWait(bool shown) {
  if (GameScreen* g = GameScreen::Current(); g && g->WaitOverlay()) g->WaitOverlay()->SetActive(shown);
}

// Closes the gate at once but shows the overlay only if it is still closed after kGateWaitSeconds,
// so quick answers do not make it flicker. It sends nothing itself and relies on Finish to reopen
// the gate.
engine::Routine NetworkManager::StartSend() {
  isSend = false;
  co_await engine::Wait(kGateWaitSeconds);
  if (!isSend) {
    ShowWait(true);
  }
}

// ---- push channel --------------------------------------------------------

void NetworkManager::ConnectSuccess(const PushEvent&) {
  // emit marks the channel as established, so a repeated open event does not send the login again.
  if (emit) return;
  PlayerOnline();
  emit = true;
}

void NetworkManager::PlayerOnline() {
  Session* fb = Session::Current();
  if (!fb) {
    debug::LogError("NetworkManager: no sign-in holder; \"Login\" not sent");
    return;
  }
  if (!socket) {
    debug::LogError("NetworkManager: no channel; \"Login\" not sent");
    return;
  }
  socket->Emit("Login", EventJson::CreateStringObject(fb->AccountId()));
}

void NetworkManager::Time0() { engine::Time::SetTimeScale(0); }

void NetworkManager::ConnectError(const PushEvent&) {
  // Errors before the first successful open are ignored; only the loss of an established channel
  // leads back to sign-in.
  if (!emit) return;
  LoseChannel();
}

void NetworkManager::LoseChannel() {
  emit = false;
  // Both a socket error and an unreadable answer can lead here. lost_ is set on the first pass and
  // lets later ones return early, so the notice and the reload are started once.
  if (lost_) return;
  lost_ = true;
  if (socket) socket->Close();
  debug::Log("NetworkManager: the channel is lost; back to sign-in in " +
             std::to_string(static_cast<int>(kReloadDelaySeconds)) + " s");
  if (GameScreen* g = GameScreen::Current()) {
    g->ShowNotice("Đang kết nối...");
  } else {
    debug::LogWarning("NetworkManager: no game-screen controller for the reconnection notice");
  }
  StartRoutine(ReloadSignIn());
}

engine::Routine NetworkManager::ReloadSignIn() {
  // Real time: a paused game (time scale 0) must not keep the player on the
  // notice for good.
  co_await engine::WaitRealtime(kReloadDelaySeconds);
  engine::SceneManager::LoadScene(0);
}

// ---- handlers of other features ------------------------------------------

NetworkOps& NetworkManager::Ops() {
  // Built on first use and shared by all instances of this class, since it is a local static.
  static NetworkOps ops("NetworkManager");
  return ops;
}


// Like the handlers below, it passes the event on unchanged under its own method name. That text
// is the lookup key, so it has to be kept the same when a method is renamed, and it can differ
// from the event name bound in Start: "duocthuhoach" arrives here as "DcThuHoach".
void NetworkManager::DcThuHoach(const PushEvent& e) {
  Ops().Run("DcThuHoach", e);
}
void NetworkManager::quaCongtrinh(const PushEvent& e) {
  Ops().Run("quaCongtrinh", e);
}
void NetworkManager::ThaRongOk(const PushEvent& e) {
  Ops().Run("ThaRongOk", e);
}
void NetworkManager::RongDoi(const PushEvent& e) {
  Ops().Run("RongDoi", e);
}
void NetworkManager::LoginSuccess(const PushEvent& e) {
  Ops().Run("LoginSuccess", e);
}
void NetworkManager::Nangctthanhcong(const PushEvent& e) {
  Ops().Run("Nangctthanhcong", e);
}
void NetworkManager::GetitemLai(const PushEvent& e) {
  Ops().Run("GetitemLai", e);
}
void NetworkManager::OnlaiThanhcong(const PushEvent& e) {
  Ops().Run("OnlaiThanhcong", e);
}
void NetworkManager::OnThongBao(const PushEvent& e) {
  Ops().Run("OnThongBao", e);
}
void NetworkManager::Info(const PushEvent& e) {
  Ops().Run("Info", e);
}
void NetworkManager::Friend(const PushEvent& e) {
  Ops().Run("Friend", e);
}
void NetworkManager::Vienchinh(const PushEvent& e) {
  Ops().Run("Vienchinh", e);
}
void NetworkManager::LoiDai(const PushEvent& e) {
  Ops().Run("LoiDai", e);
}
void NetworkManager::UpdateMoney(const PushEvent& e) {
  Ops().Run("UpdateMoney", e);
}
void NetworkManager::Event(const PushEvent& e) {
  Ops().Run("Event", e);
}

}  // namespace game
