/*
 * Turns JSON text into an ordered tree and back, keeping members in the order they were written.
 * ParseJson first scans the raw bytes for nesting and only then runs the parser, so the recursive
 * writers get trees of bounded depth from it. WriteAllAsText builds on ScalarText and Quote to
 * turn plain values into strings, whereas WriteJson leaves their kinds as they are.
 */
#include "game/net/JsonText.h"

#include <nlohmann/json.hpp>

#include "engine/text/Number.h"

namespace game::detail {

using Json = nlohmann::ordered_json;

namespace {

// Whether some key or value of the text sits inside more than kMaxJsonDepth
// arrays and objects. Exact for valid JSON (strings and their escapes are
// skipped); for anything else the parser's verdict decides. One pass over
// the bytes, far cheaper than a parser callback on every token.
bool TooDeep(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case ',':
      case ':':
        break;
      case ']':
      case '}':
        --depth;
        break;
      case '"':
        if (depth > kMaxJsonDepth) return true;
        // Steps over the whole string so that brackets inside it are not counted. A backslash
        // skips the next byte too, so an escaped quote does not end the string; the outer loop
        // then moves past the closing quote.
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          if (text[i] == '\\') ++i;
        }
        break;
      case '[':
      case '{':
        // The test comes before the increment because the bracket itself sits at the current
        // depth. With the limit at 256, a 257th nested array is still accepted if empty, but a
        // value inside it sees depth 257 and is refused.
        if (depth > kMaxJsonDepth) return true;
        ++depth;
        break;
      default:  // a number, true, false or null
        if (depth > kMaxJsonDepth) return true;
        break;
    }
  }
  return false;
}

}  // namespace

engine::Result<Json> ParseJson(std::string_view text) {
  if (TooDeep(text)) return engine::Result<Json>::Fail("json nested too deeply");
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions turned off the parser reports bad text through a discarded value, so this test
  // must come before the tree is used.
  if (parsed.is_discarded()) return engine::Result<Json>::Fail("not valid json");
  return engine::Result<Json>::Ok(std::move(parsed));
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ScalarText(const Json& node) {
  switch (node.type()) {
    case Json::value_t::string:
      return node.get_ref<const Json::string_t&>();
    case Json::value_t::boolean:
      return node.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(node.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      // Signed and unsigned integers are read separately so that values above the signed 64-bit
      // maximum, such as 18446744073709551615, keep their digits.
      return std::to_string(node.get<std::uint64_t>());
    case Json::value_t::number_float:
      return engine::text::ToString(node.get<double>());
    default:
      return {};
  }
}

std::string Quote(std::string_view text) {
  // The replace handler matters: the library's default is to throw on invalid UTF-8 when dumping.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Recurses through containers and appends to one shared buffer. {"a":1,"b":[true,null]} becomes
// {"a":"1","b":["true",null]}: null stays bare, which keeps it distinct from an empty text.
void WriteAllAsText(const Json& node, std::string& out) {
  switch (node.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : node.items()) {
        if (!first) out += ',';
        first = false;
        out += Quote(key);
        out += ':';
        WriteAllAsText(value, out);
      }
      out += '}';
      return;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& value : node) {
        if (!first) out += ',';
        first = false;
        WriteAllAsText(value, out);
      }
      out += ']';
      return;
    }
    case Json::value_t::string:
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      out += Quote(ScalarText(node));
      return;
    default:
      out += "null";
      return;
  }
}

std::string WriteJson(const Json& node) {
  return node.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<bool> ReadBool(std::string_view text) {
  text = Trim(text);
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      // Only the first argument is lowered, and only in ASCII, so the second must be passed in
      // lower case.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(text, "true")) return true;
  if (equalsNoCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace game::detail
