#pragma once
// Readings of single values of a parsed tree that the data readers share
// (sprite data, materials, shaders, animator controllers, the client
// configuration): the kind checks the tree leaves to its user.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/json/Json.h"

namespace engine::json {

// A number written without fraction or exponent that fits 64 signed bits;
// nullopt for anything else.
inline std::optional<std::int64_t> WholeNumber(const JsonValue& v) {
  if (v.kind() == JsonValue::Kind::Int) return v.Int();
  if (v.kind() == JsonValue::Kind::Unsigned &&
      v.Unsigned() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return static_cast<std::int64_t>(v.Unsigned());
  }
  return std::nullopt;
}

// Any number as a float; nullopt for a non-number or one beyond float's range.
inline std::optional<float> FloatNumber(const JsonValue& v) {
  if (!v.IsNumber()) return std::nullopt;
  const double d = v.NumberAsDouble();
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace engine::json
