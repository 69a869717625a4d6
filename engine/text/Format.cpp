/*
 * Expands placeholders in one left-to-right pass. FormatList finds each index and format text, and
 * the chosen argument's Write passes the format to the number function for its stored kind. Text
 * inserted from an argument goes straight to the output and is not scanned again, so braces in it
 * come out as they are.
 */
#include "engine/text/Format.h"

#include "engine/text/Number.h"

namespace engine::text {

std::string FormatArg::Write(std::string_view format) const {
  switch (kind_) {
    case Kind::Text:
      return std::string(text_);
    case Kind::Signed:
      return FormatSigned(signed_, format);
    case Kind::Unsigned:
      return FormatUnsigned(unsigned_, format);
    case Kind::Float:
      return ToString(float_, format);
    case Kind::Double:
      return ToString(double_, format);
  }
  return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      out.push_back('}');
      // A lone closing brace is kept, and a pair advances by two to yield one.
      i += i + 1 < format.size() && format[i + 1] == '}' ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // "{index[:format]}"
    const std::size_t close = format.find('}', i + 1);
    // An unclosed brace ends the scan: "a{0" comes out unchanged.
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const std::size_t colon = inside.find(':');
    std::string_view index = inside.substr(0, colon);
    while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
    // For "{1:00}" the index is "1" and the format "00". The first-digit check keeps signs and
    // leading spaces from reaching ParseInt, so "{ 1}" is left as written while "{1 }" names
    // argument 1.
    const std::optional<int> n =
        !index.empty() && index[0] >= '0' && index[0] <= '9' ? ParseInt(index) : std::nullopt;
    if (!n || *n < 0 || static_cast<std::size_t>(*n) >= args.size()) {
      out.append(format.substr(i, close - i + 1));  // left as written
    } else {
      const std::string_view spec =
          colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
      out += args[static_cast<std::size_t>(*n)].Write(spec);
    }
    i = close + 1;
  }
  return out;
}

}  // namespace engine::text
