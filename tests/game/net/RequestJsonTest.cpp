/*
 * Builds request trees through chained indexing, reads parsed answers through the same kind of
 * handle, and checks the text each tree gives back. A write creates the places that lead to it,
 * while a read of an absent place gives an empty or zero value and leaves the tree alone. Handles
 * share one tree, so the tests keep apart rebinding a variable and assigning to a member, which
 * copies. Numbers and booleans leave as quoted text, and the As readers turn text back into
 * values. Refused writes and unreadable texts are reported without throwing.
 */
#include "game/net/RequestJson.h"

#include <gtest/gtest.h>

#include <ostream>
#include "tests/CaseName.h"

namespace game {
namespace {

// Members come out in the order they were first written, and "data" appears with its first field.
// The float 0.1f is written as "0.1" without the extra digits of a double, -40.0 loses its
// fraction, and an unsigned char counts as a number and not as a character.
TEST(RequestJson, RequestTextKeepsOrderAndWritesEveryValueAsText) {
  RequestJson j;
  j["class"] = "Palvenor";
  j["method"] = "XemRong";
  j["data"]["dao"] = 3;
  j["data"]["id"] = std::string("r12");
  j["data"]["rate"] = 1.5f;
  j["data"]["tiny"] = 0.1f;
  j["data"]["dao2"] = static_cast<unsigned char>(2);
  j["data"]["ok"] = true;
  j["data"]["no"] = false;
  j["data"]["big"] = 12345678901LL;
  j["data"]["neg"] = -40.0;
  EXPECT_EQ(
      j.ToString(),
      R"({"class":"Palvenor","method":"XemRong","data":{"dao":"3","id":"r12","rate":"1.5",)"
      R"("tiny":"0.1","dao2":"2","ok":"true","no":"false","big":"12345678901","neg":"-40"}})");
}

// "data" is never added on its own: a request that writes no field under it has no such key, not
// an empty object.
TEST(RequestJson, RequestWithoutFieldsHasNoDataKey) {
  RequestJson j;
  j["class"] = "LanSu";
  j["method"] = "GetData";
  EXPECT_EQ(j.ToString(), R"({"class":"LanSu","method":"GetData"})");
  EXPECT_EQ(RequestJson().ToString(), "{}");
}

// The second write to "a" may change the kind of value, here from number to text, but it does not
// move the member behind "b".
TEST(RequestJson, OverwritingKeepsTheFirstPosition) {
  RequestJson j;
  j["a"] = 1;
  j["b"] = 2;
  j["a"] = "x";
  EXPECT_EQ(j.ToString(), R"({"a":"x","b":"2"})");
}

TEST(RequestJson, AbsentPlacesReadAsEmptyAndZeroWithoutChangingTheTree) {
  auto parsed = RequestJson::Parse(R"({"status":"0","data":{"n":"7","list":[1,2]}})");
  ASSERT_TRUE(parsed.ok());
  const RequestJson& ans = *parsed;
  EXPECT_EQ(ans["message"].AsString(), "");
  EXPECT_EQ(ans["message"].AsInt(), 0);
  EXPECT_EQ(ans["nothing"]["deeper"][3]["x"].AsString(), "");
  EXPECT_EQ(ans["nothing"]["deeper"].Count(), 0);
  EXPECT_FALSE(ans["nothing"].AsBool());
  EXPECT_FALSE(ans["nothing"].Exists());
  EXPECT_EQ(ans["data"]["list"][5].AsInt(), 0);
  EXPECT_EQ(ans["data"]["list"][-1].AsInt(), 0);
  EXPECT_EQ(ans["data"]["n"]["sub"].AsString(), "");  // a member of a text
  // The same text after all those reads proves that none of them inserted "message" or "nothing"
  // or lengthened the list.
  EXPECT_EQ(ans.ToString(), R"({"status":"0","data":{"n":"7","list":["1","2"]}})");
}

// The readers convert between kinds. A text must be a number as a whole, so "12abc" gives 0 and
// not 12, though spaces around " -7 " are ignored. A null exists but reads as empty, which only
// Exists or Has can tell from an absent member.
TEST(RequestJson, ParsedAnswerViews) {
  auto parsed = RequestJson::Parse(
      R"({"status":"0","solanrequest":12,"f":2.5,"t":true,"nul":null,"txt":"12abc",)"
      R"("fl":"3.5","neg":" -7 ","items":[{"name":"Vàng","sl":"5"},{"name":"Ngọc","sl":6}],)"
      R"("obj":{"k1":"a","k2":"b"}})");
  ASSERT_TRUE(parsed.ok());
  const RequestJson& ans = *parsed;
  EXPECT_TRUE(ans["status"] == "0");
  EXPECT_EQ(ans["solanrequest"].AsInt(), 12);
  EXPECT_EQ(ans["solanrequest"].AsString(), "12");
  EXPECT_EQ(ans["f"].AsString(), "2.5");
  EXPECT_FLOAT_EQ(ans["f"].AsFloat(), 2.5f);
  EXPECT_EQ(ans["f"].AsInt(), 0);  // not a whole number
  EXPECT_EQ(ans["t"].AsString(), "true");
  EXPECT_TRUE(ans["t"].AsBool());
  EXPECT_TRUE(ans["nul"].Exists());
  EXPECT_EQ(ans["nul"].AsString(), "");
  EXPECT_EQ(ans["txt"].AsInt(), 0);
  EXPECT_TRUE(ans["txt"].AsBool());  // not a boolean word, not empty
  EXPECT_DOUBLE_EQ(ans["fl"].AsDouble(), 3.5);
  EXPECT_EQ(ans["neg"].AsInt(), -7);
  EXPECT_EQ(ans["items"].Count(), 2);
  EXPECT_EQ(ans["items"][0]["name"].AsString(), "Vàng");
  EXPECT_EQ(ans["items"][1]["sl"].AsInt(), 6);
  EXPECT_EQ(ans["obj"][1].AsString(), "b");  // members by position
  EXPECT_EQ(ans["obj"].Keys(), (std::vector<std::string>{"k1", "k2"}));
  EXPECT_EQ(ans["obj"]["k1"].AsString(), "a");
  EXPECT_EQ(ans["items"].AsString(), "");
  EXPECT_TRUE(ans.Has("nul"));
  EXPECT_FALSE(ans.Has("absent"));
  EXPECT_FALSE(ans["status"].Has("x"));

  std::string joined;
  for (const auto& [key, value] : ans["obj"].Members())
    joined += key + "=" + value.AsString() + ";";
  EXPECT_EQ(joined, "k1=a;k2=b;");
  int total = 0;
  // The first "sl" is the text "5" and the second the number 6; both read as int and add up to 11.
  for (const RequestJson& item : ans["items"].Children()) total += item["sl"].AsInt();
  EXPECT_EQ(total, 11);
  // Null is the exception to writing values as text: it stays a bare null.
  EXPECT_EQ(ans["nul"].ToString(), "null");
}

// Zero is the result both for a real zero and for text that cannot be read, so asInt and asDouble
// cannot tell those apart.
struct NumberCase {
  const char* name;
  const char* text;
  int asInt;
  double asDouble;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class RequestJsonNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(RequestJsonNumbers, ReadsTextAsNumber) {
  RequestJson j;
  j["v"] = GetParam().text;
  EXPECT_EQ(j["v"].AsInt(), GetParam().asInt) << GetParam().text;
  EXPECT_DOUBLE_EQ(j["v"].AsDouble(), GetParam().asDouble) << GetParam().text;
}

// AsInt takes whole digits that fit an int. "2147483648" is one too many and gives 0, neither
// wrapped nor clamped, while AsDouble keeps it. "1e3" is 1000 as a double but 0 as an int, because
// an exponent is not accepted there.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestJsonNumbers,
    testing::Values(NumberCase{"Plain", "42", 42, 42}, NumberCase{"LeadingPlus", "+5", 5, 5},
                    NumberCase{"MinusZero", "-0", 0, 0},
                    NumberCase{"IntMax", "2147483647", 2147483647, 2147483647.0},
                    NumberCase{"AboveIntMax", "2147483648", 0, 2147483648.0},
                    NumberCase{"Decimal", "1.25", 0, 1.25}, NumberCase{"LeadingDot", ".5", 0, 0.5},
                    NumberCase{"Exponent", "1e3", 0, 1000}, NumberCase{"Comma", "1,5", 0, 0},
                    NumberCase{"Empty", "", 0, 0}, NumberCase{"Letters", "abc", 0, 0},
                    NumberCase{"BrokenExponent", "1e", 0, 0}, NumberCase{"Nan", "nan", 0, 0},
                    NumberCase{"Hex", "0x10", 0, 0},
                    NumberCase{"SurroundingSpace", "\t12\n", 12, 12}),
    ::testsupport::CaseName{});

// Only the word "false", in any case and with spaces around it, and the empty text read as false.
// "0" is neither, so it reads as true.
TEST(RequestJson, BoolWords) {
  RequestJson j;
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"True", true}, {" FALSE ", false}, {"false", false},
      {"", false},    {"0", true},    {"yes", true}};
  for (const auto& [text, expected] : cases) {
    j["b"] = text;
    EXPECT_EQ(j["b"].AsBool(), expected) << '"' << text << '"';
  }
}

// A handle to an absent member remembers its place, and the first write through it creates "data"
// in the shared tree.
TEST(RequestJson, HandlesShareTheirTreeAndAssignmentToAMemberCopies) {
  RequestJson request;
  RequestJson data = request["data"];  // not there yet
  data["id"] = "r1";
  EXPECT_EQ(request.ToString(), R"({"data":{"id":"r1"}})");

  RequestJson other;
  other["x"] = 1;
  // The target is a member, so the whole value is copied. The same sign on the variable alias
  // further down only points it at another place.
  request["copy"] = other;
  other["x"] = 2;  // the copy does not follow
  EXPECT_EQ(request["copy"]["x"].AsString(), "1");

  RequestJson alias = request["data"];
  alias = request["copy"];  // rebinding a variable does not write
  EXPECT_EQ(request["data"]["id"].AsString(), "r1");
  alias["y"] = 3;
  EXPECT_EQ(request["copy"]["y"].AsString(), "3");

  // The source lies inside the tree being written, so its value must survive the insertion of
  // "self".
  request["self"] = request["data"];  // copying a member inside the same tree
  EXPECT_EQ(request["self"]["id"].AsString(), "r1");
}

// Add on an absent member starts an array there. The 7 goes out as text, like numbers elsewhere,
// while an added object keeps its structure.
TEST(RequestJson, ArraysAndRefusedWrites) {
  RequestJson j;
  j["ids"].Add("a");
  j["ids"].Add(7);
  RequestJson entry;
  entry["k"] = "v";
  j["ids"].Add(entry);
  EXPECT_EQ(j.ToString(), R"({"ids":["a","7",{"k":"v"}]})");

  RequestJson list = RequestJson::Array();
  // Writing position 2 of an empty array makes it three long, and the two places before it become
  // nulls.
  list[2] = "c";  // the gap holds nulls
  EXPECT_EQ(list.ToString(), R"([null,null,"c"])");

  j["txt"] = "plain";
  j["txt"]["sub"] = 1;  // a member of a text: refused, logged, nothing changes
  j["ids"]["k"] = 1;    // a member of an array: refused
  j["ids"][-1] = 1;     // a negative position: refused
  EXPECT_EQ(j.ToString(), R"({"ids":["a","7",{"k":"v"}],"txt":"plain"})");
}

TEST(RequestJson, TextIsEscapedAndBadBytesDoNotThrow) {
  RequestJson j;
  j["q"] = "say \"hi\"\n\\";
  j["vn"] = "Không thể kết nối";
  // The literal is split because a hex escape takes every hex digit after it: in one piece, the b
  // would become part of the escape.
  j["bad"] = std::string(
      "a\xff"
      "b");
  // The byte FF is not valid UTF-8 and comes out as the replacement character EF BF BD, while the
  // Vietnamese text stays plain UTF-8 and is not turned into escapes.
  EXPECT_EQ(j.ToString(),
            "{\"q\":\"say \\\"hi\\\"\\n\\\\\",\"vn\":\"Không thể kết nối\",\"bad\":\"a\xEF\xBF\xBD"
            "b\"}");
  auto back = RequestJson::Parse(j.ToString());
  ASSERT_TRUE(back.ok());
  EXPECT_EQ((*back)["q"].AsString(), "say \"hi\"\n\\");
}

// The texts cover nothing at all, cut-off input, a missing value, a broken word and trailing
// characters. Each must give a result that is not ok and carries a message.
TEST(RequestJson, ParseFailsWithAValue) {
  for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x"}) {
    auto parsed = RequestJson::Parse(text);
    EXPECT_FALSE(parsed.ok()) << text;
    EXPECT_FALSE(parsed.error().empty());
  }
  // Both nested texts close each bracket, so depth alone can be the reason for a refusal: 10000
  // levels are refused and 100 are read.
  std::string deep(10000, '[');
  deep += std::string(10000, ']');
  EXPECT_FALSE(RequestJson::Parse(deep).ok());
  std::string fine(100, '[');
  fine += std::string(100, ']');
  EXPECT_TRUE(RequestJson::Parse(fine).ok());
}

}  // namespace
}  // namespace game
