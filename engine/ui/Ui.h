#pragma once
// The UI module's component types for templates and scene files.
//
//   engine::RegisterUi(runtime.registry());
//   engine::UiSystem::Install(runtime);        // frame-loop part (UiSystem.h)

namespace engine {
class Registry;
void RegisterUi(Registry& registry);
}  // namespace engine
