#pragma once
// ScaleSpriteToScreen::ScaleSprite stretches a world sprite over a canvas:
// its local scale becomes (canvas width / sprite width, canvas height /
// sprite height, 1), the canvas size from its rectangle and the sprite size
// from the sprite's own bounds, and its x and y become the canvas's (z
// kept). Nothing changes without a renderer, a sprite of some size, a
// canvas or the canvas's RectTransform.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Canvas;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ScaleSpriteToScreen : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ScaleSpriteToScreen>& r) {}

  // True when the sprite was stretched.
  static bool ScaleSprite(engine::SpriteRenderer* spriteRenderer, engine::Canvas* canvas);
};

}  // namespace game
