#pragma once
// Value: the generic value that reflected fields and method arguments are
// read and written through (templates, scene files, persistent listeners,
// animation events, SendMessage).
//
//   Value v = 3;             v.kind() == Value::Kind::Int
//   Value s = "Panel";       Kind::String (also resource paths)
//   Value o = Ref<Object>(someObjectOrComponent);   Kind::Object (null allowed)
//   Value l = Value::List{1, 2, 3};                 Kind::List
//
// Numbers keep whether they were written as integers; AsNumber() reads either.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Value {
 public:
  enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Color, Object, List };
  using List = std::vector<Value>;

  Value() = default;
  Value(bool v) : v_(v) {}  // NOLINT: implicit on purpose throughout
  Value(int v) : v_(int64_t{v}) {}
  Value(long v) : v_(int64_t{v}) {}
  Value(long long v) : v_(int64_t{v}) {}
  Value(unsigned v) : v_(int64_t{v}) {}
  Value(float v) : v_(double{v}) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(Vec2 v) : v_(v) {}
  Value(Vec3 v) : v_(v) {}
  Value(Color v) : v_(v) {}
  Value(Ref<Object> v) : v_(std::move(v)) {}
  Value(Object* v) : v_(Ref<Object>(v)) {}
  Value(List v) : v_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNone() const { return kind() == Kind::None; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

  // Typed reads; nullptr / nullopt when the kind differs.
  const bool* AsBool() const { return std::get_if<bool>(&v_); }
  const int64_t* AsInt() const { return std::get_if<int64_t>(&v_); }
  const double* AsFloat() const { return std::get_if<double>(&v_); }
  std::optional<double> AsNumber() const {
    if (auto* i = AsInt()) return static_cast<double>(*i);
    if (auto* f = AsFloat()) return *f;
    return std::nullopt;
  }
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }
  const Vec2* AsVec2() const { return std::get_if<Vec2>(&v_); }
  const Vec3* AsVec3() const { return std::get_if<Vec3>(&v_); }
  const Color* AsColor() const { return std::get_if<Color>(&v_); }
  const Ref<Object>* AsObject() const { return std::get_if<Ref<Object>>(&v_); }
  const List* AsList() const { return std::get_if<List>(&v_); }
  List* AsList() { return std::get_if<List>(&v_); }

  static const char* KindName(Kind k);
  const char* KindName() const { return KindName(kind()); }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Vec3, Color, Ref<Object>,
               List>
      v_;
};

inline const char* Value::KindName(Kind k) {
  switch (k) {
    case Kind::None: return "nothing";
    case Kind::Bool: return "bool";
    case Kind::Int: return "integer";
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Vec2: return "Vec2";
    case Kind::Vec3: return "Vec3";
    case Kind::Color: return "Color";
    case Kind::Object: return "object";
    case Kind::List: return "list";
  }
  return "?";
}

}  // namespace engine
