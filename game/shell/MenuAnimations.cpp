/*
 * Gives menu and icon objects their opening motion on activation. Each OnEnable puts the object
 * into its start pose directly and then starts tweens that run on without further code here.
 */
#include "game/shell/MenuAnimations.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/net/debug.h"

namespace game {

void AnimMenu::OnEnable() {
  engine::SceneObject* o = sceneObject();
  o->SetLocalScale({0.3f, 0.3f, 0});
  engine::Tween::Scale(o, {1, 1, 0}, 0.2f);
}

void AnimMenu1::OnEnable() {
  engine::SceneObject* o = sceneObject();
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) {
    debug::LogWarning("AnimMenu1: \"" + o->name() + "\" has no RectTransform; no drop-in");
    return;
  }
  // With an anchored position of (40, 10), the object jumps to (40, 590) and then tweens to local
  // (40, 0, 0); the old y is not restored.
  engine::Vec2 p = rect->anchoredPosition();
  const float x = p.x;
  p.y += kDrop;
  rect->SetAnchoredPosition(p);
  engine::Tween::MoveLocal(o, {x, 0, 0}, 0.6f);
}

void HieuUngItem::OnEnable() {
  engine::SceneObject* o = sceneObject();
  o->SetLocalScale({0.1f, 0.1f, 0});
  o->SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-180, 180))});
  engine::Tween::Scale(o, {1, 1, 0}, 0.3f);
  engine::Tween::Rotate(o, {0, 0, 0}, 0.3f);
  // An object without a parent still grows and turns, but stays in place.
  if (engine::SceneObject* parent = o->parent()) engine::Tween::Move(o, parent->position(), 0.3f);
}

}  // namespace game
