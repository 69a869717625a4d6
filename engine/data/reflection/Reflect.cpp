/*
 * Looks up component types and, through the functions each TypeInfo stores, reads, writes, copies
 * and calls their members by name. Registration must come first: it inserts a TypeInfo into
 * Registry, then Reflector fills in its fields and methods. A caller then finds that TypeInfo by
 * name or C++ type and hands it an object. The stored functions downcast with static_cast, so the
 * object must really be of the described type or derive from it. Lookup and value errors come back
 * as a status or Result.
 */
#include "engine/data/reflection/Reflect.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const char* FieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::None: return "no argument";
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "integer";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Color: return "Color";
    case FieldKind::Ref: return "object reference";
    case FieldKind::Resource: return "resource path";
    case FieldKind::List: return "list";
    case FieldKind::Listeners: return "persistent listeners";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

namespace detail {

std::string DemangledShortName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : t.name();
  // The name is already copied, and free accepts the null left by a failed demangle.
  std::free(d);
  // Drop template arguments, then qualifiers: "game::ui::Foo" -> "Foo".
  if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
  // Template arguments must be gone by now: in "game::Foo<a::B>" the last "::" lies inside them,
  // and cutting there would leave "B>".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace detail

// ---- TypeInfo -----------------------------------------------------------

void TypeInfo::AddField(FieldInfo f) {
  for (auto& existing : fields_) {
    if (existing.name == f.name) {  // a derived type redefines a base field
      // Replaced in place, so the field keeps its base position in the field order.
      existing = std::move(f);
      return;
    }
  }
  fields_.push_back(std::move(f));
}

// The pointer goes into the fields_ vector, so a later AddField may invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const auto& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

bool TypeInfo::HasMethod(std::string_view name) const {
  for (const auto& m : methods_) {
    if (m.name == name) return true;
  }
  return false;
}

// On an unknown field, out is left untouched.
ReflectStatus TypeInfo::GetField(const Object& obj, std::string_view field, Value& out) const {
  const FieldInfo* f = FindField(field);
  if (!f) {
    return ReflectStatus::Fail(ReflectErrc::UnknownField,
                               name_ + " has no field \"" + std::string(field) + "\"");
  }
  out = f->get(obj);
  return ReflectStatus::Ok();
}

ReflectStatus TypeInfo::SetField(Object& obj, std::string_view field, const Value& value) const {
  const FieldInfo* f = FindField(field);
  if (!f) {
    return ReflectStatus::Fail(ReflectErrc::UnknownField,
                               name_ + " has no field \"" + std::string(field) + "\"");
  }
  // The setter returns an empty string on success, otherwise the reason the value does not fit.
  std::string err = f->set(obj, value);
  if (!err.empty()) {
    return ReflectStatus::Fail(ReflectErrc::WrongValueType,
                               name_ + "." + f->name + ": " + err);
  }
  return ReflectStatus::Ok();
}

// Overloads are tried in registration order. With f() and f(int) registered, a string argument is
// refused by f(int), so f() runs and the refusal is dropped; without f() the refusal becomes the
// error.
ReflectStatus TypeInfo::Call(Object& obj, std::string_view method, const Value& arg) const {
  const MethodInfo* noArg = nullptr;
  const MethodInfo* rejected = nullptr;
  std::string why;
  for (const auto& m : methods_) {
    if (m.name != method) continue;
    if (m.arg == FieldKind::None) {
      if (arg.IsNone()) {
        m.invoke(obj, arg);
        return ReflectStatus::Ok();
      }
      // Held back, since a later overload may accept the argument.
      if (!noArg) noArg = &m;
      continue;
    }
    if (arg.IsNone()) {
      if (!rejected) {
        rejected = &m;
        why = std::string("needs a ") + FieldKindName(m.arg) + " argument";
      }
      continue;
    }
    // A non-empty result means the argument was refused before the method ran, so trying the next
    // overload has no side effects.
    std::string err = m.invoke(obj, arg);
    if (err.empty()) return ReflectStatus::Ok();
    // The first refusal is the one reported.
    if (!rejected) {
      rejected = &m;
      why = err;
    }
  }
  if (noArg) {
    noArg->invoke(obj, Value());
    return ReflectStatus::Ok();
  }
  if (rejected) {
    return ReflectStatus::Fail(ReflectErrc::WrongArgumentType,
                               name_ + "." + std::string(method) + ": " + why);
  }
  return ReflectStatus::Fail(ReflectErrc::UnknownMethod,
                             name_ + " has no method \"" + std::string(method) + "\"");
}

void TypeInfo::CopyFields(const Object& src, Object& dst, const RefRemap& remap) const {
  for (const auto& f : fields_) f.copy(src, dst, remap);
}

// ---- Registry -----------------------------------------------------------

TypeInfo* Registry::FindMutable(std::type_index type) {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& Registry::Insert(std::string name, const std::type_info& type) {
  // Each TypeInfo is allocated separately, so the raw pointers in the maps stay valid when types_
  // grows.
  types_.push_back(std::make_unique<TypeInfo>(std::move(name), std::type_index(type)));
  TypeInfo* info = types_.back().get();
  byType_[info->type()] = info;
  byName_.emplace(info->name(), info);  // keeps an earlier type of the same name
  return *info;
}

void Registry::Rename(TypeInfo& info, std::string name) {
  auto it = byName_.find(info.name());
  // The old name may belong to another type that registered it first; that entry must stay. This
  // runs before SetName because the lookup needs the old name.
  if (it != byName_.end() && it->second == &info) byName_.erase(it);
  info.SetName(std::move(name));
  byName_.emplace(info.name(), &info);
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::Types() const {
  std::vector<const TypeInfo*> out;
  out.reserve(types_.size());
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

Result<std::unique_ptr<Object>> Registry::Create(std::string_view name) const {
  const TypeInfo* t = Find(name);
  if (!t) return Result<std::unique_ptr<Object>>::Fail("unknown component type \"" + std::string(name) + "\"");
  auto obj = t->Create();
  // Null when the type has no factory, as for abstract or non-default-constructible types.
  if (!obj) {
    return Result<std::unique_ptr<Object>>::Fail("component type \"" + std::string(name) +
                                                 "\" cannot be created by name");
  }
  return Result<std::unique_ptr<Object>>::Ok(std::move(obj));
}

}  // namespace engine
