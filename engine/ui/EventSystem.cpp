/*
 * Turns mouse or touch input into pointer events on the objects under each pointer. Process goes
 * through the pointers, and for each one ProcessPointer raycasts once and then delivers press,
 * release, hover and drag in that order. What one frame leaves for the next, such as the pressed,
 * dragged and hovered objects, lives in that pointer's entry in pointers_. Handlers may destroy
 * objects or disable this component, which is why several steps read a target again from its Ref
 * after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

std::vector<Ref<EventSystem>>& Registered() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

constexpr double kDoubleClickSeconds = 0.3;

}  // namespace

namespace detail {
void LogHandlerFailure(const char* what) {
  log::Error(std::string("pointer event handler: ") + what);
}
}  // namespace detail

void EventSystem::Reflect(Reflector<EventSystem>& r) {
  r.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

void EventSystem::OnEnable() {
  Registered().push_back(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
  auto& l = Registered();
  l.erase(std::remove_if(l.begin(), l.end(),
                         [this](const Ref<EventSystem>& e) { return !e || e.Get() == this; }),
          l.end());
  // During processing a PointerEventData in the map is still in use by reference, so clearing the
  // map here would leave the callers with a dangling one.
  if (!processing_) pointers_.clear();
}

EventSystem* EventSystem::current() {
  // The earliest enabled one in the list is current; the others wait in order.
  for (const auto& e : Registered()) {
    if (e && e->isActiveAndEnabled()) return e.Get();
  }
  return nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
  // The handlers called below may try to change the selection themselves; such nested calls are
  // refused so that deselect and select stay paired.
  if (selecting_) {
    log::Warning("SetSelectedGameObject while a selection change is being delivered: ignored");
    return;
  }
  if (obj == selected_.Get()) return;
  selecting_ = true;
  if (SceneObject* old = selected_.Get()) {
    // selected_ still names the old object while OnDeselect runs, and already the new one in
    // OnSelect.
    ExecuteEvent<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  }
  selected_ = obj;
  if (obj) ExecuteEvent<ISelectHandler>(obj, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // The mouse is pointer -1. A finger's entry goes when it lifts, so its id then yields false, as
  // does a hit that is not on a canvas.
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  const RaycastResult& r = it->second.pointerCurrentRaycast;
  return r.isValid() && (r.source == RaycastResult::Source::ScreenCanvas ||
                         r.source == RaycastResult::Source::WorldCanvas);
}

// ---- processing ---------------------------------------------------------------

void EventSystem::Process(UiSystem& ui) {
  InputSystem* in = InputSystem::current();
  Ref<EventSystem> self(this);
  processing_ = true;
  struct Done {
    EventSystem* es;
    ~Done() { es->processing_ = false; }
  } done{this};
  if (in) {
    std::vector<PointerInput> inputs;
    // While there are touches the mouse is not read, so the two do not press at once.
    if (in->touchCount() > 0) {
      for (const Touch& t : in->touches()) {
        inputs.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began,
                          t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled});
      }
    } else {
      inputs.push_back(
          {-1, in->mousePosition(), in->GetMouseButtonDown(0), in->GetMouseButtonUp(0)});
    }
    for (const PointerInput& p : inputs) {
      if (!isActiveAndEnabled()) return;  // a handler switched the event system off
      ProcessPointer(ui, p);
    }
  }
  if (!isActiveAndEnabled()) return;
  if (SceneObject* sel = selected_.Get()) {
    ExecuteEvent<IUpdateSelectedHandler>(sel,
                                         [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
  }
}

void EventSystem::ProcessPointer(UiSystem& ui, const PointerInput& in) {
  auto [it, fresh] = pointers_.try_emplace(in.id);
  PointerEventData& e = it->second;
  e.pointerId = in.id;
  e.delta = fresh ? Vec2{} : in.position - e.position;
  e.position = in.position;
  e.button = PointerEventData::InputButton::Left;
  e.used = false;
  e.pointerCurrentRaycast = ui.Raycast(in.position);
  SceneObject* hit = e.pointerCurrentRaycast.gameObject.Get();

  if (in.pressed) ProcessPress(e, hit);
  if (in.released) {
    ProcessRelease(e, hit);
    if (in.id >= 0) {  // a finger that lifts leaves everything it was over
      ProcessHover(e, nullptr);
      // Destroys the data e refers to, so nothing may use e after it. The mouse entry stays,
      // because the mouse goes on hovering.
      pointers_.erase(in.id);
      return;
    }
  }
  ProcessHover(e, hit);
  if (!in.released) ProcessDrag(e);
}

void EventSystem::ProcessPress(PointerEventData& e, SceneObject* hit) {
  if (log::Enabled(log::Level::Debug)) {
    log::Debug("pointer down at (" + std::to_string(static_cast<int>(e.position.x)) + ", " +
               std::to_string(static_cast<int>(e.position.y)) + ") on " +
               (hit ? "\"" + hit->name() + "\"" : std::string("nothing")));
  }
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  // Reset for each press; an OnInitializePotentialDrag handler, called below, can turn it off, as
  // sliders do.
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;

  // The selection changes before any handler of this press runs.
  SceneObject* select = nullptr;
  // The nearest enabled Selectable decides: if it is not interactable, its parents are not tried
  // and the selection is cleared, as it is by a press on nothing.
  for (SceneObject* o = hit; o; o = o->parent()) {
    Selectable* s = o->GetComponent<Selectable>();
    if (s && s->isActiveAndEnabled()) {
      if (s->IsInteractable()) select = o;
      break;
    }
  }
  SetSelectedGameObject(select);

  Ref<SceneObject> hitRef(hit);
  SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  hit = hitRef.Get();
  // An object that handles clicks but not presses still has to be remembered for the release.
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);

  double now = Time::unscaledTime();
  if (press && press == e.pointerPress.Get() && now - e.clickTime < kDoubleClickSeconds) {
    ++e.clickCount;
  } else {
    e.clickCount = 1;
  }
  e.clickTime = now;
  e.pointerPress = press;
  e.rawPointerPress = hit;

  e.pointerDrag = GetEventHandler<IDragHandler>(hit);
  if (SceneObject* d = e.pointerDrag.Get()) {
    ExecuteEvent<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
}

void EventSystem::ProcessRelease(PointerEventData& e, SceneObject* hit) {
  Ref<SceneObject> hitRef(hit);
  SceneObject* press = e.pointerPress.Get();
  ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  press = e.pointerPress.Get();
  SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(hitRef.Get());
  // A click needs the release to resolve to the same object that took the press, with no drag
  // having cancelled it in between.
  if (press && press == clickHandler && e.eligibleForClick) {
    ExecuteEvent<IPointerClickHandler>(press,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  if (SceneObject* d = e.pointerDrag.Get(); d && e.dragging) {
    ExecuteEvent<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.dragging = false;
  e.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  SceneObject* drag = e.pointerDrag.Get();
  if (!drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Measured from the press, so slow movement adds up. Squares avoid a root: with t = 10, a move
    // of (6, 7) gives 85 and waits, (6, 8) gives 100 and starts.
    if (e.useDragThreshold && (e.pressPosition - e.position).sqrMagnitude() < t * t) return;
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  // A drag that another object started cancels the press and its click.
  if (SceneObject* press = e.pointerPress.Get(); press != e.pointerDrag.Get()) {
    // The pressed object gets its OnPointerUp now, and with pointerPress cleared the release will
    // not send it a second.
    ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  if (SceneObject* d = e.pointerDrag.Get()) {
    ExecuteEvent<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

// Events stop at the nearest shared ancestor. Moving from panel/list/row to panel/button sends
// exit to row, then list, and enter to button; panel gets neither.
void EventSystem::ProcessHover(PointerEventData& e, SceneObject* hit) {
  SceneObject* old = e.pointerEnter.Get();
  if (old == hit) return;
  std::vector<Ref<SceneObject>> oldChain, newChain;
  std::unordered_set<SceneObject*> inNew;
  for (SceneObject* o = hit; o; o = o->parent()) {
    newChain.emplace_back(o);
    inNew.insert(o);
  }
  std::unordered_set<SceneObject*> inOld;
  for (SceneObject* o = old; o; o = o->parent()) {
    oldChain.emplace_back(o);
    inOld.insert(o);
  }
  e.pointerEnter = hit;
  // Both chains were collected beforehand, since handlers may reparent or destroy objects.
  for (auto& r : oldChain) {
    SceneObject* o = r.Get();
    if (!o || inNew.count(o)) break;
    ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (auto& r : newChain) {
    SceneObject* o = r.Get();
    if (!o || inOld.count(o)) break;
    ExecuteEvent<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

}  // namespace engine
