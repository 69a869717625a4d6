/*
 * Swaps shaders or materials by name on the component's own object, once per component. The shader
 * variants run in Awake and change the material the renderer already has; the material variants
 * run in Start and load a whole material to put in its place. A name that resolves to nothing
 * leaves the current look, and only the material variants log it.
 */
#include "game/shell/SetMaterial.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/net/debug.h"

namespace game {

namespace {

// The shader of the renderer's own material becomes `shaderName`, when both exist.
void UseShader(engine::Component& self, std::string_view shaderName) {
  // Both lookups are tested before material() is called, so a missing renderer or shader leaves
  // the renderer untouched.
  auto* renderer = self.GetComponent<engine::Renderer>();
  auto shader = engine::Shader::Find(shaderName);
  if (renderer == nullptr || shader == nullptr) return;
  renderer->material()->SetShader(std::move(shader));
}

}  // namespace

void SetMaterial::Reflect(engine::Reflector<SetMaterial>& r) {
  r.Field("materialName", &SetMaterial::materialName);
}

void SetMaterial::Awake() {
  UseShader(*this, "Shader Graphs/" + materialName);
  // Removal comes last because the component must not be used once it has been taken off its
  // object.
  sceneObject()->RemoveComponent(this);
}

void SetMaterial2::Reflect(engine::Reflector<SetMaterial2>& r) {
  r.Field("allShader", &SetMaterial2::allShader);
}

void SetMaterial2::Awake() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  std::vector<engine::MaterialPtr> own = renderer->materials();
  if (allShader.size() < own.size()) {
    debug::LogWarning("SetMaterial2: \"" + name() + "\" names " + std::to_string(allShader.size()) +
                      " shaders for " + std::to_string(own.size()) + " materials; the rest keep theirs");
  }
  // Stops at the shorter list: with 3 materials and 2 names, materials 0 and 1 are switched and 2
  // keeps its shader, while surplus names are ignored. The shader is set through the pointers, so
  // the list is not handed back to the renderer.
  for (std::size_t i = 0; i < own.size() && i < allShader.size(); ++i) {
    if (auto shader = engine::Shader::Find(allShader[i]); shader && own[i]) {
      own[i]->SetShader(std::move(shader));
    }
  }
}

void SetMaterial3::Reflect(engine::Reflector<SetMaterial3>& r) {
  r.Field("path", &SetMaterial3::path).Field("materialName", &SetMaterial3::materialName);
}

void SetMaterial3::Awake() {
  // The two parts are joined without a separator, so path has to bring its own closing slash.
  UseShader(*this, path + materialName);
  sceneObject()->RemoveComponent(this);
}

void SetMaterial4::Reflect(engine::Reflector<SetMaterial4>& r) {
  r.Field("paThparticleMaterial", &SetMaterial4::paThparticleMaterial)
      .Field("namEspriteMaterial", &SetMaterial4::namEspriteMaterial);
}

void SetMaterial4::Start() {
  // An object without a particle system ends here silently, and its sprite renderer is not touched
  // either.
  if (GetComponent<engine::ParticleSystem>() == nullptr) return;
  auto* particles = GetComponent<engine::ParticleSystemRenderer>();
  if (particles == nullptr) {
    debug::LogWarning("SetMaterial4: \"" + name() + "\" không có Renderer của hệ hạt");
    return;
  }
  auto particleMaterial = engine::Material::Load("Materials/" + paThparticleMaterial);
  if (particleMaterial == nullptr) {
    debug::LogWarning("SetMaterial4: không tìm thấy vật liệu Materials/" + paThparticleMaterial);
    return;
  }
  particles->SetSharedMaterial(std::move(particleMaterial));
  debug::Log("SetMaterial4: đã gán vật liệu Materials/" + paThparticleMaterial + " cho hệ hạt");

  // A failure from here on leaves the particle material assigned; the first half is not undone.
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) {
    debug::LogWarning("SetMaterial4: \"" + name() + "\" không có SpriteRenderer");
    return;
  }
  auto spriteMaterial = engine::Material::Load("Materials/" + namEspriteMaterial);
  if (spriteMaterial == nullptr) {
    debug::LogWarning("SetMaterial4: không tìm thấy vật liệu Materials/" + namEspriteMaterial);
    return;
  }
  sprite->SetSharedMaterial(std::move(spriteMaterial));
  debug::Log("SetMaterial4: đã gán vật liệu Materials/" + namEspriteMaterial + " cho SpriteRenderer");
}

void SetMaterialImage::Reflect(engine::Reflector<SetMaterialImage>& r) {
  r.Field("pathmateral", &SetMaterialImage::pathmateral).Field("img", &SetMaterialImage::img);
}

void SetMaterialImage::Start() {
  // Replaces whatever the reflected field held, so the image is the one on this object.
  img = GetComponent<engine::Image>();
  if (!img) {
    debug::LogWarning("SetMaterialImage: \"" + name() + "\" không có Image");
    return;
  }
  auto material = engine::Material::Load("GameData/" + pathmateral);
  if (material == nullptr) {
    debug::LogWarning("SetMaterialImage: không tìm thấy vật liệu GameData/" + pathmateral);
    return;
  }
  img->material = std::move(material);
  debug::Log("SetMaterialImage: đã gán vật liệu GameData/" + pathmateral + " cho ảnh");
}

}  // namespace game
