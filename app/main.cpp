// velmora: command line, configuration, backends and the run loop.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/Options.h"
#include "app/Run.h"
#include "app/Startup.h"
#include "engine/core/Log.h"

// Each refusal prints one line to stderr and exits with 2; otherwise the exit code is the one Run
// returns.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args, app::MachineDefaults(argc > 0 ? argv[0] : nullptr));
  auto refuse = [](const std::string& line) {
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
    return 2;
  };
  if (!parsed.options) return refuse(parsed.error);
  const app::Options& options = *parsed.options;
  // Answered before the checks, so help works without assets or a configuration file.
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  engine::log::SetLevel(options.logLevel);

  if (std::string fault = app::CheckAssets(options.assets); !fault.empty()) return refuse(fault);
  app::ConfigResult config = app::LoadClientConfig(options.config);
  if (!config.config) return refuse(config.error);
  // Comes last because it can create folders: a start refused for its assets or configuration
  // leaves none behind.
  if (std::string fault = app::PrepareDataDir(options.dataDir); !fault.empty()) return refuse(fault);
  return app::Run(options, *config.config);
}
