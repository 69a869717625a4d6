#include "game/events/common/EventManager.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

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

engine::SceneObject* EventManager::GetCreateMenu(const std::string& namemenu,
                                                 engine::SceneObject* parnet, bool active,
                                                 int index) {
  engine::SceneObject* menu = nullptr;
  if (auto it = menuevent.find(namemenu); it != menuevent.end() && it->second) {
    menu = it->second.Get();
    menu->SetActive(active);
  } else {
    engine::SceneObject* parent = parnet != nullptr ? parnet : sceneObject();
    auto prototype =
        engine::Resources::TryLoad<engine::Template>("GameData/" + nameEvent + "/" + namemenu);
    if (!prototype) {
      debug::LogWarning("EventManager: no template GameData/" + nameEvent + "/" + namemenu);
      return nullptr;
    }
    menu = engine::Instantiate(*prototype, sceneObject()->position());
    if (menu == nullptr) return nullptr;
    menuevent[namemenu] = menu;
    menu->SetParent(parent, false);
    menu->SetPosition(parent->position());
    menu->SetActive(active);
  }
  menu->SetSiblingIndex(index);
  return menu;
}

engine::SpritePtr EventManager::GetSprite(const std::string& name) const {
  if (auto sprite = engine::Sprites::TryLoad("GameData/" + nameEvent + "/" + name)) return sprite;
  return engine::Sprites::Load("GameData/Sprite/Default");
}

void EventManager::OpenThongBaoChon(const std::string& tb, std::function<void()> action,
                                    const std::string& strbtn, std::function<void()> btnhuy,
                                    bool timetxt, const std::string& strbtnhuy) {
  shell::ConfirmOptions place = shell::BelowWaitOverlay(timetxt);
  place.cancel = std::move(btnhuy);
  place.okText = strbtn;
  place.cancelText = strbtnhuy;
  shell::Confirm("EventManager", tb, std::move(action), place);
}

void EventManager::DestroyMenu(const std::string& namemenu) {
  auto it = menuevent.find(namemenu);
  if (it == menuevent.end()) return;
  engine::Destroy(it->second);
  menuevent.erase(it);
  engine::Resources::UnloadUnused();
}

}  // namespace game
