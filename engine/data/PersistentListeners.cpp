/*
 * Runs stored listener calls and converts them to and from reflected Values. Invoke resolves a
 * target for each call, by scene path or by held reference, then calls the named method through
 * the target's TypeInfo; a call that cannot run is logged and passed over. ListenersToValue and
 * ListenersFromValue must agree on one five-element layout, and RemapListeners redirects the held
 * references through a RefRemap.
 */
#include "engine/data/PersistentListeners.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// The component of type `type` on the active object at `path` ("/root/child").
Component* FindInScene(const std::string& path, const std::string& type) {
  // A missing object and an object without the component both give null, so Invoke has one warning
  // for either case.
  SceneObject* o = SceneObject::FindActive(path);
  return o ? o->GetComponent(type) : nullptr;
}

}  // namespace

void PersistentListeners::Invoke(const Value& eventValue) const {
  // By index: a listener may add to or clear this list.
  for (size_t i = 0; i < calls.size(); ++i) {
    // A copy, since a listener that clears or grows the list during its own call would leave a
    // reference into the vector dangling. Calls appended meanwhile still run in this pass, because
    // size() is read again each time round.
    const PersistentCall call = calls[i];
    Component* c = call.target.Get();
    if (!call.scenePath.empty()) {
      c = FindInScene(call.scenePath, call.type);
      if (!c) {
        log::Warning("persistent listener " + call.type + "." + call.method + ": no " + call.type +
                     " at \"" + call.scenePath + "\" in the scene");
        continue;
      }
    }
    if (!c) {
      log::Debug("persistent listener " + call.type + "." + call.method + ": target is gone");
      continue;
    }
    const TypeInfo* t = c->typeInfo();
    if (!t) {
      log::Warning("persistent listener " + call.type + "." + call.method +
                   ": target has no registered type");
      continue;
    }
    try {
      ReflectStatus s = t->Call(*c, call.method, call.dynamic ? eventValue : call.argument);
      if (!s) log::Warning("persistent listener on \"" + c->name() + "\": " + s.message);
    } catch (const std::exception& e) {
      log::Error("persistent listener " + t->name() + "." + call.method + " on \"" + c->name() +
                 "\" threw: " + e.what());
    }
  }
}

namespace detail {

Value ListenersToValue(const PersistentListeners& l) {
  Value::List out;
  out.reserve(l.calls.size());
  for (const PersistentCall& c : l.calls) {
    // The scene path is tested first, as in Invoke, so a call with both a path and a target is
    // stored by its path alone.
    Value target = !c.scenePath.empty() ? Value(c.scenePath)
                   : c.target             ? Value(Ref<Object>(c.target.Get()))
                                          : Value();
    out.push_back(Value::List{target, c.type, c.method, c.argument, c.dynamic});
  }
  return out;
}

std::string ListenersFromValue(PersistentListeners& l, const Value& v) {
  if (v.IsNone()) {
    l.calls.clear();
    return {};
  }
  const Value::List* list = v.AsList();
  if (!list) return std::string("expected a list of persistent calls, got ") + v.KindName();
  // Calls gather here and replace l.calls only at the end, so an error at call 2 leaves the old
  // list whole. An empty returned string means success.
  std::vector<PersistentCall> out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = "call " + std::to_string(i) + ": ";
    const Value::List* e = (*list)[i].AsList();
    if (!e || e->size() != 5) return at + "expected [target, type, method, argument, dynamic]";
    PersistentCall c;
    const Value& target = (*e)[0];
    if (const std::string* p = target.AsString()) {
      if (p->size() < 2 || p->front() != '/') return at + "a scene target is a path from \"/\"";
      c.scenePath = *p;
    } else if (!target.IsNone()) {
      const Ref<Object>* o = target.AsObject();
      if (!o) return at + "the target is not an object";
      // A null object reference is accepted and leaves the target empty; Invoke later skips such a
      // call with a debug message.
      if (o->Get()) {
        auto* comp = dynamic_cast<Component*>(o->Get());
        if (!comp) return at + "the target is not a component";
        c.target = comp;
      }
    }
    const std::string* type = (*e)[1].AsString();
    const std::string* method = (*e)[2].AsString();
    const bool* dyn = (*e)[4].AsBool();
    if (!type || !method || !dyn) return at + "expected [target, type, method, argument, dynamic]";
    switch ((*e)[3].kind()) {
      case Value::Kind::None:
      case Value::Kind::Bool:
      case Value::Kind::Int:
      case Value::Kind::Float:
      case Value::Kind::String:
      case Value::Kind::Object:
        break;
      default:
        return at + "an argument must be a bool, integer, number, string or object";
    }
    c.type = *type;
    c.method = *method;
    c.argument = (*e)[3];
    c.dynamic = *dyn;
    out.push_back(std::move(c));
  }
  l.calls = std::move(out);
  return {};
}

void RemapListeners(PersistentListeners& l, const RefRemap& remap) {
  for (PersistentCall& c : l.calls) {
    // The cast turns a mapped result that is not a component into an empty target. Scene paths
    // need no remapping, as they are looked up afresh at each Invoke.
    if (Component* t = c.target.Get()) c.target = dynamic_cast<Component*>(remap.Map(t));
    if (const Ref<Object>* o = c.argument.AsObject(); o && o->Get()) {
      c.argument = Value(Ref<Object>(remap.Map(o->Get())));
    }
  }
}

}  // namespace detail
}  // namespace engine
