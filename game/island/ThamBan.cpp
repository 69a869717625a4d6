#include "game/island/ThamBan.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/net/EventJson.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game {

ThamBan& ThamBan::hooks() {
  static ThamBan h;
  return h;
}

namespace island {

void EmitText(std::string_view ev, std::string_view payload) {
  NetworkManager* road = NetworkManager::ins.Get();
  PushChannel* channel = road ? road->socket.Get() : nullptr;
  if (!channel) {
    debug::LogError("island: no push channel for \"" + std::string(ev) + "\"");
    return;
  }
  channel->Emit(ev, EventJson::CreateStringObject(payload));
}

void Send(std::string_view request, NetworkManager::CallbackServerResult call) {
  NetworkManager* road = NetworkManager::ins.Get();
  if (!road) {
    debug::LogError("island: no request road");
    return;
  }
  road->SendServer(request, std::move(call), false);
}

}  // namespace island
}  // namespace game
