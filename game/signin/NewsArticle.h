#pragma once
// The text of a news article ("noidung") as the board shows it: lines split
// at "\n"; "link#address#WxH" is a picture of W x H, "demuc#heading" a
// heading, any other line body text. Consecutive body lines make one text
// block; a line keeps its "\n" unless it is the last line or a picture line
// follows. A picture or heading ends the current block.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct NewsItem {
  enum class Kind { Text, Picture, Heading };
  Kind kind = Kind::Text;
  std::string text;  // a text block's text, or a heading
  std::string link;  // a picture's address
  int width = 0;     // a picture's size; only when `sized`
  int height = 0;
  bool sized = false;  // "WxH" read as two whole numbers
};

std::vector<NewsItem> ParseNewsArticle(std::string_view noidung);

// Whether a picture address may be downloaded: http and https only.
bool IsWebAddress(std::string_view link);

}  // namespace game
