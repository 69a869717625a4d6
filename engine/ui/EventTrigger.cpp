/*
 * Passes the pointer events of one object on to listeners, both the reflected persistent lists and
 * the entries added at run time. Each handler override calls Fire with its event type, and Fire
 * runs the persistent list for that type before it walks the entries.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Reflect(Reflector<EventTrigger>& r) {
  r.Field("pointerEnter", &EventTrigger::pointerEnter_)
      .Field("pointerExit", &EventTrigger::pointerExit_)
      .Field("pointerDown", &EventTrigger::pointerDown_)
      .Field("pointerUp", &EventTrigger::pointerUp_)
      .Field("pointerClick", &EventTrigger::pointerClick_)
      .Field("beginDrag", &EventTrigger::beginDrag_)
      .Field("drag", &EventTrigger::drag_)
      .Field("endDrag", &EventTrigger::endDrag_);
}

const PersistentListenerList& EventTrigger::Persistent(EventTriggerType type) const {
  switch (type) {
    case EventTriggerType::PointerEnter:
      return pointerEnter_;
    case EventTriggerType::PointerExit:
      return pointerExit_;
    case EventTriggerType::PointerDown:
      return pointerDown_;
    case EventTriggerType::PointerUp:
      return pointerUp_;
    case EventTriggerType::PointerClick:
      return pointerClick_;
    case EventTriggerType::BeginDrag:
      return beginDrag_;
    case EventTriggerType::Drag:
      return drag_;
    case EventTriggerType::EndDrag:
      // EndDrag shares the return after the switch, so a value outside the enumerators still
      // yields a valid list.
      break;
  }
  return endDrag_;
}

ListenerToken EventTrigger::AddListener(EventTriggerType type,
                                        std::function<void(PointerEventData&)> fn) {
  Entry e;
  e.eventID = type;
  // The token is taken before the entry is moved into the list, as the moved-from entry is no
  // longer usable.
  ListenerToken t = e.callback.AddListener(std::move(fn));
  triggers.push_back(std::move(e));
  return t;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  const PersistentListenerList& p = Persistent(type);
  // Persistent listeners are invoked without the event data; only entries receive it.
  if (!p.empty()) p.Invoke();
  // By index: a listener may add entries.
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
  }
}

}  // namespace engine
