// The news article parser on any article text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/signin/NewsArticle.h"

// Parses the input bytes as an article and tests each picture's link as a web address; results are
// dropped, so only crashes or hangs count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view noidung(reinterpret_cast<const char*>(data), size);
  for (const game::NewsItem& item : game::ParseNewsArticle(noidung)) {
    if (item.kind == game::NewsItem::Kind::Picture) (void)game::IsWebAddress(item.link);
  }
  return 0;
}
