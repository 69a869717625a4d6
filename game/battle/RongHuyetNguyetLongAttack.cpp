/*
 * Looks up the tail's particle effect once at start and aligns its particles for the blue side.
 */
#include "game/battle/RongHuyetNguyetLongAttack.h"

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

namespace {

// Returns null for a null object or an index past the last child, so the steps down the tree chain
// without checks and a break at any step ends in the single test on scaleduoi.
SceneObject* Con(SceneObject* o, int i) {
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

}  // namespace

void RongHuyetNguyetLongAttack::AbsStart() {
  SceneObject* tail = Con(sceneObject()->parent(), 1);
  tail = Con(tail, 0);
  tail = tail ? tail->FindChild("Tail") : nullptr;
  tail = Con(tail, 0);
  scaleduoi = tail ? tail->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!scaleduoi) {
    debug::LogWarning("RongHuyetNguyetLongAttack: fighter " + idrong +
                      " has no tail effect; its particles stay as they are");
    return;
  }
  if (team == Team::TeamXanh) scaleduoi->shapeAlignToDirection = true;
}

}  // namespace game
