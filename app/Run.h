#pragma once

#include "app/ClientConfig.h"
#include "app/Options.h"

namespace app {

// Builds the engine with the chosen backends and runs frames until the game
// quits or the frame limit is reached; then writes the screenshot and the
// scene dump asked for. The data folder must exist (PrepareDataDir).
// Returns the process exit code.
int Run(const Options& options, const ClientConfig& config);

}  // namespace app
