#pragma once
// Persistent listeners: calls stored with a template or scene (a button's
// click, an event trigger entry, a toggle, an input field's end of edit, an
// animation event), each naming a target component, one of its reflected
// methods and a fixed argument.
//
//   struct Button : engine::Component {
//     engine::PersistentListeners onClick;      // filled from data
//     static void Reflect(engine::Reflector<Button>& r) { r.Field("onClick", &Button::onClick); }
//     void Click() { onClick.Invoke(); ...run-time listeners after... }
//   };
//
// In template and scene files a listener list is an array of
//   {"target": "@Panel/btnChon", "type": "ThongBaoChon", "method": "deleteclick"}
// with an optional fixed argument: "arg": true | 3 | 0.5 | "text", or
// "object": "@path" (or "@path:ComponentType") for an object argument; or
// "dynamic": true to pass the value the event supplies (a toggle's state, an
// input field's text) to Invoke. Instantiate copies the calls and points
// targets and object arguments inside the copied tree into the copy.
//
// A target that starts with "/" names an object of the running scene by its
// path from a root ("/Main Camera", "/Canvas/Panel"): a template placed in a
// scene can call a component outside its own tree. It is looked up among
// active objects each time the listener runs; when it is not there the call
// is skipped with a warning.
//
// As a reflected Value a list is a Value::List of calls, each a Value::List
//   [target component (object, "/scene path" or nothing), type name, method name, argument, dynamic]

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/data/reflection/Value.h"

namespace engine {

struct PersistentCall {
  Ref<Component> target;
  std::string type;      // registered type name of the target (for messages)
  std::string method;    // reflected method of the target
  Value argument;        // nothing: the method takes no argument
  bool dynamic = false;  // call with the event's value in place of `argument`
  std::string scenePath;  // "/a/b": the target is found in the scene at call time
};

class PersistentListeners {
 public:
  std::vector<PersistentCall> calls;

  bool empty() const { return calls.empty(); }
  size_t size() const { return calls.size(); }

  // Calls every listener in order. A target that is gone is skipped; a call
  // that fails or throws is logged and the next one still runs.
  void Invoke(const Value& eventValue = {}) const;
};

// ---- reflection ------------------------------------------------------------

namespace detail {
Value ListenersToValue(const PersistentListeners& l);
std::string ListenersFromValue(PersistentListeners& l, const Value& v);
void RemapListeners(PersistentListeners& l, const RefRemap& remap);
}  // namespace detail

template <>
struct FieldTraits<PersistentListeners> {
  static constexpr FieldKind kind = FieldKind::Listeners;
  static void Describe(FieldInfo&) {}
  static Value Get(const PersistentListeners& v) { return detail::ListenersToValue(v); }
  static std::string Set(PersistentListeners& f, const Value& v) {
    return detail::ListenersFromValue(f, v);
  }
  static void Remap(PersistentListeners& f, const RefRemap& m) { detail::RemapListeners(f, m); }
};

}  // namespace engine
