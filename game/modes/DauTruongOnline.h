#pragma once
// The online arena: the mirror of a live fight between two phones.

#include "engine/core/Component.h"
#include "game/net/EventJson.h"

namespace game {

class DauTruongOnline : public engine::Component {
 public:
  // Sends json to the opponent ("UpdateDra") when this client updates the
  // room or set is true. The online arena comes with the battle modes; until
  // then nothing is sent.
  static void AddUpdateData(const EventJson& json, bool set);
};

}  // namespace game
