#pragma once
// The base of the event screens: the server class, the sub-menu cache, the
// pictures of the event's folder, the confirm dialog, the static host
// pointer and the two operations every screen supplies. The reward pop-up
// comes with the event framework.
//
// The event's folder is "GameData/" + nameEvent + "/".

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"
#include "game/shell/CrGame.h"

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

  // The cached sub-menu namemenu, set active as `active` says (its parent is
  // kept); or, when not cached, a new copy of the folder's template namemenu
  // made at this screen's position, cached, placed under parnet (this
  // screen's object when null) at the parent's position and set active as
  // `active` says. Either way it takes sibling index `index`. Null, with a
  // warning, when the template is missing.
  engine::SceneObject* GetCreateMenu(const std::string& namemenu, engine::SceneObject* parnet,
                                     bool active, int index);
  // The folder's picture name, or the default picture "GameData/Sprite/Default".
  engine::SpritePtr GetSprite(const std::string& name) const;

  // The confirm dialog "MenuXacNhan" on the top layer (CrGame::trencung), at
  // the sibling index of the wait overlay, with the question tb. OK runs
  // action and the cancel button runs btnhuy (when given); actions attached
  // by earlier openings are removed first, the template's own closing stays.
  // Non-empty strbtn / strbtnhuy rename the buttons; timetxt pulses the
  // question (scale 0.7 tweened to 0.5 in 0.2 s).
  static void OpenThongBaoChon(const std::string& tb, std::function<void()> action,
                               const std::string& strbtn = "", std::function<void()> btnhuy = {},
                               bool timetxt = false, const std::string& strbtnhuy = "");

  // Runs action after sec seconds of game time on the game shell's object
  // (CrGame::StartDelay2): the wait outlives the caller's object.
  static void StartDelay2(std::function<void()> action, float sec) {
    CrGame::StartDelay2(std::move(action), sec);
  }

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
