#pragma once
// The game's side of start-up: component types, configuration values,
// network services, the settings store and the sound backend.

#include "app/ClientConfig.h"
#include "app/Options.h"

namespace engine {
class Registry;
class Runtime;
}  // namespace engine

namespace app {

// The component types of every game library (and the sound types they use).
void RegisterGame(engine::Registry& registry);
// Types, configuration values, network services, settings store, sound.
void StartGame(engine::Runtime& runtime, const Options& options, const ClientConfig& config);

}  // namespace app
