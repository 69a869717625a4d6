/*
 * Reuses copies of a template object: Take shows an idle copy or makes a new one, and Give hides
 * it again for later. A list of the living pools lets GiveBack find the pool a copy came from.
 * Copies are held by Ref, since they can be freed elsewhere. Nothing is locked, so all pools
 * belong on one thread.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The live pools, for GiveBack.
std::vector<ObjectPool*>& LivePools() {
  static std::vector<ObjectPool*> pools;
  return pools;
}
}  // namespace

ObjectPool::ObjectPool(const SceneObject* original, int prewarm, SceneObject* holder)
    : original_(const_cast<SceneObject*>(original)), holder_(holder) {
  LivePools().push_back(this);
  for (int i = 0; i < prewarm; ++i) {
    SceneObject* o = Make();
    if (!o) break;
    Give(o);
  }
}

// Copies are left as they are; call Clear first to destroy the idle ones.
ObjectPool::~ObjectPool() {
  auto& pools = LivePools();
  pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

// obj must not be null, or it could match the entry of a freed copy; both callers check.
bool ObjectPool::Made(const SceneObject* obj) const {
  return std::any_of(made_.begin(), made_.end(), [obj](const Ref<SceneObject>& r) { return r.Get() == obj; });
}

bool ObjectPool::GiveBack(SceneObject* obj) {
  if (!obj) return false;
  for (ObjectPool* pool : LivePools()) {
    if (pool->Made(obj)) {
      pool->Give(obj);
      return true;
    }
  }
  return false;
}

SceneObject* ObjectPool::Make() {
  if (!original_) {
    log::Warning("ObjectPool: the template is gone; nothing to copy");
    return nullptr;
  }
  SceneObject* o = Instantiate(original_.Get(), holder_.Get());
  if (o) made_.emplace_back(o);
  return o;
}

SceneObject* ObjectPool::Take(Vec3 position, SceneObject* parent) {
  SceneObject* o = nullptr;
  while (!idle_.empty() && !o) {
    o = idle_.back().Get();
    idle_.pop_back();
    // An object marked for destruction still exists until it is freed, so a live Ref is not
    // enough.
    if (o && o->isDestroying()) o = nullptr;
  }
  if (!o) {
    o = Make();
    if (!o) return nullptr;
  }
  if (o->parent() != parent) o->SetParent(parent, false);
  o->SetPosition(position);
  // Shown last, so a reused copy's OnEnable sees its new parent and position.
  o->SetActive(true);
  return o;
}

void ObjectPool::Give(SceneObject* obj) {
  if (!obj) return;
  if (!Made(obj)) {
    log::Warning("ObjectPool: \"" + obj->name() + "\" did not come from this pool; destroyed");
    Destroy(obj);
    return;
  }
  for (const auto& r : idle_) {
    // A second entry would let two Takes hand out the same object.
    if (r.Get() == obj) return;  // already idle
  }
  obj->SetActive(false);
  if (holder_ && obj->parent() != holder_.Get()) obj->SetParent(holder_.Get(), false);
  idle_.emplace_back(obj);
  // Drop copies freed elsewhere.
  made_.erase(std::remove_if(made_.begin(), made_.end(), [](const Ref<SceneObject>& r) { return !r; }),
              made_.end());
}

int ObjectPool::idleCount() const {
  return static_cast<int>(std::count_if(idle_.begin(), idle_.end(), [](const Ref<SceneObject>& r) {
    return r && !r->isDestroying();
  }));
}

// Copies in use are untouched and can still be given back.
void ObjectPool::Clear() {
  for (auto& r : idle_) {
    if (SceneObject* o = r.Get()) Destroy(o);
  }
  idle_.clear();
}

}  // namespace engine
