// The fast JSON reader on any text: it accepts or refuses, never crashes,
// and what it accepts writes out as JSON it reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/net/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace game::detail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tree = ParseTree(text);
  if (!tree) return 0;

  const std::string written = WriteJson(*tree);
  auto again = ParseTree(written);
  if (!again || WriteJson(*again) != written) std::abort();

  std::string asText;
  WriteAllAsText(*tree, asText);
  if (!ParseTree(asText)) std::abort();
  (void)ScalarText(*tree);
  return 0;
}
