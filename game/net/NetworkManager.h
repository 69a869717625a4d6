#pragma once
// NetworkManager: the channel manager of the game scene, a singleton on the
// main camera object. It carries the encrypted request road, owns the push
// channel (the PushChannel on `go`), registers the handlers of the pushed
// events, signs the session in with "Login" when the channel opens and turns
// a channel error into a notice and a reload of the sign-in scene.
//
// Request road:
//   RequestJson j; j["class"] = "Main"; j["method"] = "GetTime";
//   NetworkManager::ins->SendServer(j.ToString(), [](const RequestJson& ans) {
//     if (ans["status"].AsString() == "0") { ... } }, false);
// The text is encrypted (AesEncryption) before SendServer returns, under
// the counter held now; the envelope {"data", "taikhoan"} is posted to
// the game-server base (GameScreen) + "RequestSend23" with the bearer token. The answer is
// decrypted under the counter held when it arrives, the callback runs in
// that later frame, and only then does the counter take the answer's
// "solanrequest" (0 when absent). A transport failure (or a request that
// cannot be built) calls back once with {"status": "1", "message":
// "Không thể kết nối tới máy chủ"} and keeps the counter; so does a time-out.
// An answer that cannot be decrypted or parsed gets the same failure answer
// and keeps the counter, but the server has moved on: the next answer that
// arrives is tried under the counter held and then under the next 8, and the
// one that opens it is adopted. When none does, that request fails too and
// the road gives up like a lost channel: "Đang kết nối..." and the sign-in
// scene 5 s later, where a new login starts a fresh counter. Answer texts
// never reach the log. After every request the gate opens and the wait
// overlay (GameScreen::WaitOverlay) is hidden. Transfers are owned by the
// scene: when it unloads, pending requests never call back.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkOps.h"
#include "game/net/Quotes.h"
#include "game/net/RequestJson.h"

namespace engine {
struct HttpResponse;
}

namespace game {

class PushChannel;

class NetworkManager : public engine::Component {
 public:
  using CallbackServerResult = std::function<void(const RequestJson&)>;

  static void Reflect(engine::Reflector<NetworkManager>& r);

  // The current channel manager, set when it is created and again when it
  // first runs.
  static inline engine::Ref<NetworkManager> ins;
  // The send gate: while false, requests that are not forced are dropped.
  // Open at program start and after every completed request.
  static inline bool isSend = true;

  // The request counter; 0 for every new game scene.
  std::int32_t solanrequest = 0;
  // The channel, taken from `go` when the manager first runs.
  engine::Ref<PushChannel> socket;
  // The object that carries the PushChannel; a scene value.
  engine::Ref<engine::SceneObject> go;
  // "Login" has been emitted on this channel.
  bool emit = false;
  // The hatchery level: from the login snapshot, raised by its upgrade.
  std::int32_t LevelNhaAp = 0;
  // Notices of the notice pushes; empty at creation.
  std::vector<std::string> listThongBao;

  // Components of later libraries, held by their base type. Taken when the
  // manager first runs: the Friend, Inventory and ThuyenThucAn on this
  // object, the HopQua of "btnQuaOnline" and the LoiDai of menuLoiDai; each
  // may be empty. (`friend_`: `friend` is a C++ keyword.)
  engine::Ref<engine::Component> friend_, inventory, hopqua, thuyen, loidai;
  // Scene values: the battle stage (VienChinh), the breeding screen
  // (LaiRong, also set by the breeding push), the quest menu (NhiemVu).
  engine::Ref<engine::Component> vienchinh, lairong, Nhiemvu;
  engine::Ref<engine::SceneObject> menuLoiDai, Thongbao, TextThongbao;

  // Sends the request text; `call` gets the answer in a later frame. With
  // the gate closed and setisSend false nothing at all happens.
  void SendServer(std::string_view dataa, CallbackServerResult call, bool setisSend);
  // Closes the gate, waits 3 s, and shows the wait overlay when the gate is
  // still closed. Run with StartRoutine(StartSend()).
  engine::Routine StartSend();

  // "open": emits "Login" with the account id once per channel.
  void ConnectSuccess(const PushEvent& e);
  // "error" after "open": closes the channel, shows "Đang kết nối..." and
  // loads the sign-in scene 5 s later.
  void ConnectError(const PushEvent& e);
  // Emits "Login" with the account id, whatever `emit` says.
  void PlayerOnline();
  // Sets the game's time scale to 0 (the login answer sets it back to 1).
  void Time0();

  // The text between the first two double quotes (or after a lone one);
  // text without a double quote comes back unchanged.
  static std::string CatDauNgoacKep(std::string_view s) { return QuotedPiece(s); }

  // Handlers of pushed events whose handling comes with their features:
  // each runs the operation of its own name in Ops(), which the feature's
  // library registers at start-up (Ops().Set("Info", fn)).
  static NetworkOps& Ops();
  void DcThuHoach(const PushEvent& e);
  void quaCongtrinh(const PushEvent& e);
  void ThaRongOk(const PushEvent& e);
  void RongDoi(const PushEvent& e);
  void LoginSuccess(const PushEvent& e);
  void Nangctthanhcong(const PushEvent& e);
  void GetitemLai(const PushEvent& e);
  void OnlaiThanhcong(const PushEvent& e);
  void OnThongBao(const PushEvent& e);
  void Info(const PushEvent& e);
  void Friend(const PushEvent& e);
  void Vienchinh(const PushEvent& e);
  void LoiDai(const PushEvent& e);
  void UpdateMoney(const PushEvent& e);
  void Event(const PushEvent& e);
  // Joins the online-arena room id (the room screen's operation).
  static void VaoRoomDauTruong(std::string_view id) { Ops().Run("VaoRoomDauTruong", id); }

  // The owner tag of this manager's transfers: its scene's.
  const std::string& transferOwner() const { return owner_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Result<RequestJson> ReadAnswer(std::string_view body, std::int64_t counter);
  // `sentUnder`: the counter held when the request went out.
  void Complete(const engine::HttpResponse& response, const CallbackServerResult& call,
                std::int32_t sentUnder);
  void Fail(const CallbackServerResult& call);
  void Finish();
  // Shows or hides the screen's wait overlay, when there is one.
  void ShowWait(bool shown);
  engine::Routine FailLater(CallbackServerResult call);
  engine::Routine ReloadSignIn();
  // Closes the channel, shows "Đang kết nối..." and loads the sign-in scene
  // 5 s later; once per manager.
  void LoseChannel();

  std::string owner_;
  // Requests sent and not yet answered (or failed).
  int inFlight_ = 0;
  // An answer could not be read; the next one resynchronises or gives up.
  bool resyncing_ = false;
  // The road gave up on resynchronising: later answers fail unread.
  bool outOfStep_ = false;
  // LoseChannel ran: the sign-in scene is on its way.
  bool lost_ = false;
};

}  // namespace game
