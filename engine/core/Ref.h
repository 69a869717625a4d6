#pragma once
// Ref<T>: a weak handle to a SceneObject or Component (anything derived from
// engine::Object). It reads as null once the target is freed, so a stale
// reference is a checked null, never a dangling pointer.
//
//   Ref<SceneObject> panel = obj;          // from a raw pointer
//   if (panel) panel->SetActive(false);    // null after the object is freed
//   Ref<Button> b = panel->GetComponent<Button>();
//   Ref<Component> any = b;                // upcasts implicitly
//   Ref<Button> back = any.As<Button>();   // checked downcast
//
// `->` and `*` on a null Ref throw engine::NullReferenceError; the frame loop
// catches it, logs it and carries on with the next callback.
//
// Hold Refs for anything kept across frames; raw pointers only within a call.
// Refs may be copied on any thread, but read (Get, ->, bool) only on the game
// thread.

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class NullReferenceError : public std::logic_error {
 public:
  NullReferenceError() : std::logic_error("the object of this reference has been destroyed or was never set") {}
};

// T may be an incomplete type where a Ref<T> member is declared.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
  Ref(T* p) { Reset(p); }  // NOLINT
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
    if (life_) life_->Retain();
  }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
    o.ptr_ = nullptr;
    o.life_ = nullptr;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {  // NOLINT: upcast
    Reset(o.Get());
  }
  ~Ref() {
    if (life_) life_->Release();
  }

  Ref& operator=(const Ref& o) {
    if (this != &o) {
      if (o.life_) o.life_->Retain();
      if (life_) life_->Release();
      ptr_ = o.ptr_;
      life_ = o.life_;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      if (life_) life_->Release();
      ptr_ = std::exchange(o.ptr_, nullptr);
      life_ = std::exchange(o.life_, nullptr);
    }
    return *this;
  }
  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  // The target, or null once it has been freed.
  T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // Checked downcast: null when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset(T* p = nullptr) {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> holds engine objects only");
    detail::LifeBlock* nl = p ? static_cast<const Object*>(p)->LifeBlockOf() : nullptr;
    if (nl) nl->Retain();
    if (life_) life_->Release();
    ptr_ = p;
    life_ = nl;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) throw NullReferenceError();
    return p;
  }

  T* ptr_ = nullptr;
  detail::LifeBlock* life_ = nullptr;
};

}  // namespace engine
