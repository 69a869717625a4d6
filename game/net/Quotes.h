#pragma once
// Small text cuts used when reading pushed values.

#include <string>
#include <string_view>

namespace game {

// s split at every double quote: the second piece when there are at least
// two pieces (the text between the first two quotes, or everything after a
// lone quote), else s itself. "\"abc\"" -> "abc", "12" -> "12", "" -> "".
std::string QuotedPiece(std::string_view s);

// s with every "," replaced by ".".
std::string CommasToPoints(std::string_view s);

// s with every two-character sequence of a backslash and the letter n turned
// into a line break.
std::string LineBreaks(std::string_view s);

}  // namespace game
