#pragma once
// The engine modules the client runs with, set up on one Runtime: component
// types (render, physics, UI, the engine demo), the resource store and scene
// files under the assets folder, render data through the store, input and UI
// in the frame loop, the draw pass on a backend, and world picking that
// follows the draw order.
//
//   engine::Runtime rt(...);
//   app::RegisterEngine(rt, assets);           // before scenes are asked for
//   app::StartPresentation(rt, renderer);      // once the backend exists
//   ...frames...
//   rt.Shutdown(); app::StopPresentation();

#include <string>

namespace engine {
class IRenderer;
class Runtime;
}  // namespace engine

namespace app {

// Types, resources and scene files (logs when the scene index is missing).
void RegisterEngine(engine::Runtime& runtime, const std::string& assets);
// Input, UI, the draw pass on `renderer` (kept by the caller, outliving the
// runtime's objects) and render data through the resource store.
void StartPresentation(engine::Runtime& runtime, engine::IRenderer& renderer);
// Drops the process-wide hooks into the runtime (after its Shutdown).
void StopPresentation();

}  // namespace app
