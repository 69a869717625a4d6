#include "engine/text/Format.h"
#include "engine/text/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::text {
namespace {

using Pieces = std::vector<std::string>;

TEST(Strings, SplitKeepsEmptyPieces) {
  struct Case {
    const char* text;
    char separator;
    Pieces expected;
  };
  const Case cases[] = {
      {"a*b*c", '*', {"a", "b", "c"}},
      {"a,,b", ',', {"a", "", "b"}},
      {"", ',', {""}},
      {",", ',', {"", ""}},
      {"abc", ',', {"abc"}},
      {"-x-", '-', {"", "x", ""}},
      {"rong*RongLua*3", '*', {"rong", "RongLua", "3"}},
      {R"({"a":"b"})", '"', {"{", "a", ":", "b", "}"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.text, c.separator), c.expected) << c.text;
  }
}

TEST(Strings, SplitByString) {
  struct Case {
    const char* text;
    const char* separator;
    Pieces expected;
  };
  const Case cases[] = {
      {"a\nb\n", "\n", {"a", "b", ""}},
      {"a--b----c", "--", {"a", "b", "", "c"}},
      {"aaa", "aa", {"", "a"}},  // matches do not overlap
      {"abc", "", {"abc"}},
      {"", "xy", {""}},
      {"một, hai, ba", ", ", {"một", "hai", "ba"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.text, std::string_view(c.separator)), c.expected) << c.text;
  }
}

TEST(Strings, Utf8LengthAndSubstring) {
  const std::string text = "Không thể kết nối tới máy chủ";
  EXPECT_EQ(text.size(), 41u);
  EXPECT_EQ(Utf8Length(text), 29u);
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Substring(text, 0, 5), "Không");
  EXPECT_EQ(Utf8Substring(text, 6, 3), "thể");
  EXPECT_EQ(Utf8Substring(text, 26), "chủ");
  EXPECT_EQ(Utf8Substring(text, 26, 100), "chủ");  // clamped
  EXPECT_EQ(Utf8Substring(text, 40, 2), "");
  EXPECT_EQ(Utf8Substring("😀ab", 1, 1), "a");  // a four-byte sequence is one code point
  // Broken sequences count byte by byte and are kept as they are.
  const std::string broken =
      "a\xC3"
      "b\xE1\xBB";
  EXPECT_EQ(Utf8Length(broken), 5u);
  EXPECT_EQ(Utf8Substring(broken, 1, 2),
            "\xC3"
            "b");
  EXPECT_EQ(ToUpper(broken),
            "A\xC3"
            "B\xE1\xBB");
}

TEST(Strings, CaseMapsVietnamese) {
  // Every letter of the Vietnamese alphabet with every tone mark; the upper
  // line was written by Python's str.upper() from the lower one.
  const std::string lower =
      "aàáảãạăằắẳẵặâầấẩẫậbcdđeèéẻẽẹêềếểễệghiìíỉĩịklmnoòóỏõọôồốổỗộơờớởỡợpqrstuưừứửữựvxyỳýỷỹỵ";
  const std::string upper =
      "AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬBCDĐEÈÉẺẼẸÊỀẾỂỄỆGHIÌÍỈĨỊKLMNOÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢPQRSTUƯỪỨỬỮỰVXYỲÝỶỸỴ";
  EXPECT_EQ(ToUpper(lower), upper);
  EXPECT_EQ(ToLower(upper), lower);
  EXPECT_EQ(ToUpper("Không thể kết nối tới máy chủ"), "KHÔNG THỂ KẾT NỐI TỚI MÁY CHỦ");
  EXPECT_EQ(ToLower("ĐĂNG NHẬP"), "đăng nhập");
  // Decomposed text: the base letter changes, the combining mark stays.
  EXPECT_EQ(ToUpper("a\xCC\x81"), "A\xCC\x81");
  // Other Latin letters and characters without case.
  EXPECT_EQ(ToUpper("ßÿœǆ123 !"), "ßŸŒǄ123 !");
  EXPECT_EQ(ToLower("ŸŒǄǅ×"), "ÿœǆǆ×");
  EXPECT_EQ(ToUpper(U'ı'), U'I');
  EXPECT_EQ(ToLower(U'İ'), U'i');
}

TEST(Strings, CompositeFormat) {
  EXPECT_EQ(Format("{0:00}:{1:00}", 5, 7), "05:07");
  EXPECT_EQ(Format("{0:00}:{1:00}", 1.0f, 0.0f), "01:00");
  EXPECT_EQ(Format("{0}d:{1:D2}h:{2:D2}:{3:D2}s", 2, 3, 4, 5), "2d:03h:04:05s");
  EXPECT_EQ(Format("{0:F2}K", 1.5), "1.50K");
  EXPECT_EQ(Format("{0:N0} vàng", 1234567), "1,234,567 vàng");
  EXPECT_EQ(Format("{1} {0} {1}", "a", std::string("b")), "b a b");
  EXPECT_EQ(Format("{0} {1} {2}", true, 'x', 0.1f), "True x 0.1");
  EXPECT_EQ(Format("{{0}} {0}", 9), "{0} 9");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
  // Malformed or missing: written as they are.
  EXPECT_EQ(Format("{1} {x} {-1} {0", 1), "{1} {x} {-1} {0");
  EXPECT_EQ(Format("a } b", 1), "a } b");
}

}  // namespace
}  // namespace engine::text
