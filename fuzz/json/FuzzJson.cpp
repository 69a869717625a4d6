// The fast JSON reader on any text: it accepts or refuses, never crashes,
// and what it accepts writes out as JSON it reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "game/net/TextForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tree = engine::json::Parse(text);
  if (!tree) return 0;

  const std::string written = engine::json::Write(*tree);
  auto again = engine::json::Parse(written);
  if (!again || engine::json::Write(*again) != written) std::abort();

  std::string asText;
  game::detail::WriteAllAsText(*tree, asText);
  if (!engine::json::Parse(asText)) std::abort();
  (void)game::detail::ScalarText(*tree);
  return 0;
}
