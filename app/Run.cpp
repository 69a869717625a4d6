#include "app/Run.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/AutoPress.h"
#include "app/Engine.h"
#include "app/Game.h"
#include "app/PlatformInput.h"
#include "app/SceneDump.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_quit = 0;
volatile std::sig_atomic_t g_snapshot = 0;
void OnSignal(int) {
  g_quit = 1;
}
// SIGUSR1: write the scene dump and the screenshot asked for now, and go on
// (checks from outside read where things are in the running game).
void OnSnapshot(int) {
  g_snapshot = 1;
}

bool SceneExists(const std::string& name) {
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
    if (engine::SceneManager::SceneNameAt(i) == name) return true;
  }
  return false;
}

// The windowed backend, or the headless one when asked for or when no
// window can be opened; headless with a screenshot asked for, the same
// drawing in software off screen.
std::unique_ptr<engine::IRenderer> MakeRenderer(const Options& options, engine::SdlRenderer** sdl) {
  *sdl = nullptr;
  if (!options.headless) {
    std::string why;
    if (auto r = engine::SdlRenderer::Create({}, &why)) {
      engine::log::Info("window opened (renderer " + r->driverName() + ")");
      *sdl = r.get();
      return r;
    }
    engine::log::Warning(why + "; running headless");
  }
  if (!options.screenshot.empty()) {
    std::string why;
    if (auto r = engine::SdlRenderer::CreateOffscreen({}, &why)) {
      engine::log::Info("drawing off screen for the screenshot");
      return r;
    }
    engine::log::Warning(why + "; no screenshot can be written");
  }
  return std::make_unique<engine::NullRenderer>();
}

// One frame of the loop: when it began (wall clock) and how long its work
// took (steady clock), without the wait for the next frame.
struct FrameTime {
  long long startedUnixMs;
  double workMs;
};

bool WriteFrameTimes(const std::string& path, const std::vector<FrameTime>& frames) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const FrameTime& f : frames) out << f.startedUnixMs << ' ' << f.workMs << '\n';
  out.flush();
  if (!out) {
    engine::log::Error("frame times " + path + ": cannot be written: " + std::strerror(errno));
    return false;
  }
  return true;
}

// The scene dump and the screenshot of the frame just drawn, when asked for.
bool WriteSnapshot(const Options& options, engine::IRenderer& renderer) {
  bool ok = true;
  if (!options.screenshot.empty()) {
    if (renderer.SaveScreenshot(options.screenshot)) {
      engine::log::Info("screenshot written to " + options.screenshot);
    } else {
      ok = false;  // said already: by the renderer, or at start when none could draw
    }
  }
  if (!options.dumpScene.empty()) {
    std::string why;
    if (WriteSceneDump(options.dumpScene, &why)) {
      engine::log::Info("scene dump written to " + options.dumpScene);
    } else {
      engine::log::Error("scene dump " + why);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int Run(const Options& options, const ClientConfig& config) {
  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock = std::make_unique<engine::SystemClock>();
  // The renderer outlives the runtime: objects free their textures first.
  std::unique_ptr<engine::IRenderer> renderer;
  int code = 0;
  {
    engine::Runtime runtime(std::move(runtimeOptions));
    RegisterEngine(runtime, options.assets);
    StartGame(runtime, options, config);
    if (!options.scene.empty() && !SceneExists(options.scene)) {
      std::fprintf(stderr, "velmora: unknown scene '%s'\n", options.scene.c_str());
      return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnSnapshot);
    engine::log::Info("velmora starting (sign-in server " + config.scheme + "://" +
                      config.signInHost + (options.headless ? ", headless)" : ")"));

    engine::SdlRenderer* sdl = nullptr;
    renderer = MakeRenderer(options, &sdl);
    StartPresentation(runtime, *renderer);
    PlatformInput events(runtime, engine::InputSystem::Install(runtime));
    if (sdl) sdl->SetEventSink(&events);
    // The first scene of the build list (the sign-in scene) unless one is named.
    if (!options.scene.empty()) {
      engine::SceneManager::LoadScene(options.scene);
    } else if (engine::SceneManager::sceneCountInBuildSettings() > 0) {
      engine::SceneManager::LoadScene(0);
    }

    // Frames at the target frame rate on real time; a frame that overruns is
    // not made up by running the next ones early.
    AutoPress presses(options.press, options.steps, options.until);
    std::vector<FrameTime> frameTimes;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    for (long frame = 0; !g_quit && !engine::Application::isQuitting() &&
                         (options.frames < 0 || frame < options.frames);
         ++frame) {
      auto now = clock::now();
      const auto wall = std::chrono::system_clock::now();
      if (!renderer->PumpEvents()) engine::Application::Quit();
      runtime.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
      presses.Frame();
      if (presses.Finished()) engine::Application::Quit();
      if (g_snapshot) {
        g_snapshot = 0;
        WriteSnapshot(options, *renderer);
      }
      if (!options.frameTimes.empty()) {
        frameTimes.push_back(
            {std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count(),
             std::chrono::duration<double, std::milli>(clock::now() - now).count()});
      }
      const auto frameTime =
          std::chrono::nanoseconds(1'000'000'000LL / engine::Application::targetFrameRate());
      next += frameTime;
      now = clock::now();
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
    }

    if (!WriteSnapshot(options, *renderer)) code = 1;
    if (!options.frameTimes.empty() && !WriteFrameTimes(options.frameTimes, frameTimes)) code = 1;
    runtime.Shutdown();
    if (sdl) sdl->SetEventSink(nullptr);
  }
  StopPresentation();
  engine::log::Info("velmora stopped");
  return code;
}

}  // namespace app
