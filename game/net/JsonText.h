#pragma once
// Text helpers shared by RequestJson and EventJson: parsing with a depth
// limit, number text, and the two ways of writing a tree.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"

namespace game::detail {

// Nesting deeper than this is refused: the writers recurse.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text (UTF-8). Fails on malformed text and on nesting deeper
// than kMaxJsonDepth; never throws.
engine::Result<nlohmann::ordered_json> ParseJson(std::string_view text);

// Shortest decimal text that reads back as the same value, "." as the
// separator, no exponent for ordinary magnitudes (1.5, 0.1, 3, 1e+21).
std::string ShortestText(double value);
std::string ShortestText(float value);

// Text of a plain value: a text as is, a number as ShortestText (whole
// numbers without a point), a boolean as "true"/"false"; "" for null,
// objects and arrays.
std::string ScalarText(const nlohmann::ordered_json& node);

// Compact JSON with every plain value written as a JSON string.
void WriteAllAsText(const nlohmann::ordered_json& node, std::string& out);
// Compact JSON with values as they are.
std::string WriteJson(const nlohmann::ordered_json& node);
// A JSON string literal of text (quotes and escapes; bad UTF-8 replaced).
std::string Quote(std::string_view text);

// Whole 32-bit number: optional surrounding spaces, optional sign, digits.
std::optional<int> ReadInt(std::string_view text);
// Decimal number with "." (optional sign, fraction, exponent; surrounding
// spaces allowed). No thousands separators, no infinities or NaN.
std::optional<double> ReadDouble(std::string_view text);
// "true" / "false" in any letter case, surrounding spaces allowed.
std::optional<bool> ReadBool(std::string_view text);

}  // namespace game::detail
