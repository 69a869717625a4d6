// Invariant number parsing on any text; a finite value read back from its
// general form ("R": the shortest text that reads back) is the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/Number.h"

namespace {

template <class Parse>
void RoundTrip(std::string_view text, Parse parse) {
  auto value = parse(text);
  if (!value || !std::isfinite(*value)) return;
  auto back = parse(engine::text::ToString(*value));
  // Negative zero and zero are both fine; any other difference is a fault.
  if (!back || *back != *value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::text;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto i = ParseInt(text)) {
    if (ParseInt(ToString(*i)) != i) std::abort();
  }
  if (auto l = ParseLong(text)) {
    if (ParseLong(ToString(*l)) != l) std::abort();
  }
  RoundTrip(text, [](std::string_view t) { return ParseDouble(t); });
  RoundTrip(text, [](std::string_view t) { return ParseFloat(t); });
  return 0;
}
