#include "game/island/ThamBan.h"

#include <string>
#include <utility>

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

namespace {

PushChannel* Channel(std::string_view ev) {
  NetworkManager* road = NetworkManager::ins.Get();
  PushChannel* channel = road ? road->socket.Get() : nullptr;
  if (!channel) debug::LogError("island: no push channel for \"" + std::string(ev) + "\"");
  return channel;
}

}  // namespace

void EmitText(std::string_view ev, std::string_view payload) {
  if (PushChannel* channel = Channel(ev)) channel->Emit(ev, EventJson::CreateStringObject(payload));
}

void LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> avt, engine::Ref<engine::Image> khung) {
  if (ThamBan::hooks().LoadAvtFriend) ThamBan::hooks().LoadAvtFriend(id, std::move(avt), std::move(khung));
}

void LoadImage(const std::string& folder, const std::string& file, engine::Ref<engine::Image> img) {
  if (ThamBan::hooks().LoadImage) ThamBan::hooks().LoadImage(folder, file, std::move(img));
}

void Emit(std::string_view ev) {
  if (PushChannel* channel = Channel(ev)) channel->Emit(ev);
}

void Send(std::string_view request, NetworkManager::CallbackServerResult call, bool setisSend) {
  NetworkManager* road = NetworkManager::ins.Get();
  if (!road) {
    debug::LogError("island: no request road");
    return;
  }
  road->SendServer(request, std::move(call), setisSend);
}

}  // namespace island
}  // namespace game
