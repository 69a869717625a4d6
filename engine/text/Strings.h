#pragma once
// Text helpers with the runtime's semantics: splitting that keeps empty pieces
// and UTF-8 aware length, substring and case mapping (Vietnamese included).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// The ASCII white space of the runtime's number parsing: space, tab, line
// feed, vertical tab, form feed and carriage return.
bool IsSpace(char c);
// text without the white space above at either end.
std::string_view Trim(std::string_view text);

// Like String.Split(char): "a,,b" -> {"a", "", "b"}, "" -> {""}.
std::vector<std::string> Split(std::string_view text, char separator);
// Like String.Split(string): non-overlapping matches from the left; an empty
// separator gives the whole text as the only piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// Counts in code points (for every Vietnamese letter this equals the runtime's
// UTF-16 length). A byte that is not part of a valid UTF-8 sequence counts as
// one code point and is kept as it is by the functions below.
std::size_t Utf8Length(std::string_view text);

// Code points [start, start + length), clamped to the text (never fails).
std::string Utf8Substring(std::string_view text, std::size_t start,
                          std::size_t length = std::string_view::npos);

// Invariant simple case mapping for ASCII, Latin-1 Supplement, Latin
// Extended-A and -B and Latin Extended Additional (all precomposed Vietnamese
// letters: ă â đ ê ô ơ ư with the five tone marks). Other code points, such as
// combining marks, are copied unchanged.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

}  // namespace engine::text
