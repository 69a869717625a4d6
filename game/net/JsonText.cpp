#include "game/net/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

namespace game::detail {

using Json = nlohmann::ordered_json;

engine::Result<Json> ParseJson(std::string_view text) {
  bool tooDeep = false;
  Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  Json parsed = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
  if (tooDeep) return engine::Result<Json>::Fail("json nested too deeply");
  if (parsed.is_discarded()) return engine::Result<Json>::Fail("not valid json");
  return engine::Result<Json>::Ok(std::move(parsed));
}

namespace {

template <class F>
std::string ShortestOf(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const F magnitude = std::fabs(value);
  // Plain decimals for the ordinary range, exponent form beyond it.
  const bool fixed = magnitude == 0 || (magnitude >= F(1e-6) && magnitude < F(1e21));
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value,
                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  if (result.ec != std::errc()) return "0";
  std::string text(buffer, result.ptr);
  if (text == "-0") text = "0";
  return text;
}

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string ShortestText(double value) {
  return ShortestOf(value);
}
std::string ShortestText(float value) {
  return ShortestOf(value);
}

std::string ScalarText(const Json& node) {
  switch (node.type()) {
    case Json::value_t::string:
      return node.get_ref<const Json::string_t&>();
    case Json::value_t::boolean:
      return node.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(node.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(node.get<std::uint64_t>());
    case Json::value_t::number_float:
      return ShortestText(node.get<double>());
    default:
      return {};
  }
}

std::string Quote(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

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

std::optional<int> ReadInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  long long magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec != std::errc()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<double> ReadDouble(std::string_view text) {
  text = Trim(text);
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
  // digits [. digits] [e [sign] digits], at least one digit in the mantissa.
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++mantissaDigits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && IsDigit(body[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < body.size() && IsDigit(body[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return text.front() == '-' ? -value : value;
}

std::optional<bool> ReadBool(std::string_view text) {
  text = Trim(text);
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
  return std::nullopt;
}

}  // namespace game::detail
