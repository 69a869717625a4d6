/*
 * Connects the engine's modules to one Runtime and to the process-wide services beside it.
 * Registration fills the runtime's type registry and points resources and graphics at the same
 * assets folder. Presentation then adds what needs a renderer: screen size, UI with world raycasts
 * through 2D physics, and the draw pass whose ranks decide which collider is picked.
 */
#include "app/Engine.h"

#include "app/EngineDemo.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/render/RenderResources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Register.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// The topmost world object under a pointer is the one drawn last.
void PickByDrawOrder() {
  // The pass is looked up at each comparison, so no pointer to it is kept. With ranks 7 and 3 the
  // 7 goes first. Equal ranks, or no pass at all (both -1), fall back to the smaller z.
  engine::Physics2D::SetPickOrder([](const engine::Collider2D& a, const engine::Collider2D& b) {
    engine::DrawPass* pass = engine::DrawPass::Find();
    int ra = pass ? pass->DrawRank(a.sceneObject()) : -1;
    int rb = pass ? pass->DrawRank(b.sceneObject()) : -1;
    if (ra != rb) return ra > rb;
    return a.sceneObject()->position().z < b.sceneObject()->position().z;
  });
}

}  // namespace

void RegisterEngine(engine::Runtime& runtime, const std::string& assets) {
  engine::RegisterRender(runtime.registry());
  engine::RegisterPhysics(runtime.registry());
  engine::RegisterUi(runtime.registry());
  RegisterEngineDemo(runtime.registry());
  engine::Resources::SetRoot(assets);
  engine::Graphics::SetAssetsRoot(assets);
  engine::InstallSceneFiles();
}

void StartPresentation(engine::Runtime& runtime, engine::IRenderer& renderer) {
  engine::Vec2 size = renderer.ScreenSize();
  engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  engine::Graphics::SetRenderer(&renderer);
  engine::InstallRenderResources();
  engine::UiSystem& ui = engine::UiSystem::Install(runtime);
  ui.SetWorldRaycaster(
      [](engine::Vec2 screen) { return engine::Physics2D::RaycastScreenPoint(screen); });
  runtime.Emplace<engine::DrawPass>(renderer);
  PickByDrawOrder();
}

void StopPresentation() {
  // The renderer belongs to the caller, so the pointer set in StartPresentation is cleared here.
  engine::Graphics::SetRenderer(nullptr);
}

}  // namespace app
