#pragma once
// PushChannel: the game scene's Socket.IO channel to the chosen game server.
//
// When it is created it builds its address from the sign-in holder (scheme
// "ws" when Session::http is "http", else "wss"; the chosen game server;
// the session token, percent-encoded) and sets the game screen's game-server
// base (GameScreen), the base address of every web request to the game server. It connects when it first
// runs, reconnects by itself after a drop (the client's own work) until
// closed, tells the server it leaves when the application quits and ends the
// connection when it is destroyed.
//
// Handlers are component methods taking a PushEvent; every event, and the
// notifications "open" and "error", reach them on the game thread once a
// frame in arrival order. A handler that fails is logged and does not stop
// the others. A handler whose component is gone is skipped.
//
//   socket->On("Info", this, &NetworkManager::Info);
//   socket->Off("Info", this, &NetworkManager::Info);
//   auto token = socket->On("Info", this, &NetworkManager::Info);
//   socket->Off(token);   // exactly that registration
//   socket->Emit("Gettime");
//   socket->Emit("QuaDao", EventJson::CreateStringObject("1"));

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/socketio/SocketEvent.h"
#include "game/net/EventJson.h"

namespace engine {
class ISocketIoClient;
}

namespace game {

class PushChannel : public engine::Component {
 public:
  PushChannel();
  ~PushChannel() override;

  // The channel address, built when the component is created. It carries
  // the session token: never log it.
  std::string url;
  // The sign-in holder (scene object "facebookManager", a Session) and the
  // game-screen controller (on the object tagged "MainCamera", a GameScreen).
  engine::Ref<engine::Component> fb;
  engine::Ref<engine::Component> crgame;

  // Returns the registration's token (0 when there is no channel).
  template <class T>
  engine::HandlerToken On(std::string ev, T* target, void (T::*method)(const PushEvent&)) {
    engine::Ref<T> ref(target);
    return Bind(std::move(ev), target, MethodKey(method), [ref, method](const PushEvent& e) {
      if (T* t = ref.Get()) (t->*method)(e);
    });
  }
  // Removes the latest registration of that method of that object for ev.
  template <class T>
  bool Off(std::string_view ev, T* target, void (T::*method)(const PushEvent&)) {
    return Unbind(ev, target, MethodKey(method));
  }
  // Removes the registration that returned `token`; false when it is gone.
  bool Off(engine::HandlerToken token);

  // ["ev"]
  void Emit(std::string_view ev);
  // ["ev", data]; a string value travels as a JSON string.
  void Emit(std::string_view ev, const EventJson& data);
  // Tells the server the client leaves and ends the connection; no
  // reconnection afterwards.
  void Close();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct Binding {
    std::string event;
    const engine::Object* target = nullptr;
    std::string method;
    engine::HandlerToken token = 0;
  };
  template <class M>
  static std::string MethodKey(M method) {
    std::string key(sizeof(method), '\0');
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
  }
  engine::HandlerToken Bind(std::string ev, const engine::Object* target, std::string methodKey,
                            std::function<void(const PushEvent&)> call);
  bool Unbind(std::string_view ev, const engine::Object* target, const std::string& methodKey);

  std::unique_ptr<engine::ISocketIoClient> client_;
  std::vector<Binding> bindings_;
};

}  // namespace game
