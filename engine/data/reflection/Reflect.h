#pragma once
// Reflection of component types: serialisable fields and bindable methods,
// reached by name at run time (templates, scene files, persistent listeners,
// animation events, named Invoke/SendMessage, Instantiate's field copy).
//
// A component type describes itself with a static Reflect function:
//
//   void ThongBaoChon::Reflect(engine::Reflector<ThongBaoChon>& r) {
//     r.Field("btnChon", &ThongBaoChon::btnChon)
//      .Field("txtThongBao", &ThongBaoChon::txtThongBao)
//      .Method("deleteclick", &ThongBaoChon::deleteclick);
//   }
//
// and each library adds its types to a Registry in its Register function:
//
//   void Register(engine::Registry& reg) { reg.Add<ThongBaoChon>("ThongBaoChon"); }
//
// A derived type with no Reflect of its own inherits its base's fields and
// methods; one with its own Reflect calls r.Base<BaseType>() first.
//
// Field types: bool, integers, enums, float, double, std::string, Vec2, Vec3,
// Color, Ref<SceneObject>, Ref<AnyComponent>, ResourcePath, std::vector of
// these, and any type with a FieldTraits specialisation (resource handles
// specialise it with kind Resource, reading and writing the path).
// Methods: no argument, or one bool, integer, float, double, string,
// Ref<T>/T* object argument; the return value is ignored.
//
//   const TypeInfo* t = reg.Find("ThongBaoChon");
//   ReflectStatus s = t->SetField(obj, "btnChon", Value(someObject));
//   if (!s) log(s.message);  // s.code: UnknownField, WrongValueType ...
//   t->Call(obj, "deleteclick");
//
// This library depends only on the header-only Object/Ref/Math of the core.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Watched.h"
#include "engine/data/reflection/Value.h"

namespace engine {

template <class T>
class Reflector;

// A field holding a resource by its path under the assets root, for
// components that keep only the path. Typed handles (sprites, clips) use
// their own FieldTraits with kind Resource.
struct ResourcePath {
  std::string path;
  bool operator==(const ResourcePath&) const = default;
};

// Listeners: a list of persistent calls (engine/data/PersistentListeners.h),
// read from data as target path, component type, method and argument.
enum class FieldKind { None, Bool, Int, Float, String, Vec2, Vec3, Color, Ref, Resource, List, Listeners };
const char* FieldKindName(FieldKind k);

enum class ReflectErrc {
  Ok,
  UnknownType,
  UnknownField,
  WrongValueType,
  UnknownMethod,
  WrongArgumentType,
  CannotCreate,
};

struct ReflectStatus {
  ReflectErrc code = ReflectErrc::Ok;
  std::string message;  // one line, names the type and member

  bool ok() const { return code == ReflectErrc::Ok; }
  explicit operator bool() const { return ok(); }
  static ReflectStatus Ok() { return {}; }
  static ReflectStatus Fail(ReflectErrc c, std::string m) { return {c, std::move(m)}; }
};

// Maps objects of a copied tree to their copies (Instantiate). Objects
// outside the tree map to themselves.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual Object* Map(Object* original) const = 0;
};

struct FieldInfo;

// How a field type is read, written and copied. Specialise for new types:
//   static constexpr FieldKind kind;
//   static void Describe(FieldInfo&);                  // element/ref/resource details
//   static Value Get(const M&);
//   static std::string Set(M&, const Value&);          // "" or why the value does not fit
//   static void Remap(M&, const RefRemap&);            // fix Refs after a copy
template <class M, class Enable = void>
struct FieldTraits;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::None;
  FieldKind element = FieldKind::None;      // element kind of a List
  const std::type_info* refType = nullptr;  // target type of Ref fields (and lists of them)
  bool (*acceptsObject)(const Object*) = nullptr;  // Ref fields: can this object be stored?
  std::string resourceType;                 // Resource fields: e.g. "Sprite", "AudioClip"

  std::function<Value(const Object&)> get;
  std::function<std::string(Object&, const Value&)> set;
  std::function<void(const Object&, Object&, const RefRemap&)> copy;
};

struct MethodInfo {
  std::string name;
  // Argument kind: None (no argument), Bool, Int, Float, String or Ref (object).
  FieldKind arg = FieldKind::None;
  const std::type_info* objectType = nullptr;  // Ref arguments
  std::function<std::string(Object&, const Value&)> invoke;  // "" or the argument fault
};

class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  int executionOrder() const { return executionOrder_; }
  TypeInfo& SetExecutionOrder(int order) {
    executionOrder_ = order;
    return *this;
  }

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const FieldInfo* FindField(std::string_view name) const;
  bool HasMethod(std::string_view name) const;

  // A new default-constructed instance, or null for abstract types.
  std::unique_ptr<Object> Create() const { return factory_ ? factory_() : nullptr; }
  bool creatable() const { return static_cast<bool>(factory_); }

  ReflectStatus GetField(const Object& obj, std::string_view field, Value& out) const;
  ReflectStatus SetField(Object& obj, std::string_view field, const Value& value) const;
  // Calls `method` with `arg` (Kind::None for no argument). Among methods of
  // that name the first whose argument fits is called; a method without an
  // argument also accepts a call that passes one.
  ReflectStatus Call(Object& obj, std::string_view method, const Value& arg = {}) const;
  // Copies every reflected field from src to dst (both of this type) and
  // remaps Refs into the copied tree.
  void CopyFields(const Object& src, Object& dst, const RefRemap& remap) const;

  // Used by Reflector.
  void AddField(FieldInfo f);
  void AddMethod(MethodInfo m) { methods_.push_back(std::move(m)); }
  void SetFactory(std::function<std::unique_ptr<Object>()> f) { factory_ = std::move(f); }
  void SetName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
  std::type_index type_;
  int executionOrder_ = 0;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::function<std::unique_ptr<Object>()> factory_;
};

// ---- field traits -------------------------------------------------------

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static void Describe(FieldInfo&) {}
  static Value Get(const bool& v) { return v; }
  static std::string Set(bool& f, const Value& v) {
    if (auto* b = v.AsBool()) {
      f = *b;
      return {};
    }
    return std::string("expected a bool, got ") + v.KindName();
  }
  static void Remap(bool&, const RefRemap&) {}
};

namespace detail {
template <class M>
inline constexpr bool kIntegerField =
    (std::is_integral_v<M> && !std::is_same_v<M, bool>) || std::is_enum_v<M>;

template <class M>
std::string SetInteger(M& f, const Value& v) {
  using U = std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>;
  using I = typename U::type;
  long double n;
  if (auto* i = v.AsInt()) {
    n = static_cast<long double>(*i);
  } else if (auto* d = v.AsFloat()) {
    // Compared without a conversion: a double beyond int64 has no integer value.
    if (std::trunc(*d) != *d) return "expected an integer, got a fraction";
    n = static_cast<long double>(*d);
  } else {
    return std::string("expected an integer, got ") + v.KindName();
  }
  if (n < static_cast<long double>(std::numeric_limits<I>::min()) ||
      n > static_cast<long double>(std::numeric_limits<I>::max())) {
    return "integer out of range";
  }
  f = static_cast<M>(static_cast<I>(n));
  return {};
}
}  // namespace detail

template <class M>
struct FieldTraits<M, std::enable_if_t<detail::kIntegerField<M>>> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void Describe(FieldInfo&) {}
  static Value Get(const M& v) { return static_cast<long long>(v); }
  static std::string Set(M& f, const Value& v) { return detail::SetInteger(f, v); }
  static void Remap(M&, const RefRemap&) {}
};

template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void Describe(FieldInfo&) {}
  static Value Get(const M& v) { return static_cast<double>(v); }
  static std::string Set(M& f, const Value& v) {
    if (auto n = v.AsNumber()) {
      f = static_cast<M>(*n);
      return {};
    }
    return std::string("expected a number, got ") + v.KindName();
  }
  static void Remap(M&, const RefRemap&) {}
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static void Describe(FieldInfo&) {}
  static Value Get(const std::string& v) { return v; }
  static std::string Set(std::string& f, const Value& v) {
    if (auto* s = v.AsString()) {
      f = *s;
      return {};
    }
    return std::string("expected a string, got ") + v.KindName();
  }
  static void Remap(std::string&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
  static void Describe(FieldInfo&) {}
  static Value Get(const Vec2& v) { return v; }
  static std::string Set(Vec2& f, const Value& v) {
    if (auto* p = v.AsVec2()) {
      f = *p;
      return {};
    }
    if (auto* p3 = v.AsVec3()) {
      f = p3->xy();
      return {};
    }
    return std::string("expected a Vec2, got ") + v.KindName();
  }
  static void Remap(Vec2&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
  static void Describe(FieldInfo&) {}
  static Value Get(const Vec3& v) { return v; }
  static std::string Set(Vec3& f, const Value& v) {
    if (auto* p = v.AsVec3()) {
      f = *p;
      return {};
    }
    if (auto* p2 = v.AsVec2()) {
      f = Vec3(*p2);
      return {};
    }
    return std::string("expected a Vec3, got ") + v.KindName();
  }
  static void Remap(Vec3&, const RefRemap&) {}
};

template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static void Describe(FieldInfo&) {}
  static Value Get(const Color& v) { return v; }
  static std::string Set(Color& f, const Value& v) {
    if (auto* c = v.AsColor()) {
      f = *c;
      return {};
    }
    return std::string("expected a Color, got ") + v.KindName();
  }
  static void Remap(Color&, const RefRemap&) {}
};

template <>
struct FieldTraits<ResourcePath> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo&) {}
  static Value Get(const ResourcePath& v) { return v.path; }
  static std::string Set(ResourcePath& f, const Value& v) {
    if (auto* s = v.AsString()) {
      f.path = *s;
      return {};
    }
    if (v.IsNone()) {
      f.path.clear();
      return {};
    }
    return std::string("expected a resource path, got ") + v.KindName();
  }
  static void Remap(ResourcePath&, const RefRemap&) {}
};

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Ref;
  static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
  static void Describe(FieldInfo& f) {
    f.refType = &typeid(T);
    f.acceptsObject = &Accepts;
  }
  static Value Get(const Ref<T>& v) { return Ref<Object>(v.Get()); }
  static std::string Set(Ref<T>& f, const Value& v) {
    if (v.IsNone()) {
      f = nullptr;
      return {};
    }
    auto* o = v.AsObject();
    if (!o) return std::string("expected an object reference, got ") + v.KindName();
    if (!o->Get()) {
      f = nullptr;
      return {};
    }
    T* t = dynamic_cast<T*>(o->Get());
    if (!t) return "the referenced object is not of the field's type";
    f = t;
    return {};
  }
  static void Remap(Ref<T>& f, const RefRemap& m) {
    if (Object* o = f.Get()) f = dynamic_cast<T*>(m.Map(o));
  }
};

// A watched field reads and writes as its value; a write through reflection
// is counted like any other.
template <class T>
struct FieldTraits<Watched<T>> {
  using Inner = FieldTraits<T>;
  static constexpr FieldKind kind = Inner::kind;
  static void Describe(FieldInfo& f) { Inner::Describe(f); }
  static Value Get(const Watched<T>& v) { return Inner::Get(v.value()); }
  static std::string Set(Watched<T>& f, const Value& v) {
    T t = f.value();
    std::string why = Inner::Set(t, v);
    if (why.empty()) f = std::move(t);
    return why;
  }
  static void Remap(Watched<T>& f, const RefRemap& m) {
    if constexpr (Inner::kind == FieldKind::Ref || Inner::kind == FieldKind::List) {
      T t = f.value();
      Inner::Remap(t, m);
      f = std::move(t);
    }
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  using ET = FieldTraits<E>;
  static constexpr FieldKind kind = FieldKind::List;
  static void Describe(FieldInfo& f) {
    f.element = ET::kind;
    ET::Describe(f);
  }
  static Value Get(const std::vector<E>& v) {
    Value::List l;
    l.reserve(v.size());
    for (const auto& e : v) l.push_back(ET::Get(e));
    return l;
  }
  static std::string Set(std::vector<E>& f, const Value& v) {
    auto* l = v.AsList();
    if (!l) return std::string("expected a list, got ") + v.KindName();
    std::vector<E> out(l->size());
    for (size_t i = 0; i < l->size(); ++i) {
      std::string err = ET::Set(out[i], (*l)[i]);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    f = std::move(out);
    return {};
  }
  static void Remap(std::vector<E>& f, const RefRemap& m) {
    for (auto& e : f) ET::Remap(e, m);
  }
};

// ---- method arguments ---------------------------------------------------

namespace detail {

template <class A, class Enable = void>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static bool Fits(const Value& v) { return v.AsBool() != nullptr; }
  static bool From(const Value& v) { return *v.AsBool(); }
};
template <class A>
struct ArgTraits<A, std::enable_if_t<kIntegerField<A>>> {
  static constexpr FieldKind kind = FieldKind::Int;
  static bool Fits(const Value& v) {
    if (v.AsInt()) return true;
    if (auto* d = v.AsFloat()) return *d == static_cast<double>(static_cast<int64_t>(*d));
    return false;
  }
  static A From(const Value& v) {
    A a{};
    SetInteger(a, v);
    return a;
  }
};
template <class A>
struct ArgTraits<A, std::enable_if_t<std::is_floating_point_v<A>>> {
  static constexpr FieldKind kind = FieldKind::Float;
  static bool Fits(const Value& v) { return v.IsNumber(); }
  static A From(const Value& v) { return static_cast<A>(*v.AsNumber()); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool Fits(const Value& v) { return v.AsString() != nullptr; }
  static std::string From(const Value& v) { return *v.AsString(); }
};
template <>
struct ArgTraits<std::string_view> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool Fits(const Value& v) { return v.AsString() != nullptr; }
  static std::string_view From(const Value& v) { return *v.AsString(); }
};
template <class T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static constexpr FieldKind kind = FieldKind::Ref;
  static const std::type_info* Type() { return &typeid(T); }
  static bool Fits(const Value& v) {
    if (v.IsNone()) return true;
    auto* o = v.AsObject();
    return o && (!o->Get() || dynamic_cast<T*>(o->Get()));
  }
  static T* From(const Value& v) {
    auto* o = v.AsObject();
    return o ? dynamic_cast<T*>(o->Get()) : nullptr;
  }
};
template <class T>
struct ArgTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Ref;
  static const std::type_info* Type() { return &typeid(T); }
  static bool Fits(const Value& v) { return ArgTraits<T*>::Fits(v); }
  static Ref<T> From(const Value& v) { return Ref<T>(ArgTraits<T*>::From(v)); }
};

template <class T>
T& Downcast(Object& o) {
  return static_cast<T&>(o);
}
template <class T>
const T& Downcast(const Object& o) {
  return static_cast<const T&>(o);
}

std::string DemangledShortName(const std::type_info& t);

template <class B>
B ReflectBaseOf(void (*)(Reflector<B>&));

}  // namespace detail

// ---- Reflector ----------------------------------------------------------

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  Reflector& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
    using Tr = FieldTraits<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Tr::kind;
    Tr::Describe(f);
    f.get = [member](const Object& o) { return Tr::Get(detail::Downcast<C>(o).*member); };
    f.set = [member](Object& o, const Value& v) { return Tr::Set(detail::Downcast<C>(o).*member, v); };
    f.copy = [member](const Object& src, Object& dst, const RefRemap& remap) {
      M& d = detail::Downcast<C>(dst).*member;
      d = detail::Downcast<C>(src).*member;
      Tr::Remap(d, remap);
    };
    info_.AddField(std::move(f));
    return *this;
  }

  template <class R, class C>
  Reflector& Method(std::string name, R (C::*fn)()) {
    return MethodNoArg<C>(std::move(name), [fn](C& c) { (c.*fn)(); });
  }
  template <class R, class C>
  Reflector& Method(std::string name, R (C::*fn)() const) {
    return MethodNoArg<C>(std::move(name), [fn](C& c) { (c.*fn)(); });
  }
  template <class R, class C, class A>
  Reflector& Method(std::string name, R (C::*fn)(A)) {
    return MethodOneArg<C, A>(std::move(name), [fn](C& c, auto&& a) { (c.*fn)(std::forward<decltype(a)>(a)); });
  }
  template <class R, class C, class A>
  Reflector& Method(std::string name, R (C::*fn)(A) const) {
    return MethodOneArg<C, A>(std::move(name), [fn](C& c, auto&& a) { (c.*fn)(std::forward<decltype(a)>(a)); });
  }

  // Lower runs first within a frame or physics step (default 0).
  Reflector& ExecutionOrder(int order) {
    info_.SetExecutionOrder(order);
    return *this;
  }

  // Adds B's fields and methods (B must be a base of T with its own Reflect).
  template <class B>
  Reflector& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    Reflector<B> rb(info_);
    B::Reflect(rb);
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class C, class F>
  Reflector& MethodNoArg(std::string name, F call) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = std::move(name);
    m.invoke = [call](Object& o, const Value&) -> std::string {
      call(detail::Downcast<C>(o));
      return {};
    };
    info_.AddMethod(std::move(m));
    return *this;
  }
  template <class C, class A, class F>
  Reflector& MethodOneArg(std::string name, F call) {
    static_assert(std::is_base_of_v<C, T>);
    using D = std::remove_cvref_t<A>;
    using AT = detail::ArgTraits<D>;
    MethodInfo m;
    m.name = std::move(name);
    m.arg = AT::kind;
    if constexpr (AT::kind == FieldKind::Ref) m.objectType = AT::Type();
    m.invoke = [call](Object& o, const Value& v) -> std::string {
      if (!AT::Fits(v)) {
        return std::string("expected ") + FieldKindName(AT::kind) + ", got " + v.KindName();
      }
      D arg = AT::From(v);
      call(detail::Downcast<C>(o), arg);
      return {};
    };
    info_.AddMethod(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

// ---- Registry -----------------------------------------------------------

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers T under `name` (calling T::Reflect when T has one). Adding the
  // same type again returns its entry (renaming it when it had only the
  // automatic name); a name taken by another type keeps the first.
  template <class T>
  TypeInfo& Add(std::string name) {
    static_assert(std::is_base_of_v<Object, T>);
    if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) {
      if (autoNamed_.count(existing) && existing->name() != name) Rename(*existing, std::move(name));
      autoNamed_.erase(existing);
      return *existing;
    }
    TypeInfo& info = Insert(std::move(name), typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.SetFactory([] { return std::unique_ptr<Object>(new T()); });
    }
    if constexpr (requires { &T::Reflect; }) {
      using B = decltype(detail::ReflectBaseOf(&T::Reflect));
      static_assert(std::is_base_of_v<B, T>);
      Reflector<B> r(info);
      T::Reflect(r);
    }
    return info;
  }

  // T's entry, registering it under its own class name when new.
  template <class T>
  TypeInfo& Ensure() {
    if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) return *existing;
    TypeInfo& info = Add<T>(detail::DemangledShortName(typeid(T)));
    autoNamed_.insert(&info);
    return info;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The entry of an object's dynamic type.
  const TypeInfo* TypeOf(const Object& o) const { return Find(std::type_index(typeid(o))); }

  std::vector<const TypeInfo*> Types() const;

  // A new instance of the type registered as `name`.
  Result<std::unique_ptr<Object>> Create(std::string_view name) const;

 private:
  TypeInfo* FindMutable(std::type_index type);
  TypeInfo& Insert(std::string name, const std::type_info& type);
  void Rename(TypeInfo& info, std::string name);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_set<const TypeInfo*> autoNamed_;
};

}  // namespace engine
