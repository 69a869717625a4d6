#include "game/events/common/EventManager.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"

namespace game {

void EventManager::Reflect(engine::Reflector<EventManager>& r) {
  r.Field("nameEvent", &EventManager::nameEvent)
      .Field("btnHopQua", &EventManager::btnHopQua)
      .Field("namemanhchon", &EventManager::namemanhchon)
      .Method("DestroyMenu", &EventManager::DestroyMenu);
}

void EventManager::Awake() {
  ins = this;
  ABSAwake();
}

void EventManager::DestroyMenu(const std::string& namemenu) {
  auto it = menuevent.find(namemenu);
  if (it == menuevent.end()) return;
  engine::Destroy(it->second);
  menuevent.erase(it);
  engine::Resources::UnloadUnused();
}

}  // namespace game
