#pragma once
// The engine's visual check is the scene "EngineDemo" (assets/Scenes/
// EngineDemo.json with its templates under GameData/EngineDemo): sprites,
// sorting groups, an animator with events, particle effects, a hue-shifted
// material and a placeholder for missing art. This registers the small
// component that drives it.

namespace engine {
class Registry;
}

namespace app {

void RegisterEngineDemo(engine::Registry& registry);

}  // namespace app
