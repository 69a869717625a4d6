/*
 * Checks the JSON scanner, which validates text and cuts arrays into raw elements. Validity is not
 * written out by hand for the tricky and mutated texts: the same text goes to
 * nlohmann::json::accept and the two verdicts must match. The remaining tests state their expected
 * results directly, for numbers out of double's range, for splitting and for nesting depth. The
 * scanner is called through two small wrappers that fix the depth limit.
 */
#include "engine/json/Scan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace engine::json {
namespace {

// The limit the Socket.IO packet codec scans its payloads with.
constexpr int kPayloadDepth = 512;

bool IsValidJson(std::string_view text) {
  return IsValid(text, kPayloadDepth);
}

// The elements are views and own no characters, so the text has to outlive them. The test that
// reads their contents passes a string literal for that reason.
std::optional<std::vector<std::string_view>> JsonArrayElements(std::string_view text) {
  return ArrayElements(text, kPayloadDepth);
}

// The scanner must agree with a full JSON parser on what is valid.
TEST(JsonScan, AgreesWithAFullParserOnTrickyTexts) {
  // Mostly near misses beside their valid forms: leading zeros and cut-off exponents, clipped
  // literals, bad escapes, lone surrogates, raw control characters, ill-formed UTF-8, misplaced
  // commas and extra closing brackets. A new entry needs no expected value, since the reference
  // parser supplies it.
  const std::vector<std::string> texts = {"",
                                          " ",
                                          "0",
                                          "-0",
                                          "01",
                                          "-",
                                          "1.",
                                          ".5",
                                          "1.5e",
                                          "1e+5",
                                          "1E-5",
                                          "-12.5e3",
                                          "+1",
                                          "true",
                                          "tru",
                                          "truex",
                                          "null",
                                          "nul",
                                          "false",
                                          "\"\"",
                                          "\"abc",
                                          "\"a\\\"b\"",
                                          "\"\\u00e9\"",
                                          "\"\\u00g9\"",
                                          "\"\\x\"",
                                          "\"\\/\"",
                                          "\"\\uD83D\\uDE00\"",
                                          "\"\\uD83D\"",
                                          "\"\\uDE00\"",
                                          "\"\\uD83Dx\"",
                                          "\"tab\there\"",
                                          "\"line\nbreak\"",
                                          "\"Rồng Lửa\"",
                                          "\"\xC3\"",
                                          "\"\xC0\xAF\"",
                                          "\"\xED\xA0\x80\"",
                                          "\"\xF4\x90\x80\x80\"",
                                          "\"\xFF\"",
                                          "[]",
                                          "[ ]",
                                          "[1,]",
                                          "[,1]",
                                          "[1 2]",
                                          "[[[]]]",
                                          "[1,[2,{\"a\":[3]}]]",
                                          "{}",
                                          "{\"a\":1}",
                                          "{\"a\" : 1 , \"b\":[true,null]}",
                                          "{\"a\"}",
                                          "{\"a\":}",
                                          "{a:1}",
                                          "{\"a\":1,}",
                                          "{,}",
                                          "[\"e\",{\"k\":\"]\"}]",
                                          " [1] ",
                                          "[1] x",
                                          "[1]]",
                                          "{\"a\":1}}",
                                          "[\"x\"\n,\t1\r]",
                                          "\"\\\\\"",
                                          "\"\\\\\\\"\"",
                                          "123456789012345678901234567890"};
  for (const std::string& t : texts) {
    EXPECT_EQ(IsValidJson(t), nlohmann::json::accept(t)) << "text: " << t;
  }
  // The one difference: the grammar allows numbers beyond double's range,
  // which that parser refuses; the payload is passed on as it came.
  EXPECT_TRUE(IsValidJson("[1e400]"));
}

TEST(JsonScan, AgreesWithAFullParserOnMutatedDocuments) {
  const std::vector<std::string> seeds = {
      R"(["Info",{"xeminfo":{"id":"12","ten":"Rồng \"Lửa\"","sao":5,"list":[1,2.5e3,-0.1,true,false,null]}}])",
      R"({"a":[{"b":{"c":"\u00e9\n\t\\"}},[],{}],"d":"\uD83D\uDE00"})"};
  // The fixed seed gives the same edits on every run, so a failing text comes up again.
  std::mt19937 rng(12345);
  // Made of JSON punctuation, digits, the letters of true, false and null, and some non-ASCII
  // bytes. Edits drawn from it tend to stay close to valid JSON, where two parsers are most likely
  // to differ, and can also break UTF-8 sequences.
  const std::string alphabet = "[]{}\",:\\01239eE.-+ tnfaulrs\xC3\xA9\x80";
  int checked = 0;
  for (const std::string& seed : seeds) {
    for (int i = 0; i < 20000; ++i) {
      std::string t = seed;
      // One to three edits, as rng() % 3 is 0, 1 or 2. With so few, some texts remain valid, so
      // both verdicts get exercised.
      const int edits = 1 + static_cast<int>(rng() % 3);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = rng() % t.size();
        switch (rng() % 3) {
          case 0:
            t[at] = alphabet[rng() % alphabet.size()];
            break;
          case 1:
            t.erase(at, 1);
            break;
          default:
            t.insert(at, 1, alphabet[rng() % alphabet.size()]);
            break;
        }
        // The next edit takes rng() % t.size(), which would divide by zero on an empty text.
        if (t.empty()) t = "x";
      }
      // ASSERT ends the test at the first disagreement, so one fault does not print thousands of
      // texts.
      ASSERT_EQ(IsValidJson(t), nlohmann::json::accept(t)) << "text: " << t;
      ++checked;
    }
  }
  // Two seeds of 20000 rounds each; a seed added above changes this total.
  EXPECT_EQ(checked, 40000);
}

TEST(JsonScan, SplitsArraysIntoRawElements) {
  // Commas and brackets inside strings or nested values must not split an element. Blanks around
  // an element are dropped, but those within it stay, as in "[1, 2]", and escapes are left
  // undecoded.
  const auto e = JsonArrayElements(R"( [ "Info" , {"k":"a,b]"} ,[1, 2],  -3.5e1 ,"x\"y" ] )");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(*e, (std::vector<std::string_view>{"\"Info\"", "{\"k\":\"a,b]\"}", "[1, 2]", "-3.5e1",
                                               "\"x\\\"y\""}));
  // An empty array is a success with no elements, unlike the refusals below, which return no list
  // at all.
  EXPECT_EQ(JsonArrayElements("[]")->size(), 0u);
  EXPECT_FALSE(JsonArrayElements("{\"a\":1}").has_value());
  EXPECT_FALSE(JsonArrayElements("[1,]").has_value());
  // Text after the closing bracket refuses the whole input; the first array is not returned on its
  // own.
  EXPECT_FALSE(JsonArrayElements("[1] [2]").has_value());
  EXPECT_FALSE(JsonArrayElements("[\"\xFF\"]").has_value());
}

TEST(JsonScan, RefusesNestingBeyondTheLimitWithoutCrashing) {
  // 500 levels fit under the limit of 512. A scanner that recursed once per bracket with no limit
  // could run out of stack on the 100000 levels below.
  const std::string ok = std::string(500, '[') + std::string(500, ']');
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(IsValidJson(ok));
  EXPECT_FALSE(IsValidJson(deep));
  EXPECT_FALSE(JsonArrayElements(deep).has_value());
}

}  // namespace
}  // namespace engine::json
