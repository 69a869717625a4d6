#pragma once
// The game's side of start-up: component types, configuration values,
// network services, the settings store and the sound backend.

#include "app/ClientConfig.h"
#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

void StartGame(engine::Runtime& runtime, const Options& options, const ClientConfig& config);

}  // namespace app
