// The nesting limit of parsed answers and pushes is counted while they are
// read; it must refuse exactly what a check on every event of nlohmann's
// parser refuses.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/Json.h"
#include "game/net/RequestJson.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The reference: the parser's own depth for every event.
bool AcceptedByEventCheck(const std::string& text) {
  bool tooDeep = false;
  Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
    if (depth > engine::json::kMaxDepth) tooDeep = true;
    return depth <= engine::json::kMaxDepth;
  };
  Json j = Json::parse(text, limit, false);
  return !tooDeep && !j.is_discarded();
}

std::string Nest(int levels, const std::string& inner, bool objects = false) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += objects ? R"({"k":)" : "[";
  s += inner;
  for (int i = 0; i < levels; ++i) s += objects ? "}" : "]";
  return s;
}

TEST(JsonDepth, ScanAgreesWithTheParsersDepthAtTheLimit) {
  const int n = engine::json::kMaxDepth;
  std::vector<std::string> texts;
  for (int levels : {n - 1, n, n + 1, n + 2}) {
    for (const char* inner : {"", "1", R"("s")", "true", "null", "{}", "[]", R"({"a":1})",
                              R"("tricky ]]]] \" [[[[")", "-2.5e3"}) {
      texts.push_back(Nest(levels, inner));
      texts.push_back(Nest(levels, inner, true));
    }
    texts.push_back(Nest(levels, R"(1,"x",[2])"));
    texts.push_back(" " + Nest(levels, "\t\n0\r") + " ");
  }
  for (const std::string& t : texts) {
    EXPECT_EQ(engine::json::Parse(t).ok(), AcceptedByEventCheck(t))
        << t.substr(t.size() / 2 - 20, 60);
  }
  EXPECT_TRUE(RequestJson::Parse(Nest(n, "1")).ok());
  EXPECT_FALSE(RequestJson::Parse(Nest(n + 1, "1")).ok());
}

TEST(JsonDepth, BracketsInsideStringsDoNotCount) {
  const std::string many(1000, '[');
  EXPECT_TRUE(engine::json::Parse(R"({"a":")" + many + R"("})").ok());
  EXPECT_TRUE(engine::json::Parse(R"(["\\", ")" + many + R"("])").ok());
  EXPECT_FALSE(engine::json::Parse(R"(["\")" + many).ok()) << "an unterminated string";
}

}  // namespace
}  // namespace game
