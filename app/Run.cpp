#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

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

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock = std::make_unique<engine::SystemClock>();
  engine::Runtime runtime(std::move(runtimeOptions));

  // Frames at the target frame rate on real time; a frame that overruns is
  // not made up by running the next ones early.
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next = last;
  for (long frame = 0; !g_quit && !engine::Application::isQuitting() &&
                       (options.frames < 0 || frame < options.frames);
       ++frame) {
    auto now = clock::now();
    runtime.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    const auto frameTime = std::chrono::nanoseconds(1'000'000'000LL / engine::Application::targetFrameRate());
    next += frameTime;
    now = clock::now();
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
  runtime.Shutdown();
  engine::log::Info("velmora stopped");
  return 0;
}

}  // namespace app
