#pragma once
// EventJson: the JSON value of pushed-event data and of emit payloads.
// PushEvent: a pushed event as a handler gets it (name and data).
//
// Rules
// - Handles to places in a tree, like RequestJson: copying a handle refers to
//   the same place; `e["a"]`, `e[i]` (array element, or the i-th member of an
//   object) never change the tree; assigning to a member or position writes,
//   and assigning an EventJson there copies its value.
// - Values keep their JSON kind: texts are JSON strings, numbers JSON numbers
//   (a float is stored as the double of its shortest text, so 0.1f stays
//   0.1), booleans JSON booleans. Objects keep their member order.
// - ToString() is the compact JSON text of the value: a string value keeps
//   its quotes ("\"abc\""), a number is bare (12, 1.5). Str() is the content
//   of a string value and "" for anything else.
// - Handlers read each field in one of three ways:
//     Text()    plain text: the value's text with its quotes stripped
//               (NetworkManager::CatDauNgoacKep of ToString()), so "12" and
//               12 both give "12". For a string value this is its content,
//               complete even when it holds a quote or an escape.
//     Int(), Float(), Double()
//               bare number: the JSON text read as a number; the server must
//               send an unquoted number ("12" fails). Int() takes only whole
//               numbers in 32-bit range.
//     Inner()   the value's text split at '"', element 1: the content of a
//               quoted string; a bare number fails.
// - Reading a value that is not there (a missing key, a position past the
//   end), or one that does not fit the reading, throws PushDataError. A
//   handler's reading thus ends the handling of that push at that step and
//   keeps what it applied before; RunPushHandler catches it and logs which
//   place failed. Has(), Exists() and the Is...() tests never throw.
// - Parse() returns a failure value for text that is not JSON.

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/net/JsonHandle.h"

namespace game {

// A pushed value is missing or of the wrong kind for the way it is read.
class PushDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EventJson : private detail::JsonHandle {
 public:
  // A new tree holding an empty object.
  EventJson();
  static EventJson Array();
  // A string value, e.g. the payload of an emit that carries one text.
  static EventJson CreateStringObject(std::string_view text);
  static engine::Result<EventJson> Parse(std::string_view text);

  EventJson(const EventJson&) = default;
  EventJson(EventJson&&) noexcept = default;
  ~EventJson() = default;
  EventJson& operator=(const EventJson& other) &;
  EventJson& operator=(EventJson&& other) & noexcept;
  EventJson& operator=(const EventJson& value) &&;

  EventJson& operator=(const char* text);
  EventJson& operator=(const std::string& text);
  EventJson& operator=(std::string_view text);
  template <class T>
  requires std::is_arithmetic_v<T> EventJson& operator=(T value) {
    if constexpr (std::is_same_v<T, bool>) {
      SetBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
      SetFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      SetDouble(static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
      SetInt(static_cast<long long>(value));
    } else {
      SetUnsigned(static_cast<unsigned long long>(value));
    }
    return *this;
  }

  EventJson operator[](std::string_view key) const;
  EventJson operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  EventJson operator[](int index) const;

  // Appends to this array (a missing place becomes an array first).
  template <class T>
  void Add(T&& value) {
    (*this)[CountOrZero()] = std::forward<T>(value);
  }

  bool Exists() const;
  bool Has(std::string_view key) const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsNull() const;

  // Members of an object, elements of an array, 0 for a plain value.
  // Throws PushDataError when missing.
  int Count() const;
  // Member names of an object in order (empty for other values).
  // Throws PushDataError when missing.
  std::vector<std::string> Keys() const;

  // Throw PushDataError when missing.
  std::string ToString() const;
  std::string Str() const;

  // The three readings (see above); throw PushDataError on failure.
  std::string Text() const;
  std::string Inner() const;
  int Int() const;
  float Float() const;
  double Double() const;

  // "a.b[2]" for log lines.
  std::string Where() const { return PathText(); }

 private:
  explicit EventJson(detail::JsonHandle handle) : detail::JsonHandle(std::move(handle)) {}
  explicit EventJson(detail::JsonValue&& root);
  const detail::JsonValue& Get() const;  // throws PushDataError when missing
  [[noreturn]] void Fail(std::string_view why) const;
  int CountOrZero() const;
  void SetBool(bool value);
  void SetFloat(float value);
  void SetDouble(double value);
  void SetInt(long long value);
  void SetUnsigned(unsigned long long value);
};

struct PushEvent {
  std::string name;
  EventJson data;
};

// Runs handler(event). A PushDataError (or any other exception) ends only
// this handling: it is logged with the event's name, and nothing is thrown
// on. Returns false when the handling was cut short.
bool RunPushHandler(const PushEvent& event, const std::function<void(const PushEvent&)>& handler);

}  // namespace game
