#pragma once
// Registers every game library's component types (and the operations each
// offers the libraries below it), in dependency order. The one call the
// program makes; a new subsystem library adds its line here.

namespace engine {
class Registry;
}

namespace game {

void Register(engine::Registry& registry);

}  // namespace game
