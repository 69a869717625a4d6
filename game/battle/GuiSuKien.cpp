/*
 * Looks up the push channel on each call and emits the event on it; a null data pointer sends the
 * bare event, while an empty string still goes out as payload.
 */
#include "game/battle/GuiSuKien.h"

#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game {

void GuiSuKien(std::string_view who, std::string_view ev, const std::string* data) {
  PushChannel* ch = NetworkManager::ins ? NetworkManager::ins->socket.Get() : nullptr;
  if (!ch) {
    debug::LogWarning(std::string(who) + ": no push channel; \"" + std::string(ev) + "\" is lost");
    return;
  }
  if (data) {
    ch->Emit(ev, EventJson::CreateStringObject(*data));
  } else {
    ch->Emit(ev);
  }
}

}  // namespace game
