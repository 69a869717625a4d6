// velmora: command line, configuration, backends and the run loop.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args, app::MachineDefaults(argc > 0 ? argv[0] : nullptr));
  if (!parsed.options) {
    std::fprintf(stderr, "velmora: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  engine::log::SetLevel(options.logLevel);

  std::error_code ec;
  if (!std::filesystem::is_directory(options.assets, ec)) {
    std::fprintf(stderr, "velmora: assets folder '%s' not found\n", options.assets.c_str());
    return 2;
  }
  app::ConfigResult config = app::LoadClientConfig(options.config);
  if (!config.config) {
    std::fprintf(stderr, "velmora: %s\n", config.error.c_str());
    return 2;
  }
  return app::Run(options, *config.config);
}
