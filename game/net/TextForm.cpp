/*
 * Turns JSON values into texts for two representations, the engine's JsonValue and nlohmann's
 * ordered_json, through parallel overloads that have to be kept in step. WriteAllAsText walks
 * objects and arrays and sends numbers and booleans through ScalarText before quoting them, while
 * null stays bare: {"a":1,"b":[true,null]} becomes {"a":"1","b":["true",null]}. ReadBool goes the
 * other way for booleans.
 */
#include "game/net/TextForm.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/text/Number.h"
#include "engine/text/Strings.h"

namespace game::detail {

using Json = nlohmann::ordered_json;
using engine::json::AppendQuoted;
using engine::json::JsonValue;

std::string ScalarText(const JsonValue& node) {
  switch (node.kind()) {
    case JsonValue::Kind::String:
      return std::string(node.Str());
    case JsonValue::Kind::Bool:
      return node.Bool() ? "true" : "false";
    case JsonValue::Kind::Int:
      return std::to_string(node.Int());
    case JsonValue::Kind::Unsigned:
      return std::to_string(node.Unsigned());
    case JsonValue::Kind::Double:
      return engine::text::ToString(node.Double());
    default:
      return {};
  }
}

std::string ScalarText(const Json& node) {
  switch (node.type()) {
    case Json::value_t::string:
      return node.get_ref<const Json::string_t&>();
    case Json::value_t::boolean:
      return node.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(node.get<std::int64_t>());
    // Unsigned numbers need their own case: 18446744073709551615 fits std::uint64_t, but read as
    // std::int64_t it would come out as -1.
    case Json::value_t::number_unsigned:
      return std::to_string(node.get<std::uint64_t>());
    case Json::value_t::number_float:
      return engine::text::ToString(node.get<double>());
    default:
      return {};
  }
}

void WriteAllAsText(const JsonValue& node, std::string& out) {
  engine::json::WriteStructure(node, out, [](const JsonValue& leaf, std::string& o) {
    switch (leaf.kind()) {
      // Null can't go through ScalarText, which returns an empty text for it; the output would
      // then hold "" where the value was null.
      case JsonValue::Kind::Null:
        o += "null";
        return;
      case JsonValue::Kind::String:
        AppendQuoted(leaf.Str(), o);
        return;
      default:
        AppendQuoted(ScalarText(leaf), o);
        return;
    }
  });
}

void WriteAllAsText(const Json& node, std::string& out) {
  switch (node.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : node.items()) {
        // The comma goes before every member but the first, so an empty object gives {} and no
        // comma trails.
        if (!first) out += ',';
        first = false;
        AppendQuoted(key, out);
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
      AppendQuoted(ScalarText(node), out);
      return;
    // Besides null, this takes the kinds ScalarText has no text for, such as binary values, so a
    // member's key is still followed by a value.
    default:
      out += "null";
      return;
  }
}

std::optional<bool> ReadBool(std::string_view text) {
  text = engine::text::Trim(text);
  // Folds only the letters A to Z of a, so b must be given in lower case. The locale plays no
  // part.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(text, "true")) return true;
  if (equalsNoCase(text, "false")) return false;
  // Other texts, such as "1" or an empty one, give no value, which lets the caller tell them from
  // a real false.
  return std::nullopt;
}

}  // namespace game::detail
