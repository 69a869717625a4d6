// The engine's tree reader and writer, and the text form of RequestJson, must agree with
// nlohmann's strict parser and compact writer: the same texts accepted, the
// same values (kinds of numbers included), member order and repeated names
// kept the same way, the same text written back.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/net/TextForm.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define VELMORA_TEST_LEAK_CHECK 1
#endif
#endif

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Same kinds and values all the way down; doubles bit for bit.
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& where = "") {
  if (a.type() != b.type()) {
    return ::testing::AssertionFailure()
           << where << ": kind " << a.type_name() << " vs " << b.type_name();
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": member count";
    auto ib = b.items().begin();
    for (const auto& [key, value] : a.items()) {
      if (key != ib.key()) return ::testing::AssertionFailure() << where << ": name " << key;
      if (auto r = SameTree(value, ib.value(), where + "." + key); !r) return r;
      ++ib;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": element count";
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto r = SameTree(a[i], b[i], where + "[" + std::to_string(i) + "]"); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    if (x != y || std::signbit(x) != std::signbit(y)) {
      return ::testing::AssertionFailure() << where << ": " << x << " vs " << y;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

Json ToNlohmann(const engine::json::JsonValue& node) {
  using Kind = engine::json::JsonValue::Kind;
  switch (node.kind()) {
    case Kind::Null:
      return Json();
    case Kind::Bool:
      return Json(node.Bool());
    case Kind::Int:
      return Json(node.Int());
    case Kind::Unsigned:
      return Json(node.Unsigned());
    case Kind::Double:
      return Json(node.Double());
    case Kind::String:
      return Json(std::string(node.Str()));
    case Kind::Object: {
      Json out(Json::value_t::object);
      for (const auto& m : node.Members()) out[m.key.str()] = ToNlohmann(m.value);
      return out;
    }
    case Kind::Array: {
      Json out(Json::value_t::array);
      for (const auto& e : node.Elements()) out.push_back(ToNlohmann(e));
      return out;
    }
  }
  return Json();
}

// Checks one text against nlohmann (strict, no comments) under the depth limit.
void ExpectAgrees(const std::string& text) {
  SCOPED_TRACE(::testing::Message() << "text: " << Json(text).dump(-1, ' ', true,
                                                                   Json::error_handler_t::replace));
  bool tooDeep = false;
  Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
    if (depth > engine::json::kMaxDepth) tooDeep = true;
    return true;
  };
  const Json reference = Json::parse(text, limit, /*allow_exceptions=*/false);
  const bool accepted = !tooDeep && !reference.is_discarded();

  auto tree = engine::json::Parse(text);
  ASSERT_EQ(tree.ok(), accepted) << (tree.ok() ? "accepted" : tree.error());
  // Read into an arena: the same outcome, refusal and tree.
  engine::json::Arena arena;
  auto inArena = engine::json::Parse(text, arena);
  ASSERT_EQ(inArena.ok(), accepted) << (inArena.ok() ? "accepted" : inArena.error());
  if (!accepted) {
    EXPECT_FALSE(tree.error().empty());
    EXPECT_EQ(inArena.error(), tree.error());
    return;
  }
  EXPECT_TRUE(SameTree(ToNlohmann(**inArena), reference));
  EXPECT_TRUE(SameTree(ToNlohmann(*tree), reference));
  EXPECT_EQ(engine::json::Write(*tree), reference.dump(-1, ' ', false, Json::error_handler_t::replace));
  std::string asText;
  detail::WriteAllAsText(*tree, asText);
  std::string asTextRef;
  detail::WriteAllAsText(reference, asTextRef);
  EXPECT_EQ(asText, asTextRef);
}

TEST(JsonParse, AgreesWithTheReferenceOnEdgeCases) {
  const std::string longText(40, 'x');
  const std::vector<std::string> texts = {
      // Numbers and their kinds.
      "0", "-0", "7", "-7", "12", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "1.5", "-2.5e3", "1E5", "1e+5", "1e-5",
      "4.0", "0.1", "1e400", "-1e400", "1e-400", "-1e-400", "2e-324", "4.9e-324",
      "1.7976931348623157e308", "1.7976931348623159e308", "123456789012345678901234567890",
      "0.0000001e-320", "100000000000000000000000e-400", "0.001e311", "01", "-01", "-", "1.",
      ".5", "+1", "1e", "1e+", "0x10", "Infinity", "NaN", "-a", "1.5.5", "[1e5,-0.0,3]",
      // Texts, escapes and UTF-8.
      R"("")", R"("abc")", R"("\"\\\/\b\f\n\r\t")", R"("\u0000")", R"("\u00e9\u20AC")",
      R"("\uD83D\uDE00")", R"("\uD83D")", R"("\uDE00")", R"("\uD83Dx")", R"("\uD83D\u0041")",
      R"("\u12")", R"("\uZZZZ")", R"("\x")", "\"\x01\"", "\"\x1f\"", "\"\x7f\"", "\"a\tb\"",
      "\"\xc3\xa9\"", "\"\xe1\xbb\x93ng\"", "\"\xf0\x9f\x98\x80\"", "\"\xc0\x80\"",
      "\"\xc1\xbf\"", "\"\xe0\x80\x80\"", "\"\xe0\x9f\xbf\"", "\"\xed\xa0\x80\"",
      "\"\xed\x9f\xbf\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xf4\x8f\xbf\xbf\"", "\"\xf4\x90\x80\x80\"",
      "\"\xf5\x80\x80\x80\"", "\"\x80\"", "\"\xe1\x80\"", "\"\xe1\x80", "\"\xff\"", "\"abc",
      "\"" + std::string(7, 'a') + "\"", "\"" + std::string(8, 'a') + "\"",
      "\"" + std::string(15, 'a') + "\"", "\"" + std::string(16, 'a') + "\"",
      "\"" + std::string(23, 'a') + "\"", "\"" + std::string(24, 'a') + "\"",
      "[\"" + longText + "\",\"" + longText + "\\n" + longText + "\"]",
      "{\"" + longText + "\":\"R\xe1\xbb\x93ng L\xe1\xbb\xadu 12\"}",
      // Structure and literals.
      "{}", "[]", " { } ", "[ ]", "[1,]", "[,1]", "{,}", R"({"a":1,})", R"({"a" 1})",
      R"({"a":1 "b":2})", "[1 2]", R"({"a":})", R"({1:2})", R"({"a":1}x)", R"({"a":1} )",
      " \t\n\r[ \t\n\r1 \t\n\r, \t\n\r2 \t\n\r] \t\n\r", "\f[]", "[]\v", "true", "false", "null",
      "tru", "truex", "nulls", "[true,false,null]", "", " ", "[", "]", "{", "}", "[[]]]",
      std::string("[1,\0 2]", 7), std::string("\"a\0b\"", 5),
      // A byte order mark only at the very start.
      "\xef\xbb\xbf{}", " \xef\xbb\xbf{}", "\xef\xbb{}", "\xef\xbb\xbf", "{}\xef\xbb\xbf",
      // Repeated names: first place, last value; short, long and look-alike names.
      R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"a":[2]})", R"({"":1,"":2})",
      R"({"abcdefg":1,"abcdefgh":2,"abcdefg":3})", R"({"abcdefgh1":1,"abcdefgh2":2})",
      R"({"abcdefgh1":1,"abcdefgh2":2,"abcdefgh1":3})", R"({"\u0061":1,"a":2})",
      R"({"k":1,"k\u0000":2,"k":3})",
      // Repeated names whose values (and names) are too long to keep in place.
      R"({"k":"a text well beyond twenty-three bytes","k":"and another one, longer still"})",
      R"({"a name well beyond twenty-three bytes":[1,2,3,4,5,6],)"
      R"("a name well beyond twenty-three bytes":{"x":"\u00e9 escaped and long enough"}})",
  };
  for (const std::string& text : texts) ExpectAgrees(text);
}

TEST(JsonParse, ManyMembersWithRepeatedNames) {
  // Past the first sixteen members names are found through an index.
  for (int n : {15, 16, 17, 40, 200}) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) {
      text += "\"k" + std::to_string(i % (n / 2 + 1)) + "\":" + std::to_string(i) + ",";
    }
    text += "\"k0\":\"last\"}";
    ExpectAgrees(text);
  }
}

// Mutations of realistic answers and pushes: every one either refused by
// both or read the same.
TEST(JsonParse, AgreesWithTheReferenceOnMutatedTexts) {
  const std::vector<std::string> seeds = {
      R"({"status":"0","message":"","data":{"allrong":[{"id":"rong100000","namerong":"R\u1ed3ng L\u1eeda 0","sao":"3"},)"
      R"({"id":"rong100001","nameobject":"RongLua","exp":"37"}]},"solanrequest":7})",
      "{\"vn\":\"Kh\xc3\xb4ng th\xe1\xbb\x83 k\xe1\xba\xbft n\xe1\xbb\x91i\",\"n\":-12.5e-3,"
      "\"b\":[true,false,null,{}],\"e\":\"\\\"q\\\" \\\\ \\/ \\t \\ud83d\\ude00\"}",
      R"([1,-0,18446744073709551615,-9223372036854775808,1e308,0.5,"x",[["deep"]],{"a":{"a":{}}}])",
  };
  const std::string alphabet = "{}[],:\"\\ -+.0123456789eEtrufalsn\x01\x7f\x80\xc3\xa9\xed\xff";
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text = seeds[static_cast<std::size_t>(round) % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        default:
          text.erase(at, 1);
          break;
      }
    }
    ExpectAgrees(text);
    if (HasFatalFailure()) return;
  }
}

// Any bytes, valid UTF-8 or not: the quoted form is nlohmann's.
TEST(JsonParse, QuoteAgreesWithTheReferenceOnAnyBytes) {
  std::mt19937 random(11);
  const std::string pieces[] = {"a", "\"", "\\", "\n", "\x01", "\x7f", "\xc3\xa9", "\xe1\xbb\x93",
                                "\xf0\x9f\x98\x80", "\xc3", "\xff", "\xed\xa0\x80", std::string(1, '\0')};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      if (random() % 4 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        text += pieces[random() % std::size(pieces)];
      }
    }
    const std::string reference = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    ASSERT_EQ(engine::json::Quote(text), reference)
        << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

// A tree read into an arena is read-only; a copy of it is an ordinary tree
// that outlives the arena.
TEST(JsonParse, CopiesOfAnArenaTreeOutliveTheArena) {
  const std::string text = R"({"rows":[{"name":"a text well beyond twenty-three bytes"},)"
                           R"({"n":1},{"n":2},{"n":3},{"n":4},{"n":5}],"x":"y"})";
  engine::json::JsonValue copy;
  {
    engine::json::Arena arena;
    auto tree = engine::json::Parse(text, arena);
    ASSERT_TRUE(tree) << tree.error();
    EXPECT_GT(arena.capacity(), 0u);
    copy = **tree;
  }
  copy.Find("rows")->Elements().emplace_back(std::int64_t{6});
  EXPECT_EQ(engine::json::Write(copy),
            R"({"rows":[{"name":"a text well beyond twenty-three bytes"},)"
            R"({"n":1},{"n":2},{"n":3},{"n":4},{"n":5},6],"x":"y"})");
}

// Freed blocks kept for reuse stay reachable for a leak check run while the
// program goes on (the fuzzers run one after every input).
TEST(JsonBlocks, KeptBlocksAreNoLeak) {
#ifdef VELMORA_TEST_LEAK_CHECK
  {
    auto tree = engine::json::Parse(R"([{"a":1},{"b":2},{"c":3},{"d":4}])");
    ASSERT_TRUE(tree);
  }
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
  GTEST_SKIP() << "needs the leak checker";
#endif
}

}  // namespace
}  // namespace game
