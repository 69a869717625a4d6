#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

}  // namespace

int Run(const Options& options, const ClientConfig& config) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    engine::log::Error("cannot create the data folder " + options.dataDir + ": " + ec.message());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::log::Info("velmora starting (sign-in server " + config.scheme + "://" +
                    config.signInHost + (options.headless ? ", headless)" : ")"));
  if (!options.screenshot.empty()) {
    engine::log::Warning("no renderer in this build: --screenshot is ignored");
  }

  using clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(1'000'000 / 90);
  auto next = clock::now();
  for (long frame = 0; !g_quit && (options.frames < 0 || frame < options.frames); ++frame) {
    next += frameTime;
    std::this_thread::sleep_until(next);
  }
  engine::log::Info("velmora stopped");
  return 0;
}

}  // namespace app
