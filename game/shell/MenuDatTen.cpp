/*
 * Sends the name typed by a new player to the server, doing nothing for a missing field or an
 * empty text.
 */
#include "game/shell/MenuDatTen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"

namespace game {

void MenuDatTen::Reflect(engine::Reflector<MenuDatTen>& r) {
  r.Field("net", &MenuDatTen::net).Method("DatTen", &MenuDatTen::DatTen);
}

void MenuDatTen::Start() {
  if (engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera")) {
    net = camera->GetComponent<NetworkManager>();
  }
}

void MenuDatTen::DatTen(engine::InputField* input) {
  if (input == nullptr || input->text().empty()) return;
  // Before "::" C++ looks up only namespaces and types, so this is the namespace net, not the
  // field of that name.
  net::Emit("MenuDatTen", "SetName", input->text());
}

}  // namespace game
