#pragma once
// MenuDatTen: the name entry shown to a new player without a display name
// (the menu "MenuDatTen"). Its button sends the typed name over the push
// channel as "SetName"; the server's pushed confirmation closes the menu.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class InputField;
}

namespace game {

class NetworkManager;

class MenuDatTen : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuDatTen>& r);

  // The channel manager on the object tagged "MainCamera", taken when first run.
  engine::Ref<NetworkManager> net;

  // Emits "SetName" with the field's text as a JSON string; an empty text
  // sends nothing (spaces are sent as typed).
  void DatTen(engine::InputField* input);

 protected:
  void Start() override;
};

}  // namespace game
