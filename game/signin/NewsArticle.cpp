/*
 * Reads an article's marked-up text into a flat list of items in reading order, and tells which
 * picture addresses may be fetched. The parser makes one pass over the lines, looking one line
 * ahead to decide on line breaks. It never rejects input: a marker with missing parts still yields
 * an item with empty fields.
 */
#include "game/signin/NewsArticle.h"

#include "engine/text/Number.h"
#include "engine/text/Strings.h"

namespace game {

std::vector<NewsItem> ParseNewsArticle(std::string_view noidung) {
  const std::vector<std::string> lines = engine::text::Split(noidung, '\n');
  auto isPicture = [](const std::string& line) { return line.starts_with("link"); };
  std::vector<NewsItem> items;
  bool inBlock = false;  // the last item is a text block still taking lines
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (isPicture(line)) {
      const std::vector<std::string> parts = engine::text::Split(line, '#');
      NewsItem item;
      item.kind = NewsItem::Kind::Picture;
      if (parts.size() > 1) item.link = parts[1];
      if (parts.size() > 2) {
        const std::vector<std::string> size = engine::text::Split(parts[2], 'x');
        auto w = engine::text::ParseInt(size[0]);
        // "200x100" sets both sizes; "200" alone or a negative number leaves the item unsized but
        // keeps its link.
        auto h = size.size() > 1 ? engine::text::ParseInt(size[1]) : std::nullopt;
        if (w && h && *w >= 0 && *h >= 0) {
          item.width = *w;
          item.height = *h;
          item.sized = true;
        }
      }
      items.push_back(std::move(item));
      inBlock = false;
    } else if (line.starts_with("demuc")) {
      const std::vector<std::string> parts = engine::text::Split(line, '#');
      NewsItem item;
      item.kind = NewsItem::Kind::Heading;
      if (parts.size() > 1) item.text = parts[1];
      items.push_back(std::move(item));
      inBlock = false;
    } else {
      // While inBlock is set the last item is a text block, which is what makes items.back() below
      // valid.
      if (!inBlock) {
        items.push_back(NewsItem{});
        inBlock = true;
      }
      std::string& block = items.back().text;
      block += line;
      const bool last = i + 1 == lines.size();
      // Lines "a", "b" and then a picture give "a\nb"; with a heading after them the block is
      // "a\nb\n".
      if (!last && !isPicture(lines[i + 1])) block += '\n';
    }
  }
  return items;
}

bool IsWebAddress(std::string_view link) {
  const std::string lower = engine::text::ToLower(link.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace game
