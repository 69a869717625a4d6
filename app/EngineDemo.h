#pragma once
// The engine's visual check: a scene "EngineDemo" with sprites, sorting
// groups, an animator with events, a particle effect, a hue-shifted
// material and a placeholder for missing art.

namespace engine {
class Registry;
}

namespace app {

// Registers the demo's component types and its scene builder.
void RegisterEngineDemo(engine::Registry& registry);

}  // namespace app
