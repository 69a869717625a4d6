/*
 * Registers sprites, materials and animator controllers with the resource store, passing each
 * one's loading info; animator controllers are registered under their const type.
 */
#include "engine/data/render/RenderResources.h"

#include "engine/data/Resources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

void InstallRenderResources() {
  Resources::RegisterType<Sprite>(Sprites::ResourceTypeInfo());
  Resources::RegisterType<Material>(Material::ResourceTypeInfo());
  Resources::RegisterType<const AnimatorController>(AnimatorController::ResourceTypeInfo());
}

}  // namespace engine
