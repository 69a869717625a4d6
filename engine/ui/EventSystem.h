#pragma once
// Pointer events and the EventSystem that delivers them.
//
// A component receives pointer events by implementing handler interfaces:
//
//   class Slot : public engine::Component, public engine::IPointerDownHandler,
//                public engine::IDragHandler {
//     void OnPointerDown(engine::PointerEventData& e) override { ... }
//     void OnDrag(engine::PointerEventData& e) override { ... e.delta ... }
//   };
//
// Delivery, per pointer (the mouse's left button, or each touch):
//   press    the topmost hit (UiSystem::Raycast) is found; the selection
//            becomes the first Selectable at or above it (null when none, or
//            when it is not interactable) BEFORE any handler runs; then
//            OnPointerDown goes to the first object from the hit upwards with
//            a handler (the "pressed" object; when none has one, the first
//            with a click handler is the pressed object). The first object
//            with a drag handler is the potential drag target.
//   move     once the pointer is pixelDragThreshold pixels away from where it
//            was pressed, OnBeginDrag, then OnDrag on every movement. A drag
//            that starts on another object than the pressed one sends that
//            one OnPointerUp and cancels its click.
//   release  OnPointerUp to the pressed object; OnPointerClick to it when the
//            release is over an object whose click handler is that same
//            object; OnEndDrag to the drag target.
//   hover    OnPointerEnter / OnPointerExit as the pointer enters and leaves
//            objects (and their parents).
// Every handler of the receiving object that is enabled runs; one that
// throws is logged and the others still run. Press-and-hold timing is left
// to the components.
//
//   EventSystem::current()->currentSelectedGameObject()
//   EventSystem::current()->SetSelectedGameObject(obj)
//   EventSystem::current()->IsPointerOverGameObject()   // over a UI graphic

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;  // -1: the mouse's left button; else the touch's finger id
  InputButton button = InputButton::Left;
  Vec2 position;  // screen pixels, lower-left origin
  Vec2 delta;     // movement since the last frame
  Vec2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> pointerEnter;     // object under the pointer
  Ref<SceneObject> pointerPress;     // object that received the press
  Ref<SceneObject> rawPointerPress;  // object hit by the press
  Ref<SceneObject> pointerDrag;      // drag target
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a drag target may clear it (sliders)
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// Every frame, on the selected object (typed text for input fields).
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected() = 0;
};

class EventSystem : public Component {
 public:
  static void Reflect(Reflector<EventSystem>& r);

  // The enabled EventSystem (the first enabled when several are), or null.
  static EventSystem* current();

  int pixelDragThreshold = 10;

  SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (null clears).
  void SetSelectedGameObject(SceneObject* obj);
  // Whether the pointer (-1: mouse; else a finger id) is over a UI graphic.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // One frame of pointer processing; run by UiSystem::PreUpdate.
  void Process(UiSystem& ui);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerInput {
    int id;
    Vec2 position;
    bool pressed, released;
  };
  void ProcessPointer(UiSystem& ui, const PointerInput& in);
  void ProcessPress(PointerEventData& e, SceneObject* hit);
  void ProcessRelease(PointerEventData& e, SceneObject* hit);
  void ProcessDrag(PointerEventData& e);
  void ProcessHover(PointerEventData& e, SceneObject* hit);

  Ref<SceneObject> selected_;
  bool selecting_ = false;
  bool processing_ = false;
  std::map<int, PointerEventData> pointers_;
};

// ---- delivery helpers (also for components that forward events) ----------

// Runs every enabled H handler on `o`; returns whether it had one.
template <class H, class F>
bool ExecuteEvent(SceneObject* o, F&& call);
// The first object from `o` upwards with an enabled H handler, or null.
template <class H>
SceneObject* GetEventHandler(SceneObject* o);
// ExecuteEvent on GetEventHandler<H>(o); returns the object that handled it.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* o, F&& call);

namespace detail {
void LogHandlerFailure(const char* what);
}

template <class H>
SceneObject* GetEventHandler(SceneObject* o) {
  for (; o; o = o->parent()) {
    for (int i = 0, n = o->ComponentCount(); i < n; ++i) {
      Component* c = o->ComponentAt(i);
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
    }
  }
  return nullptr;
}

template <class H, class F>
bool ExecuteEvent(SceneObject* o, F&& call) {
  if (!o) return false;
  Ref<SceneObject> guard(o);
  std::vector<Ref<Component>> targets;
  for (int i = 0, n = o->ComponentCount(); i < n; ++i) {
    Component* c = o->ComponentAt(i);
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
  }
  for (auto& t : targets) {
    Component* c = t.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      detail::LogHandlerFailure(e.what());
    }
  }
  return !targets.empty();
}

template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* o, F&& call) {
  SceneObject* target = GetEventHandler<H>(o);
  if (target) ExecuteEvent<H>(target, std::forward<F>(call));
  return target;
}

}  // namespace engine
