#pragma once
// RequestJson: the JSON node of requests and answers on the request road and
// of plain-GET answers.
//
// Rules
// - A RequestJson is a handle to one place in a tree. Copying a handle (copy
//   construction, or assigning one variable to another) makes a second handle
//   to the same place: `RequestJson data = ans["data"];` reads and writes
//   ans's "data".
// - `node[key]` and `node[i]` give handles to a member and to a position
//   (an array element, or the i-th member of an object in member order).
//   Reading never changes the tree: a missing place reads as the empty text
//   "", 0, false and 0 members. Writing through a missing place creates it,
//   with the objects and arrays on the way; a write through a value of
//   another kind (a member of a text, say) is refused and logged.
// - Assigning to a member or position writes: `j["data"]["dao"] = 3;`.
//   Assigning a RequestJson to a member copies that node's value into it.
//   Assigning a plain value (text, number, bool) to a handle variable writes
//   through it too: `RequestJson x = j["a"]; x = 5;` sets j's "a".
// - Objects keep their members in the order they were first set.
// - Every plain value is held and written as a JSON string: numbers in the
//   runtime's general form with "." (engine::text::ToString: 3 -> "3",
//   1.5f -> "1.5", 0.1f -> "0.1", 1e21 -> "1E+21"), booleans as "true" /
//   "false". Parsed answers may carry real numbers,
//   booleans and null; the text form writes them as strings as well ("3",
//   "true"), null stays null.
// - Views of a value: AsString() is the text of a text, number or boolean
//   ("" for missing, null, objects and arrays); AsInt() is that text read as
//   a whole 32-bit number (0 when it is not one: "3.5" and "12abc" give 0);
//   AsFloat() / AsDouble() read it as a decimal number with "." (0 when it is
//   not one; engine::text::ParseDouble, so "1e999" is infinity); AsBool() is true for "true", false
//   for "false" (any letter case), and otherwise true exactly when the text is not empty.
// - Parse() returns a failure value for text that is not JSON; it never
//   throws.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/net/JsonHandle.h"

namespace game {

class RequestJson : private detail::JsonHandle {
 public:
  // A new tree holding an empty object.
  RequestJson();
  // A new tree holding an empty array.
  static RequestJson Array();
  static engine::Result<RequestJson> Parse(std::string_view text);

  RequestJson(const RequestJson&) = default;
  RequestJson(RequestJson&&) noexcept = default;
  ~RequestJson() = default;
  // Between handle variables: the left one now refers to the right one's place.
  RequestJson& operator=(const RequestJson& other) &;
  RequestJson& operator=(RequestJson&& other) & noexcept;
  // To a member or position (`j["a"] = other;`): copies other's value there.
  RequestJson& operator=(const RequestJson& value) &&;

  RequestJson& operator=(const char* text);
  RequestJson& operator=(const std::string& text);
  RequestJson& operator=(std::string_view text);
  template <class T>
  requires std::is_arithmetic_v<T> RequestJson& operator=(T value) {
    if constexpr (std::is_same_v<T, bool>) {
      SetText(value ? "true" : "false");
    } else if constexpr (std::is_floating_point_v<T>) {
      SetText(NumberText(static_cast<double>(value), std::is_same_v<T, float>));
    } else if constexpr (std::is_signed_v<T>) {
      SetText(std::to_string(static_cast<long long>(value)));
    } else {
      SetText(std::to_string(static_cast<unsigned long long>(value)));
    }
    return *this;
  }

  RequestJson operator[](std::string_view key) const;
  RequestJson operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  RequestJson operator[](int index) const;

  // Appends value to this array (a missing place becomes an array first).
  void Add(const RequestJson& value);
  template <class T>
  void Add(T&& value) {
    (*this)[Count()] = std::forward<T>(value);
  }

  bool Exists() const;
  bool Has(std::string_view key) const;
  bool IsObject() const;
  bool IsArray() const;
  // Members of an object, elements of an array, 0 for anything else.
  int Count() const;
  // Member names of an object in order; empty for anything else.
  std::vector<std::string> Keys() const;
  // (name, member) pairs of an object in order; empty for anything else.
  std::vector<std::pair<std::string, RequestJson>> Members() const;
  // Members of an object or elements of an array, in order.
  std::vector<RequestJson> Children() const;

  std::string AsString() const;
  int AsInt() const;
  float AsFloat() const;
  double AsDouble() const;
  bool AsBool() const;
  bool operator==(std::string_view text) const { return AsString() == text; }

  // Compact JSON text; every plain value as a JSON string. A missing place
  // gives "" (nothing to write).
  std::string ToString() const;
  // The node at this place for a read-only walk, nullptr when missing; valid
  // until the tree is next written.
  const detail::JsonValue* Node() const { return Find(); }

 private:
  explicit RequestJson(detail::JsonHandle handle) : detail::JsonHandle(std::move(handle)) {}
  explicit RequestJson(detail::JsonValue&& root);
  void SetText(std::string text);
  static std::string NumberText(double value, bool single);
};

}  // namespace game
