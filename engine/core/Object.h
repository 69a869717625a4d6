#pragma once
// Object: the common base of SceneObject and Component. It carries the life
// block that Ref<T> watches, so any engine object can be held weakly.
//
// Header-only on purpose: engine/data/reflection builds on Object, Ref and
// Math without linking the rest of the core.

#include <atomic>
#include <cstdint>

namespace engine {

class Object;

namespace detail {

// Shared between an object and the Refs that point at it. `object` turns
// null when the object is freed; the block itself lives while any Ref does.
// The count is atomic because callbacks holding Refs may be copied on worker
// threads; `object` is only read and written on the game thread.
struct LifeBlock {
  std::atomic<uint32_t> count{1};
  Object* object = nullptr;

  void Retain() { count.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
};

}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (life_) {
      life_->object = nullptr;
      life_->Release();
    }
  }

  // The block Refs share; made on first use.
  detail::LifeBlock* LifeBlockOf() const {
    if (!life_) {
      life_ = new detail::LifeBlock;
      life_->object = const_cast<Object*>(this);
    }
    return life_;
  }

 private:
  mutable detail::LifeBlock* life_ = nullptr;
};

}  // namespace engine
