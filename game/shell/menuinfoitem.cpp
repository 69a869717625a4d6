/*
 * Animates a notice in when it is enabled and out after a delay, both by scale tweens on its
 * object.
 */
#include "game/shell/menuinfoitem.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

void menuinfoitem::OnEnable() {
  engine::SceneObject* o = sceneObject();
  // A shrink still running from an earlier pop-out would otherwise compete with the new growth.
  engine::Tween::Kill(o);
  o->SetLocalScale({0.3f, 0.3f, 0});
  engine::Tween::Scale(o, {1.2f, 1.2f, 0}, kTweenSeconds);
  o->SetAsLastSibling();
}

void menuinfoitem::Disnable(float time) {
  StopAllRoutines();
  StartRoutine(PopOut(time));
}

engine::Routine menuinfoitem::PopOut(float time) {
  co_await engine::Wait(time);
  engine::Tween::Scale(sceneObject(), {0.3f, 0.3f, 0}, kTweenSeconds);
  // Waits out the shrink before hiding: Disnable(2) hides the item after about 2.15 s.
  co_await engine::Wait(kTweenSeconds);
  sceneObject()->SetActive(false);
}

}  // namespace game
