/*
 * Fits a world sprite to a canvas without keeping its aspect ratio; the checks all precede the two
 * writes, so a false result means the object was left untouched.
 */
#include "game/shell/ScaleSpriteToScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool ScaleSpriteToScreen::ScaleSprite(engine::SpriteRenderer* spriteRenderer, engine::Canvas* canvas) {
  if (spriteRenderer == nullptr || canvas == nullptr || !spriteRenderer->sprite) return false;
  auto* rect = canvas->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  const engine::Vec3 sprite = spriteRenderer->sprite->bounds().size();
  if (sprite.x <= 0 || sprite.y <= 0) return false;
  const engine::Vec2 size = rect->size();
  engine::SceneObject* o = spriteRenderer->sceneObject();
  // Each axis is scaled on its own: a 4 by 2 sprite on a 16 by 9 canvas gets (4, 4.5, 1).
  o->SetLocalScale({size.x / sprite.x, size.y / sprite.y, 1});
  const engine::Vec3 at = canvas->sceneObject()->position();
  o->SetPosition({at.x, at.y, o->position().z});
  return true;
}

}  // namespace game
