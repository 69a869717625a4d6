#pragma once
// Renderer: the base of components drawn in the world (SpriteRenderer,
// ParticleSystemRenderer). It carries the sorting layer and order in layer,
// the materials and the world bounds.
//
//   r->sortingLayerName = "Rong";  r->sortingOrder = 3;
//   r->sharedMaterial();           // shared with every renderer using it
//   r->material();                 // this renderer's own copy (made on first use)
//   r->bounds();                   // world box of what it draws
//
// DrawContext maps world points to draw pixels through the main camera.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Draw.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class SceneObject;
namespace detail {
template <class T>
class LiveList;
}

struct DrawContext {
  DrawList& list;
  const Camera& camera;
  Vec2 scale;   // draw pixels per world unit (x right, y down: negative)
  Vec2 offset;  // draw position of the world origin

  DrawContext(DrawList& l, const Camera& cam);
  Vec2 ToDraw(Vec3 world) const {
    return {offset.x + world.x * scale.x, offset.y + world.y * scale.y};
  }
};

// World position of an object's origin and the world images of its local x
// and y unit vectors, in one walk up the hierarchy (what TransformPoint gives
// for (0,0,0), (1,0,0) and (0,1,0), minus the origin for the axes).
struct WorldFrame {
  Vec3 origin, ex, ey;
  explicit WorldFrame(const SceneObject& o);
  Vec3 At(float x, float y) const { return origin + ex * x + ey * y; }
};

class Renderer : public Component {
 public:
  static void Reflect(Reflector<Renderer>& r);

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // ---- materials
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  MaterialPtr sharedMaterial() const;  // the first, or the default material
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own copy of the first material, made on first use.
  MaterialPtr material();
  void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
  // Own copies of every material.
  std::vector<MaterialPtr> materials();

  // World box of what the renderer draws (zero size at its position when empty).
  virtual Bounds bounds() const;
  // Whether it draws anything this frame (enabled, on an active object, has content).
  bool isVisible() const { return isActiveAndEnabled() && HasContent(); }

  // Adds its drawing to the frame (called by the draw pass in sort order).
  virtual void DrawWorld(DrawContext& ctx) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual bool HasContent() const { return true; }

  // Tint, hue and flash of the first material, for drawing.
  struct Look {
    Color tint = Color::white();
    float hue = 0;
    float flash = 0;
  };
  Look MaterialLook() const;

 private:
  friend class detail::LiveList<Renderer>;
  std::vector<MaterialPtr> materials_;
  std::vector<MaterialPtr> own_;  // the copies this renderer made
  int32_t liveSlot_ = -1;
};

}  // namespace engine
