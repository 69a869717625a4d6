#pragma once
// The text form of answers (RequestJson): plain values read and written as
// texts.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/json/Json.h"

namespace game::detail {

// Text of a plain value: a text as is, a number in the runtime's general
// form (engine::text::ToString: 3, 1.5, 1E+21), a boolean as
// "true"/"false"; "" for null, objects and arrays.
std::string ScalarText(const engine::json::JsonValue& node);
std::string ScalarText(const nlohmann::ordered_json& node);

// Compact JSON with every plain value written as a JSON string.
void WriteAllAsText(const engine::json::JsonValue& node, std::string& out);
void WriteAllAsText(const nlohmann::ordered_json& node, std::string& out);

// "true" / "false" in any letter case, surrounding spaces allowed.
std::optional<bool> ReadBool(std::string_view text);

}  // namespace game::detail
