#pragma once
// Registers every game library's component types (and the operations each
// offers the libraries below it), in dependency order. The one call the
// program makes; a new subsystem library adds its line here.

#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace game {

// In debug builds it ends by checking UnregisteredOperations(): each line is
// logged as an error and the program stops.
void Register(engine::Registry& registry);

// One line for each operation declared on CrGame::Ops(),
// NetworkManager::Ops() or VienChinh::Ops() that no library registered with
// its declared signature ("CrGame.AddThuyen: not registered").
std::vector<std::string> UnregisteredOperations();

}  // namespace game
