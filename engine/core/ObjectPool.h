#pragma once
// ObjectPool: copies of one template for short-lived effect objects, taken
// and given back instead of made and destroyed each time.
//
//   ObjectPool pool(effectTemplate, /*prewarm=*/4);
//   SceneObject* fx = pool.Take({x, y, 0}, battleRoot);   // shown at a world position
//   pool.Give(fx);                                        // hidden, kept for reuse
//
// Idle copies are inactive (OnDisable ran; Awake/Start do not run again).
// A copy destroyed by someone else simply drops out of the pool. An object
// given back that did not come from this pool is destroyed.
// Keep the pool in a component that lives as long as the copies' parent.
//
//   ObjectPool::GiveBack(obj);   // to whichever live pool made obj

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class ObjectPool {
 public:
  // `holder`: where idle copies wait (null: they stay where they were).
  explicit ObjectPool(const SceneObject* original, int prewarm = 0, SceneObject* holder = nullptr);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Gives obj back to the live pool that made it; false (and nothing done)
  // when no pool did. Game thread only.
  static bool GiveBack(SceneObject* obj);

  // An idle copy (or a new one) under `parent` at world `position`, shown.
  // Null when the template is gone.
  SceneObject* Take(Vec3 position, SceneObject* parent = nullptr);
  void Give(SceneObject* obj);

  int idleCount() const;
  int createdCount() const { return static_cast<int>(made_.size()); }
  // Destroys the idle copies.
  void Clear();

 private:
  SceneObject* Make();
  bool Made(const SceneObject* obj) const;

  Ref<SceneObject> original_;
  Ref<SceneObject> holder_;
  std::vector<Ref<SceneObject>> idle_;
  std::vector<Ref<SceneObject>> made_;
};

}  // namespace engine
