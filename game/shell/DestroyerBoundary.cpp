/*
 * Sends an object that enters the trigger back to its pool and destroys it when no pool takes it;
 * a null collider, the boundary's own object and one already being destroyed are ignored.
 */
#include "game/shell/DestroyerBoundary.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/net/debug.h"

namespace game {

void DestroyerBoundary::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other == nullptr) return;
  engine::SceneObject* o = other->sceneObject();
  if (o == nullptr || o == sceneObject() || o->isDestroying()) return;
  if (engine::ObjectPool::GiveBack(o)) return;
  debug::LogWarning("DestroyerBoundary: \"" + o->name() + "\" came from no pool; destroyed");
  engine::Destroy(o);
}

}  // namespace game
