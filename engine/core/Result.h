#pragma once
// A value or an error text. Operations that can fail on outside input return
// this instead of throwing.

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
 public:
  static Result Ok(T value) { return Result(std::move(value)); }
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  explicit Result(T v) : value_(std::move(v)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
