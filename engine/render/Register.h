#pragma once
// The render module's component types for templates and scene files:
// Camera, SpriteRenderer, SortingGroup, SpriteSkin, Animator, ParticleSystem,
// ParticleSystemRenderer.

namespace engine {
class Registry;
void RegisterRender(Registry& registry);
}  // namespace engine
