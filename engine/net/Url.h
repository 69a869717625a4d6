#pragma once
// Pieces of web addresses.

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside the unreserved characters of RFC 3986
// (A-Z a-z 0-9 - . _ ~) as %XX with upper-case hex digits, so the text can
// stand as a query value or a path segment. Unreserved text is unchanged.
std::string PercentEncode(std::string_view text);

}  // namespace engine
