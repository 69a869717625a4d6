#pragma once
// SpriteRenderer: draws one sprite in the world at its object's transform.
//
//   auto* sr = obj->AddComponent<SpriteRenderer>();
//   sr->sprite = Sprites::Load("GameData/Sprite/Rong");
//   sr->color = {1, 1, 1, 0.5f};  sr->flipX = true;
//   sr->sortingLayerName = "Rong";  sr->sortingOrder = 2;
//   sr->bounds();                    // world box
//
// SpriteTarget is what an Animator drives: a component showing one sprite
// implements it (an Animator falls back to a reflected Sprite field named
// "sprite" on a component that does not, e.g. a UI image).

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual SpritePtr animatedSprite() const = 0;
  virtual void SetAnimatedSprite(SpritePtr sprite) = 0;
};

class SpriteRenderer : public Renderer, public SpriteTarget {
 public:
  static void Reflect(Reflector<SpriteRenderer>& r);

  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void DrawWorld(DrawContext& ctx) override;

  SpritePtr animatedSprite() const override { return sprite; }
  void SetAnimatedSprite(SpritePtr s) override { sprite = std::move(s); }

 protected:
  bool HasContent() const override { return sprite != nullptr && color.a > 0; }

 private:
  // World positions of the corners, clockwise from the top-left.
  void Corners(Vec3 out[4]) const;
};

}  // namespace engine
