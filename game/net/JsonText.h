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

// Text of a plain value: a text as is, a number in the runtime's general
// form (engine::text::ToString: 3, 1.5, 1E+21), a boolean as
// "true"/"false"; "" for null, objects and arrays.
std::string ScalarText(const nlohmann::ordered_json& node);

// Compact JSON with every plain value written as a JSON string.
void WriteAllAsText(const nlohmann::ordered_json& node, std::string& out);
// Compact JSON with values as they are.
std::string WriteJson(const nlohmann::ordered_json& node);
// A JSON string literal of text (quotes and escapes; bad UTF-8 replaced).
std::string Quote(std::string_view text);

// "true" / "false" in any letter case, surrounding spaces allowed.
std::optional<bool> ReadBool(std::string_view text);

}  // namespace game::detail
