#pragma once
// Interim persistent listener list for UI events, until the data module's
// engine::PersistentListeners (engine/data) is on main; it has the same
// shape, so the switch is the alias in Event.h and this file's removal.
//
// A persistent call names a target component, one of its reflected methods
// and a fixed argument (or "dynamic": the event's own value). As a reflected
// Value a list is a Value::List of calls, each
//   [target component (object or nothing), type name, method name, argument, dynamic]

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/data/reflection/Value.h"

namespace engine::interim {

struct PersistentCall {
  Ref<Component> target;
  std::string type;      // registered type name of the target (for messages)
  std::string method;    // reflected method of the target
  Value argument;        // nothing: the method takes no argument
  bool dynamic = false;  // call with the event's value in place of `argument`
};

class PersistentListeners {
 public:
  std::vector<PersistentCall> calls;

  bool empty() const { return calls.empty(); }
  size_t size() const { return calls.size(); }

  // Calls every listener in order; a target that is gone is skipped, a call
  // that fails or throws is logged and the next one still runs.
  void Invoke(const Value& eventValue = {}) const;
};

Value ListenersToValue(const PersistentListeners& l);
std::string ListenersFromValue(PersistentListeners& l, const Value& v);
void RemapListeners(PersistentListeners& l, const RefRemap& remap);

}  // namespace engine::interim

namespace engine {

template <>
struct FieldTraits<interim::PersistentListeners> {
  static constexpr FieldKind kind = FieldKind::List;
  static void Describe(FieldInfo&) {}
  static Value Get(const interim::PersistentListeners& v) { return interim::ListenersToValue(v); }
  static std::string Set(interim::PersistentListeners& f, const Value& v) {
    return interim::ListenersFromValue(f, v);
  }
  static void Remap(interim::PersistentListeners& f, const RefRemap& m) {
    interim::RemapListeners(f, m);
  }
};

}  // namespace engine
