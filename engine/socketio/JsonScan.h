#pragma once
// A strict JSON validator (RFC 8259, UTF-8 checked) that can also split a
// top-level array into its elements without building a document: the packet
// codec runs it on every pushed event.

#include <optional>
#include <string_view>
#include <vector>

namespace engine::socketio {

// Whether `text` is exactly one JSON value, with optional surrounding
// whitespace. Nesting deeper than 512 levels is refused.
bool IsValidJson(std::string_view text);

// The elements of `text` when it is a valid JSON array, as slices of it
// without surrounding whitespace; nullopt when it is not.
std::optional<std::vector<std::string_view>> JsonArrayElements(std::string_view text);

}  // namespace engine::socketio
