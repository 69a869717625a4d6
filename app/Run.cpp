#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/EngineDemo.h"
#include "app/PlatformInput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/render/RenderResources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Register.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

bool SceneExists(const std::string& name) {
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
    if (engine::SceneManager::SceneNameAt(i) == name) return true;
  }
  return false;
}

// The windowed backend, or the headless one when asked for or when no
// window can be opened.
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
  return std::make_unique<engine::NullRenderer>();
}

// Materials and animator data named by path come from the resource store
// (the assets folder and added packages), like sprites.
void UseResourcesForRenderData() {
  engine::InstallRenderResources();
  engine::ResourceType<engine::Material> material;
  material.name = "Material";
  material.extensions = {".json"};
  material.load = [](const engine::ResourceLoadContext& c) -> engine::Result<engine::MaterialPtr> {
    if (auto m = engine::Material::Parse(c.text(), c.path)) return engine::Result<engine::MaterialPtr>::Ok(m);
    return engine::Result<engine::MaterialPtr>::Fail(c.file + ": not material data");
  };
  engine::Resources::RegisterType<engine::Material>(std::move(material));
  engine::Material::SetLoader([](std::string_view path) -> engine::MaterialPtr {
    return engine::Runtime::Current() ? engine::Resources::TryLoad<engine::Material>(path) : nullptr;
  });
  engine::AnimatorController::SetLoader([](std::string_view path) -> engine::AnimatorControllerPtr {
    if (!engine::Runtime::Current()) return nullptr;
    return engine::Resources::TryLoad<const engine::AnimatorController>(path);
  });
}

// The topmost world object under a pointer is the one drawn last.
void PickByDrawOrder() {
  engine::Physics2D::SetPickOrder([](const engine::Collider2D& a, const engine::Collider2D& b) {
    engine::DrawPass* pass = engine::DrawPass::Find();
    int ra = pass ? pass->DrawRank(a.sceneObject()) : -1;
    int rb = pass ? pass->DrawRank(b.sceneObject()) : -1;
    if (ra != rb) return ra > rb;
    return a.sceneObject()->position().z < b.sceneObject()->position().z;
  });
}

void StopUsingResources() {
  engine::Sprites::SetLoader(nullptr);
  engine::Material::SetLoader(nullptr);
  engine::AnimatorController::SetLoader(nullptr);
}

}  // namespace

int Run(const Options& options, const ClientConfig& config) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    engine::log::Error("cannot create the data folder " + options.dataDir + ": " + ec.message());
    return 1;
  }

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.clock = std::make_unique<engine::SystemClock>();
  // The renderer outlives the runtime: objects free their textures first.
  std::unique_ptr<engine::IRenderer> renderer;
  int code = 0;
  {
    engine::Runtime runtime(std::move(runtimeOptions));
    engine::RegisterRender(runtime.registry());
    engine::RegisterPhysics(runtime.registry());
    engine::RegisterUi(runtime.registry());
    RegisterEngineDemo(runtime.registry());
    engine::Resources::SetRoot(options.assets);
    engine::Graphics::SetAssetsRoot(options.assets);
    engine::InstallSceneFiles();
    if (!options.scene.empty() && !SceneExists(options.scene)) {
      std::fprintf(stderr, "velmora: unknown scene '%s'\n", options.scene.c_str());
      return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::log::Info("velmora starting (sign-in server " + config.scheme + "://" + config.signInHost +
                      (options.headless ? ", headless)" : ")"));

    engine::SdlRenderer* sdl = nullptr;
    renderer = MakeRenderer(options, &sdl);
    engine::UiSystem& ui = engine::UiSystem::Install(runtime);
    ui.SetWorldRaycaster([](engine::Vec2 screen) { return engine::Physics2D::RaycastScreenPoint(screen); });
    PlatformInput events(runtime, engine::InputSystem::Install(runtime));
    if (sdl) sdl->SetEventSink(&events);
    engine::Graphics::SetRenderer(renderer.get());
    UseResourcesForRenderData();
    engine::Vec2 size = renderer->ScreenSize();
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    runtime.Emplace<engine::DrawPass>(*renderer);
    PickByDrawOrder();
    if (!options.scene.empty()) engine::SceneManager::LoadScene(options.scene);

    // Frames at the target frame rate on real time; a frame that overruns is
    // not made up by running the next ones early.
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    for (long frame = 0; !g_quit && !engine::Application::isQuitting() &&
                         (options.frames < 0 || frame < options.frames);
         ++frame) {
      if (!renderer->PumpEvents()) engine::Application::Quit();
      auto now = clock::now();
      runtime.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
      const auto frameTime = std::chrono::nanoseconds(1'000'000'000LL / engine::Application::targetFrameRate());
      next += frameTime;
      now = clock::now();
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
    }

    if (!options.screenshot.empty()) {
      if (renderer->headless()) {
        engine::log::Warning("headless: no screenshot is written");
      } else if (renderer->SaveScreenshot(options.screenshot)) {
        engine::log::Info("screenshot written to " + options.screenshot);
      } else {
        code = 1;
      }
    }
    runtime.Shutdown();
    if (sdl) sdl->SetEventSink(nullptr);
    StopUsingResources();
  }
  engine::Graphics::SetRenderer(nullptr);
  engine::log::Info("velmora stopped");
  return code;
}

}  // namespace app
