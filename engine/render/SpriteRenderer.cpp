/*
 * Places a sprite in the world: Corners turns its local box into four world points, from which
 * bounds() builds a box and DrawWorld a tinted quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
  r.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

// Needs both a sprite and a scene object, as it dereferences them.
void SpriteRenderer::Corners(Vec3 out[4]) const {
  Bounds b = sprite->bounds();
  Vec3 lo = b.min(), hi = b.max();
  // Flipping mirrors the picture about the pivot (the object's origin).
  if (flipX) std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
  if (flipY) std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
  WorldFrame f(*sceneObject());
  out[0] = f.At(lo.x, hi.y);
  out[1] = f.At(hi.x, hi.y);
  out[2] = f.At(hi.x, lo.y);
  out[3] = f.At(lo.x, lo.y);
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite || !sceneObject()) return Renderer::bounds();
  Vec3 c[4];
  Corners(c);
  // Starts as a point on the first corner and grows to hold the other three.
  Bounds b(c[0], Vec3{});
  for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
  return b;
}

void SpriteRenderer::DrawWorld(DrawContext& ctx) {
  if (!sprite) return;
  Vec3 c[4];
  Corners(c);
  Vec2 d[4];
  for (int i = 0; i < 4; ++i) d[i] = ctx.ToDraw(c[i]);
  Look look = MaterialLook();
  Color k{color.r * look.tint.r, color.g * look.tint.g, color.b * look.tint.b,
          color.a * look.tint.a};
  DrawSpriteQuad(ctx.list, sprite.get(), d, k, look.hue, flipX, flipY);
}

}  // namespace engine
