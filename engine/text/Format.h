#pragma once
// Composite formatting: Format("{0:00}:{1:00}", minutes, seconds).
// A placeholder is "{index}" or "{index:format}" with a format of Number.h;
// "{{" and "}}" write single braces. A placeholder that is malformed or names
// a missing argument is copied to the output as it is (never throws).

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::text {

class FormatArg {
 public:
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  FormatArg(char c) : kind_(Kind::Text), char_(c), text_(&char_, 1) {}
  FormatArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(float v) : kind_(Kind::Float), float_(v) {}
  template <std::integral T>
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = v;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = v;
    }
  }
  FormatArg(const FormatArg&) = delete;
  FormatArg& operator=(const FormatArg&) = delete;

  // The argument written with `format` (ignored for text).
  std::string Write(std::string_view format) const;

 private:
  enum class Kind { Text, Signed, Unsigned, Float, Double };
  Kind kind_ = Kind::Text;
  char char_ = 0;
  std::string_view text_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  float float_ = 0;
  double double_ = 0;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(format, list);
  }
}

}  // namespace engine::text
