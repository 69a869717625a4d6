// A text that is not JSON is refused with the place where reading stopped,
// so a broken template or scene file can be found.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Json.h"

namespace engine::json {
namespace {

struct FaultCase {
  const char* name;
  std::string text;
  const char* error;
};

class ParseErrorTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ParseErrorTest, NamesLineAndColumn) {
  auto parsed = Parse(GetParam().text);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), GetParam().error);
  Arena arena;  // read into an arena: the same refusal
  auto inArena = Parse(GetParam().text, arena);
  ASSERT_FALSE(inArena);
  EXPECT_EQ(inArena.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseErrorTest,
    ::testing::Values(
        FaultCase{"DoubleComma", R"({"name": "X",, })",
                  "parse error at line 1, column 14: not valid JSON"},
        FaultCase{"SecondLine", "{\"a\": 1,\n  \"b\": tru}",
                  "parse error at line 2, column 8: not valid JSON"},
        FaultCase{"TrailingText", "[1] x", "parse error at line 1, column 5: not valid JSON"},
        FaultCase{"Empty", "", "parse error at line 1, column 1: not valid JSON"},
        FaultCase{"TooDeep",
                  std::string(kMaxDepth + 1, '[') + "1" + std::string(kMaxDepth + 1, ']'),
                  "parse error at line 1, column 258: nested too deeply"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::json
