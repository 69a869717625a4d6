/*
 * Checks JSON by recursive descent, moving one cursor over the text and building no values. Value
 * picks a rule from the first byte; Array and Object call it back for what they contain. A false
 * result is final: the cursor stays wherever the rule stopped, so callers give up at once. Value
 * skips no whitespace itself, so its callers do that on both sides, which lets ArrayElements cut
 * exact slices from the offsets before and after it.
 */
#include "engine/json/Scan.h"

#include <cstdint>

#include "engine/json/detail/Grammar.h"

namespace engine::json {
namespace {

using namespace detail;

class Scanner {
 public:
  Scanner(std::string_view text, int maxDepth)
      : p_(reinterpret_cast<const unsigned char*>(text.data())),
        end_(p_ + text.size()),
        begin_(p_),
        maxDepth_(maxDepth) {}

  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool AtEnd() const { return p_ == end_; }
  bool Peek(char c) const { return p_ < end_ && *p_ == static_cast<unsigned char>(c); }
  void Skip() { ++p_; }
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

  // depth counts the containers already open around this value, and Array and Object receive it
  // with themselves included. With maxDepth 1, [1] passes and [[1]] fails at the inner bracket.
  bool Value(int depth) {
    if (p_ >= end_) return false;
    switch (*p_) {
      case '{':
        return Object(depth + 1);
      case '[':
        return Array(depth + 1);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default: {
        bool whole = true;
        // Takes the longest number at the cursor and leaves the rest to the caller: for 01 it ends
        // after the 0, and the 1 then fails as neither a separator nor the end.
        const unsigned char* end = NumberEnd(p_, end_, whole);
        if (end == nullptr) return false;
        p_ = end;
        return true;
      }
    }
  }

 private:
  bool Word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size()) return false;
    if (std::string_view(reinterpret_cast<const char*>(p_), w.size()) != w) return false;
    p_ += w.size();
    return true;
  }

  bool String() {
    ++p_;  // opening quote
    for (;;) {
      p_ = SkipPlain(p_, end_);
      if (p_ == end_) return false;
      const unsigned char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        // Moves past the whole escape, so an escaped quote is never taken for the closing one.
        if (detail::Escape(p_, end_) < 0) return false;
      } else if (c < 0x80) {
        return false;  // a control character
      } else {
        const int length = Utf8Sequence(p_, end_);
        if (length == 0) return false;
        p_ += length;
      }
    }
  }

  bool Array(int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    Space();
    if (Peek(']')) {
      ++p_;
      return true;
    }
    for (;;) {
      if (!Value(depth)) return false;
      Space();
      // After a comma the loop goes back to Value, which refuses a bracket, so [1,] fails.
      if (Peek(',')) {
        ++p_;
        Space();
        continue;
      }
      if (Peek(']')) {
        ++p_;
        return true;
      }
      return false;
    }
  }

  bool Object(int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    Space();
    if (Peek('}')) {
      ++p_;
      return true;
    }
    for (;;) {
      // Names are checked as strings but not compared, so duplicates pass.
      if (!Peek('"') || !String()) return false;
      Space();
      if (!Peek(':')) return false;
      ++p_;
      Space();
      if (!Value(depth)) return false;
      Space();
      if (Peek(',')) {
        ++p_;
        Space();
        continue;
      }
      if (Peek('}')) {
        ++p_;
        return true;
      }
      return false;
    }
  }

  const unsigned char* p_;
  const unsigned char* end_;
  const unsigned char* begin_;
  int maxDepth_;
};

}  // namespace

bool IsValid(std::string_view text, int maxDepth) {
  Scanner s(text, maxDepth);
  s.Space();
  if (!s.Value(0)) return false;
  s.Space();
  return s.AtEnd();
}

std::optional<std::vector<std::string_view>> ArrayElements(std::string_view text, int maxDepth) {
  Scanner s(text, maxDepth);
  s.Space();
  if (!s.Peek('[')) return std::nullopt;
  s.Skip();
  // The slices point into the caller's text and are valid only while its storage lives.
  std::vector<std::string_view> out;
  s.Space();
  if (s.Peek(']')) {
    s.Skip();
  } else {
    for (;;) {
      const std::size_t start = s.Offset();
      // The outer array was opened here, not by Array, so its level is passed by hand: an array
      // inside it is checked at depth 2.
      if (!s.Value(1)) return std::nullopt;
      out.push_back(text.substr(start, s.Offset() - start));
      s.Space();
      if (s.Peek(',')) {
        s.Skip();
        s.Space();
        continue;
      }
      if (s.Peek(']')) {
        s.Skip();
        break;
      }
      return std::nullopt;
    }
  }
  s.Space();
  if (!s.AtEnd()) return std::nullopt;
  return out;
}

}  // namespace engine::json
