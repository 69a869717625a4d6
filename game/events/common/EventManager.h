#pragma once
// The base of the event screens. This holds the server class, the sub-menu
// cache with its clean-up, the static host pointer and the two operations
// every screen supplies. Creating sub-menus and the shared pop-ups
// (GetCreateMenu, GetSprite, OpenThongBaoChon, the reward pop-up) come with
// the menus and the user-interface controls.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class EventManager : public engine::Component {
 public:
  static void Reflect(engine::Reflector<EventManager>& r);

  // The event screen created last; not cleared when it is destroyed (its
  // Ref then reads null).
  static inline engine::Ref<EventManager> ins;

  // The server class of the screen's requests and its resource folder
  // "GameData/" + nameEvent + "/"; set on the screen's template.
  std::string nameEvent;
  // Sub-menus of this screen by name.
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> menuevent;
  // The gift-box button borrowed from the main screen while the screen is open.
  engine::Ref<engine::SceneObject> btnHopQua;
  // Key of the shard chosen in the exchange.
  std::string namemanhchon;

  // Destroys the cached sub-menu of that name, forgets it and frees the
  // resources nothing uses any more; nothing when it is not cached.
  void DestroyMenu(const std::string& namemenu);

  // Once, at creation, right after ins is set: the screen's own set-up.
  virtual void ABSAwake() = 0;
  // After a check-in reward was claimed, with the answer's "dataupdate".
  virtual void DiemDanhOk(const RequestJson& dataupdate) = 0;

 protected:
  void Awake() override;
};

}  // namespace game
