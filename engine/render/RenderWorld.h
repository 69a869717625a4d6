#pragma once
// RenderWorld: the runtime's lists of live cameras, renderers, sorting
// groups, animators and particle systems, and the "animators" slot of the frame (LateTick: after
// LateUpdate, on game time). It joins the runtime by itself when the first such component is
// enabled; tests and the app never add it by hand.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Renderer;
class Animator;
class ParticleSystem;
class SortingGroup;
class Camera;

namespace detail {

// A list of raw pointers that components join while enabled. Removal while
// the list is walked leaves a hole that is closed after the walk.
template <class T>
class LiveList {
 public:
  void Add(T* p) {
    if (p->*Slot() >= 0) return;
    p->*Slot() = static_cast<int32_t>(items_.size());
    items_.push_back(p);
  }
  void Remove(T* p) {
    int32_t i = p->*Slot();
    if (i < 0) return;
    p->*Slot() = -1;
    if (walking_) {
      items_[static_cast<std::size_t>(i)] = nullptr;
      holes_ = true;
      return;
    }
    T* last = items_.back();
    items_.pop_back();
    if (last != p) {
      items_[static_cast<std::size_t>(i)] = last;
      last->*Slot() = i;
    }
  }
  template <class F>
  void Walk(F&& f) {
    bool outer = !walking_;
    walking_ = true;
    std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && i < items_.size(); ++i) {
      if (T* p = items_[i]) f(p);
    }
    if (outer) {
      walking_ = false;
      if (holes_) Compact();
    }
  }
  const std::vector<T*>& items() const { return items_; }  // may hold nulls while walked
  std::size_t size() const { return items_.size(); }

 private:
  static int32_t T::*Slot() { return &T::liveSlot_; }
  void Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r) {
      if (T* p = items_[r]) {
        p->*Slot() = static_cast<int32_t>(w);
        items_[w++] = p;
      }
    }
    items_.resize(w);
    holes_ = false;
  }
  std::vector<T*> items_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace detail

class RenderWorld : public Subsystem {
 public:
  // Of the current runtime: null when none has joined yet.
  static RenderWorld* Find();
  // Of the current runtime, joining it on first use.
  static RenderWorld& Get();

  detail::LiveList<Renderer>& renderers() { return renderers_; }
  detail::LiveList<Animator>& animators() { return animators_; }
  detail::LiveList<ParticleSystem>& particleSystems() { return particles_; }
  detail::LiveList<SortingGroup>& sortingGroups() { return groups_; }
  detail::LiveList<Camera>& cameras() { return cameras_; }

  void LateTick() override;
  // Animators of objects on the fixed-step clock (FixedClock.h) advance here.
  void FixedStep(float fixedDeltaTime) override;

 private:
  detail::LiveList<Renderer> renderers_;
  detail::LiveList<Animator> animators_;
  detail::LiveList<ParticleSystem> particles_;
  detail::LiveList<SortingGroup> groups_;
  detail::LiveList<Camera> cameras_;
};

}  // namespace engine
