/*
 * Supplies what concrete renderers share: membership of RenderWorld's list while enabled, the
 * mapping from world to pixels, and materials. Slots start out shared; material() and materials()
 * replace them with private copies remembered in own_, and MaterialLook condenses the first slot
 * into values for drawing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace engine {

DrawContext::DrawContext(DrawList& l, const Camera& cam) : list(l), camera(cam) {
  Vec2 half = cam.HalfExtents();
  Vec3 c = cam.sceneObject() ? cam.sceneObject()->position() : Vec3{};
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  scale = {w / (2 * half.x), -h / (2 * half.y)};
  // Puts the camera's position mid-screen. With a width of 1920 and a half extent of 9.6, scale.x
  // is 100; a camera at x = 2 gives offset 760, so world x = 2 lands on pixel 960.
  offset = {w * 0.5f - c.x * scale.x, h * 0.5f - c.y * scale.y};
}

WorldFrame::WorldFrame(const SceneObject& o) : origin{0, 0, 0}, ex{1, 0, 0}, ey{0, 1, 0} {
  for (const SceneObject* n = &o; n; n = n->parent()) {
    Quat r = n->localRotation();
    Vec3 s = n->localScale();
    // Each level applies scale, then rotation, then position. A child at x = 1 under a parent at 5
    // with scale 2 ends at 7. The axes are directions, so they skip the position.
    origin = n->localPosition() + r * Vec3::Scale(s, origin);
    ex = r * Vec3::Scale(s, ex);
    ey = r * Vec3::Scale(s, ey);
  }
}

void Renderer::Reflect(Reflector<Renderer>& r) {
  r.Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("materials", &Renderer::materials_);
}

void Renderer::OnEnable() {
  RenderWorld::Get().renderers().Add(this);
}

void Renderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->renderers().Remove(this);
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  // Forgets the earlier copies, so the next material() call makes a new one even if an old copy is
  // handed back in.
  own_.clear();
}

MaterialPtr Renderer::sharedMaterial() const {
  return !materials_.empty() && materials_[0] ? materials_[0] : Material::Default();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(material);
}

namespace {
MaterialPtr OwnCopy(MaterialPtr& slot, MaterialPtr& own) {
  // A slot equal to own is already private. A null slot, or a material assigned since, gets a new
  // copy, so edits don't reach other renderers.
  if (!slot || slot != own) {
    own = std::make_shared<Material>(slot ? *slot : *Material::Default());
    own->SetName(own->name() + " (Instance)");
    slot = own;
  }
  return slot;
}
}  // namespace

MaterialPtr Renderer::material() {
  if (materials_.empty()) materials_.resize(1);
  own_.resize(materials_.size(), nullptr);
  return OwnCopy(materials_[0], own_[0]);
}

std::vector<MaterialPtr> Renderer::materials() {
  if (materials_.empty()) materials_.resize(1);
  own_.resize(materials_.size(), nullptr);
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(materials_[i], own_[i]);
  return materials_;
}

Bounds Renderer::bounds() const {
  return Bounds(sceneObject() ? sceneObject()->position() : Vec3{}, Vec3{});
}

Renderer::Look Renderer::MaterialLook() const {
  Look k;
  if (materials_.empty() || !materials_[0]) return k;
  const Material& m = *materials_[0];
  k.tint = m.tint();
  k.hue = m.hue();
  k.flash = m.flash();
  if (k.flash > 0) {
    Color fc = m.shader()->effects().flashColor;
    float f = k.flash > 1 ? 1 : k.flash;
    // Moves each channel's factor from 1 towards the flash colour: a flash of 0.5 with a channel
    // of 0 halves that tint channel.
    k.tint = Color{k.tint.r * (1 + (fc.r - 1) * f), k.tint.g * (1 + (fc.g - 1) * f),
                   k.tint.b * (1 + (fc.b - 1) * f), k.tint.a * (1 + (fc.a - 1) * f)};
  }
  return k;
}

}  // namespace engine
