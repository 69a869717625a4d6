#pragma once
// EventTrigger: pointer events of its object passed to listeners, for
// objects that have no component of their own for them.
//
//   auto* t = obj->AddComponent<EventTrigger>();
//   t->AddListener(EventTriggerType::PointerDown, [](PointerEventData& e) { ... });
//   // or, like an entry list:
//   EventTrigger::Entry entry;
//   entry.eventID = EventTriggerType::Drag;
//   entry.callback.AddListener([](PointerEventData& e) { ... });
//   t->triggers.push_back(std::move(entry));
//
// Templates give persistent listeners per event type (fields pointerEnter,
// pointerExit, pointerDown, pointerUp, pointerClick, beginDrag, drag,
// endDrag); they run before the entries, which run in list order.

#include <vector>

#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };

  static void Reflect(Reflector<EventTrigger>& r);

  std::vector<Entry> triggers;

  // Appends an entry with one listener.
  ListenerToken AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
  const PersistentListenerList& Persistent(EventTriggerType type) const;

  PersistentListenerList pointerEnter_, pointerExit_, pointerDown_, pointerUp_, pointerClick_,
      beginDrag_, drag_, endDrag_;
};

}  // namespace engine
