/*
 * Registers each render component under the string key that data uses to name it, leaving the
 * camera to its own function. Renaming a key would break templates and scene files that use it.
 */
#include "engine/render/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSkin.h"

namespace engine {

void RegisterRender(Registry& registry) {
  RegisterCamera(registry);
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<SortingGroup>("SortingGroup");
  registry.Add<SpriteSkin>("SpriteSkin");
  registry.Add<Animator>("Animator");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace engine
