#pragma once
// Component: behaviour attached to a SceneObject. Derive from it and override
// the callbacks you need; the runtime calls them:
//
//   Awake            once, when the object is first active in the hierarchy
//                    (at creation, or at the first show of an object created
//                    hidden), even if the component is disabled
//   OnEnable         every time it becomes enabled on an active object
//   Start            once, before its first Update/FixedUpdate/LateUpdate
//   FixedUpdate      every fixed step (0.02 s of game time)
//   Update           every frame;  LateUpdate after all Updates and routines
//   OnDisable        every time it stops being enabled-and-active
//   OnDestroy        once, when it is freed (only if it was awoken)
//   OnApplicationFocus(bool), OnApplicationQuit
//
// Never call the base Component::Update/FixedUpdate/LateUpdate: the base
// versions tell the runtime the type does not use that callback.
//
// Order within a frame or physics step: lower execution order first (set
// with Reflector::ExecutionOrder or TypeInfo::SetExecutionOrder), then
// creation order.
//
// A callback that throws is logged and skipped; the frame goes on.
//
// Component-side helpers (all act on this component's object):
//   sceneObject(), name(), tag(), enabled()/SetEnabled(), isActiveAndEnabled()
//   GetComponent<T>(), AddComponent<T>(), GetComponentInChildren<T>() ...
//   Invoke("Method", s), InvokeRepeating, CancelInvoke, IsInvoking   (Routine.h)
//   StartRoutine, StopRoutine, StopAllRoutines, Invoke(s, fn)          (Routine.h)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class TypeInfo;
class Runtime;
struct RuntimeImpl;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject* sceneObject() const { return owner_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awoken and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  // Destroy has been asked for; it is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // The registry entry of this component's type (null before it is attached).
  const TypeInfo* typeInfo() const { return type_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // ---- routines (Routine.h)
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Calls `fn` once after `seconds` of game time; a routine (stops with the host).
  RoutineHandle Invoke(float seconds, std::function<void()> fn);

  // ---- named delayed calls of this component's reflected methods
  void Invoke(std::string_view method, float seconds);
  void InvokeRepeating(std::string_view method, float firstDelay, float repeatRate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

 protected:
  friend class SceneObject;
  friend struct RuntimeImpl;
  friend class RoutineScheduler;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { skip_ |= kSkipUpdate; }
  virtual void FixedUpdate() { skip_ |= kSkipFixed; }
  virtual void LateUpdate() { skip_ |= kSkipLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

 private:
  static constexpr uint8_t kSkipUpdate = 1, kSkipFixed = 2, kSkipLate = 4;

  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  int order_ = 0;        // execution order of the type
  uint64_t seq_ = 0;     // creation order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;    // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  bool dying_ = false;
  uint8_t skip_ = 0;
  int32_t listIndex_[3] = {-1, -1, -1};  // slots in the runtime's phase lists
  int32_t startIndex_ = -1;              // slot in the start queue
  uint32_t routines_ = 0;                // routines and timed calls it hosts
};

}  // namespace engine

// The template members above are defined at the end of SceneObject.h.
#include "engine/core/SceneObject.h"
