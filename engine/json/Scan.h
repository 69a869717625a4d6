#pragma once
// Checking JSON text without building a tree: whether a text is JSON, and
// the elements of a top-level array as slices of the text. The Socket.IO
// packet codec runs it on every pushed event and passes the payload on as it
// came. It accepts the grammar of Parse (Json.h), with two differences:
// numbers are checked against the grammar only (1e400 passes), and the
// nesting limit is the caller's.

#include <optional>
#include <string_view>
#include <vector>

namespace engine::json {

// Whether `text` is exactly one JSON value, with optional surrounding
// whitespace and at most `maxDepth` arrays and objects nested.
bool IsValid(std::string_view text, int maxDepth);

// The elements of `text` when it is a valid JSON array (as above), as slices
// of it without surrounding whitespace; nullopt when it is not.
std::optional<std::vector<std::string_view>> ArrayElements(std::string_view text, int maxDepth);

}  // namespace engine::json
