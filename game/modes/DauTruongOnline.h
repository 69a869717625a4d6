#pragma once
// The online arena: the mirror of a live fight between two phones.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class DragonPVEController;

class DauTruongOnline : public engine::Component {
 public:
  // The room screen alive (menu "MenuDauTruongOnIine"); null without one.
  static inline engine::Ref<DauTruongOnline> ins;

  // The two places of the room: the invite button and the avatar image
  // (child 0 its frame, child 1 the display name) of place 0 and place 1.
  std::vector<engine::Ref<engine::SceneObject>> btnMoi;
  std::vector<engine::Ref<engine::SceneObject>> imgAvatar;

  // The fighters of the running online fight by fighter id; the mirror
  // applies the echoes to them.
  static inline std::map<std::string, engine::Ref<DragonPVEController>, std::less<>> dicdra;

  // Sends json to the opponent ("UpdateDra") when this client updates the
  // room or set is true. The online arena comes with the battle modes; until
  // then nothing is sent.
  static void AddUpdateData(const EventJson& json, bool set);
  // The opponent's name in the running online fight.
  static inline std::string namedoithu;
};

}  // namespace game
