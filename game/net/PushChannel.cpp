/*
 * Awake builds the address and creates the client, Start connects, and OnDestroy closes and drops
 * the client. The Emit forms and Bind depend on client_, which stays null when Awake finds no
 * sign-in holder or gets no socket; they then warn and do nothing. Bind wraps a handler in JSON
 * parsing and records it in bindings_, where Off and Unbind look up the token to remove from the
 * client.
 */
#include "game/net/PushChannel.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/NetServices.h"
#include "engine/net/Url.h"
#include "engine/socketio/ISocketIoClient.h"
#include "game/net/GameScreen.h"
#include "game/net/Link.h"
#include "game/net/Session.h"
#include "game/net/debug.h"

namespace game {
namespace {

// The first object tagged `tag` under `o`, whether it is active yet or not.
engine::SceneObject* FindTagged(engine::SceneObject* o, std::string_view tag) {
  if (o->CompareTag(tag)) return o;
  for (int i = 0; i < o->ChildCount(); ++i) {
    // The search is depth-first with a parent tested before its children, so the earliest match in
    // hierarchy order wins.
    if (engine::SceneObject* found = FindTagged(o->Child(i), tag)) return found;
  }
  return nullptr;
}

// The game screen on the object tagged "MainCamera". A scene activates in
// hierarchy order, so the camera may come after this object and not be
// active yet: the channel's own scene is searched as well.
engine::Component* FindGameScreen(const engine::SceneObject* self) {
  engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera");
  if (!camera && self->scene()) {
    for (engine::SceneObject* root : self->scene()->GetRootObjects()) {
      if ((camera = FindTagged(root, "MainCamera"))) break;
    }
  }
  return Link<GameScreen>::FindOn(camera);
}

}  // namespace

PushChannel::PushChannel() = default;
PushChannel::~PushChannel() = default;

void PushChannel::Awake() {
  if (engine::SceneObject* holder = engine::SceneObject::FindActive("facebookManager")) {
    fb = Link<Session>::FindOn(holder);
  }
  if (!fb) fb = Link<Session>::Holder();
  crgame = FindGameScreen(sceneObject());
  if (!crgame) crgame = Link<GameScreen>::Holder();
  Session* session = Link<Session>::Of(fb);
  // Leaving here keeps url empty and client_ null, which is what Start tests before it connects.
  if (!session) {
    debug::LogError(
        "PushChannel: no sign-in holder (\"facebookManager\"); the channel stays closed");
    return;
  }

  const std::string scheme = Session::http == "http" ? "ws" : "wss";
  const std::string& host = session->GameServerHost();
  url = scheme + "://" + host + "/socket.io/?EIO=4&transport=websocket&token=" +
        engine::PercentEncode(Session::token);
  // A missing game screen is logged but does not stop the channel: the client is still created
  // below.
  if (GameScreen* screen = Link<GameScreen>::Of(crgame)) {
    screen->SetGameServerBase(Session::http + "://" + host + "/");
  } else {
    debug::LogError(
        "PushChannel: no game-screen controller (tag \"MainCamera\"); ServerName unset");
  }

  client_ = engine::NetServices::NewSocket();
  if (!client_)
    debug::LogError("PushChannel: no network services installed; the channel stays closed");
}

void PushChannel::Start() {
  if (client_ && !url.empty()) client_->Connect(url);
}

void PushChannel::OnDestroy() {
  if (client_) {
    client_->Close();
    // The null pointer sends later Emit, Bind and Off calls down their no-channel paths.
    client_.reset();
  }
}

void PushChannel::OnApplicationQuit() {
  // client_ is kept here, so OnDestroy may call Close a second time.
  if (client_) client_->Close();
}

void PushChannel::Close() {
  if (client_) client_->Close();
}

void PushChannel::Emit(std::string_view ev) {
  if (!client_) {
    debug::LogWarning("PushChannel: \"" + std::string(ev) + "\" not sent: no channel");
    return;
  }
  client_->Emit(ev);
}

void PushChannel::Emit(std::string_view ev, const EventJson& data) {
  if (!client_) {
    debug::LogWarning("PushChannel: \"" + std::string(ev) + "\" not sent: no channel");
    return;
  }
  if (!data.Exists()) {
    debug::LogWarning("PushChannel: \"" + std::string(ev) + "\" not sent: no data");
    return;
  }
  client_->EmitJson(ev, data.ToString());
}

engine::HandlerToken PushChannel::Bind(std::string ev, const engine::Object* target,
                                       std::string methodKey,
                                       std::function<void(const PushEvent&)> call) {
  if (!client_) {
    debug::LogWarning("PushChannel: handler for \"" + ev + "\" not registered: no channel");
    return 0;
  }
  auto handler = [call = std::move(call)](const engine::SocketEvent& e) {
    PushEvent pe{e.name, EventJson()};
    // An event without data still reaches the handler, with a default EventJson in pe.data. Each
    // registration parses for itself, so two handlers for one event parse the text twice, and bad
    // JSON warns twice.
    if (e.HasData()) {
      auto parsed = EventJson::Parse(e.data);
      if (!parsed) {
        debug::LogWarning("PushChannel: \"" + e.name + "\" carries data that is not JSON; skipped");
        return;
      }
      pe.data = std::move(parsed).value();
    }
    RunPushHandler(pe, call);
  };
  const engine::HandlerToken token = client_->On(ev, std::move(handler));
  // ev is moved only now because On above still needed its text.
  bindings_.push_back({std::move(ev), target, std::move(methodKey), token});
  return token;
}

bool PushChannel::Off(engine::HandlerToken token) {
  // 0 is what Bind returns without a channel, so a failed registration's token matches nothing.
  if (token == 0) return false;
  for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
    if (it->token == token) {
      const bool removed = client_ && client_->Off(token);
      bindings_.erase(it);
      return removed;
    }
  }
  return false;
}

bool PushChannel::Unbind(std::string_view ev, const engine::Object* target,
                         const std::string& methodKey) {
  // Walking backwards makes the latest of several equal registrations go first; the older ones
  // stay bound.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    if (it->event == ev && it->target == target && it->method == methodKey) {
      const bool removed = client_ && client_->Off(it->token);
      // A reverse iterator's base lies one past its element. For a match at index 2 of 3,
      // it.base() is end(), while std::next(it).base() is index 2, the entry to erase.
      bindings_.erase(std::next(it).base());
      return removed;
    }
  }
  return false;
}

}  // namespace game
