#pragma once
// Event<Args...>: the UI's callback list (a button's onClick, a toggle's
// onValueChanged, an input field's onEndEdit ...).
//
//   auto token = button->onClick.AddListener([this] { Open(); });
//   button->onClick.RemoveListener(token);
//   button->onClick.RemoveAllListeners();   // run-time listeners only
//   button->onClick.Invoke();
//
// Two kinds of listeners:
//   persistent  calls stored with a template or scene (target component,
//               reflected method, fixed argument, or the event's value when
//               "dynamic"); they always run first and only data changes them;
//   run-time    functions added with AddListener; removed by the token it
//               returns or all at once with RemoveAllListeners.
// Invoke takes a snapshot of the run-time listeners: one added while the
// event runs waits for the next Invoke, one removed while it runs still runs
// this time. A listener that throws is logged; the others still run.
//
// Copying an Event (Instantiate copies reflected fields) copies only its
// persistent listeners; run-time listeners belong to the original. Moving
// keeps both.
//
// Reflect an event as a field: r.Field("onClick", &Button::onClick).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/PersistentListeners.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/data/reflection/Value.h"

namespace engine {

using PersistentListenerList = PersistentListeners;

struct ListenerToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ListenerToken&) const = default;
};

namespace detail {
uint64_t NextListenerId();
void LogListenerFailure(const char* what);
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& o) : persistent(o.persistent) {}
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  Event& operator=(const Event& o) {
    if (this != &o) {
      persistent = o.persistent;
      listeners_.clear();
    }
    return *this;
  }

  // Calls from templates; run before the run-time listeners.
  PersistentListenerList persistent;

  ListenerToken AddListener(Listener fn) {
    if (!fn) return {};
    ListenerToken t{detail::NextListenerId()};
    listeners_.push_back({t.id, std::make_shared<Listener>(std::move(fn))});
    return t;
  }
  // False when the token is not (or no longer) registered.
  bool RemoveListener(ListenerToken token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == token.id) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  // Removes every run-time listener; persistent ones stay.
  void RemoveAllListeners() { listeners_.clear(); }

  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  int persistentCount() const { return static_cast<int>(persistent.size()); }

  void Invoke(Args... args) {
    if (!persistent.empty()) persistent.Invoke(EventValue(args...));
    if (listeners_.empty()) return;
    std::vector<std::shared_ptr<Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (const auto& l : listeners_) snapshot.push_back(l.fn);
    for (const auto& fn : snapshot) {
      try {
        (*fn)(args...);
      } catch (const std::exception& e) {
        detail::LogListenerFailure(e.what());
      }
    }
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Listener> fn;
  };

  // The value a "dynamic" persistent call receives.
  static Value EventValue(const std::remove_reference_t<Args>&... args) {
    if constexpr (sizeof...(Args) == 1 &&
                  (std::is_constructible_v<Value, std::decay_t<Args>> && ...)) {
      return Value(args...);
    } else {
      return Value();
    }
  }

  std::vector<Entry> listeners_;
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
  using Inner = FieldTraits<PersistentListenerList>;
  static constexpr FieldKind kind = Inner::kind;
  static void Describe(FieldInfo& f) { Inner::Describe(f); }
  static Value Get(const Event<Args...>& e) { return Inner::Get(e.persistent); }
  static std::string Set(Event<Args...>& e, const Value& v) { return Inner::Set(e.persistent, v); }
  static void Remap(Event<Args...>& e, const RefRemap& m) { Inner::Remap(e.persistent, m); }
};

}  // namespace engine
