/*
 * Pins how pushed JSON values are read, built and refused. Most tests parse a short text through
 * ParseOrDie, walk to a value with operator[] and read it, either as text or as a strictly typed
 * number. Walking to a missing place is harmless; the read at the end is what throws
 * PushDataError. The last test shows where that exception stops: RunPushHandler catches it, logs
 * one line and returns false, and whatever the handler had already done stays done.
 */
#include "game/net/EventJson.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/CaseName.h"

namespace game {
namespace {

// ASSERT_TRUE works only in functions returning void, so a bad text is recorded with EXPECT_TRUE
// and the test goes on with an empty EventJson.
EventJson ParseOrDie(std::string_view text) {
  auto parsed = EventJson::Parse(text);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.ok() ? *parsed : EventJson();
}

TEST(EventJson, StringValuesKeepTheirQuotesInTextForm) {
  EventJson e = ParseOrDie(
      R"({"name":"abc","n":12,"f":1.5,"b":true,"z":null,"arr":[1,"x"],"o":{"k":"v"},"vn":"Rồng Lửa"})");
  // ToString gives JSON text, so a string carries its quotes, while Str gives the bare content. On
  // a value that is not a string, such as the number 12, Str gives an empty text and does not
  // throw.
  EXPECT_EQ(e["name"].ToString(), "\"abc\"");
  EXPECT_EQ(e["name"].Str(), "abc");
  EXPECT_EQ(e["n"].ToString(), "12");
  EXPECT_EQ(e["n"].Str(), "");
  EXPECT_EQ(e["f"].ToString(), "1.5");
  EXPECT_EQ(e["b"].ToString(), "true");
  EXPECT_EQ(e["z"].ToString(), "null");
  EXPECT_EQ(e["arr"].ToString(), R"([1,"x"])");
  EXPECT_EQ(e["arr"].Count(), 2);
  EXPECT_EQ(e["o"].Count(), 1);
  EXPECT_EQ(e["n"].Count(), 0);
  // A number used as index on an object picks the member by position, so [0] of {"k":"v"} is "v".
  EXPECT_EQ(e["o"][0].Str(), "v");
  // Keys come back in the order they were written, not sorted; the full text compared below
  // depends on the same order.
  EXPECT_EQ(e.Keys(), (std::vector<std::string>{"name", "n", "f", "b", "z", "arr", "o", "vn"}));
  EXPECT_EQ(e["vn"].ToString(), "\"Rồng Lửa\"");
  EXPECT_EQ(
      e.ToString(),
      R"({"name":"abc","n":12,"f":1.5,"b":true,"z":null,"arr":[1,"x"],"o":{"k":"v"},"vn":"Rồng Lửa"})");
}

struct ReadCase {
  const char* name;
  const char* value;  // JSON text of the pushed value
  const char* text;   // Text(): plain text
  const char* inner;  // Inner(): split at '"', element 1; nullptr: fails
  bool numberOk;      // Double(): bare number
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.value;
}

class EventJsonReadings : public testing::TestWithParam<ReadCase> {};

TEST_P(EventJsonReadings, ThreeWaysOfReadingAValue) {
  const ReadCase& c = GetParam();
  // The case's value is pasted in as raw JSON, so a string case has to bring its own quotes.
  EventJson e = ParseOrDie(std::string(R"({"v":)") + c.value + "}");
  EXPECT_EQ(e["v"].Text(), c.text);
  if (c.inner != nullptr) {
    EXPECT_EQ(e["v"].Inner(), c.inner);
  } else {
    // Inner needs at least one quote in the JSON text: 12 splits into a single piece, which leaves
    // no element 1 to return.
    EXPECT_THROW(e["v"].Inner(), PushDataError);
  }
  if (c.numberOk) {
    EXPECT_NO_THROW(e["v"].Double());
  } else {
    // Int and Float are tried only where Double fails too, because a number that Double accepts
    // may still be refused by Int, as -2.5 is.
    EXPECT_THROW(e["v"].Double(), PushDataError);
    EXPECT_THROW(e["v"].Int(), PushDataError);
    EXPECT_THROW(e["v"].Float(), PushDataError);
  }
}

// The object shows the cut at work: {"k":"v"} splits at the quotes into {, k, :, v and }, and
// element 1 is k. An empty string still has two quotes, so its element 1 exists and is empty, and
// Inner succeeds.
INSTANTIATE_TEST_SUITE_P(
    Table, EventJsonReadings,
    testing::Values(ReadCase{"Text", R"("abc")", "abc", "abc", false},
                    ReadCase{"BareNumber", "12", "12", nullptr, true},
                    ReadCase{"QuotedNumber", R"("12")", "12", "12",
                             false},  // a quoted number is no bare number
                    ReadCase{"NegativeDecimal", "-2.5", "-2.5", nullptr, true},
                    ReadCase{"EmptyText", R"("")", "", "", false},
                    ReadCase{"True", "true", "true", nullptr, false},
                    ReadCase{"Null", "null", "null", nullptr, false},
                    // Content of a text is kept whole, quotes and escapes included.
                    ReadCase{"EscapedQuotes", R"("say \"hi\"")", "say \"hi\"", "say \"hi\"", false},
                    ReadCase{"EscapedNewline", R"("a\nb")", "a\nb", "a\nb", false},
                    // Other kinds: their JSON text cut at the quotes.
                    ReadCase{"Object", R"({"k":"v"})", "k", "k", false},
                    ReadCase{"Array", "[1,2]", "[1,2]", nullptr, false}),
    ::testsupport::CaseName{});

TEST(EventJson, BareNumbers) {
  EventJson e = ParseOrDie(R"({"i":42,"neg":-3,"f":2.5,"big":3000000000,"whole":4.0,"s":"7"})");
  EXPECT_EQ(e["i"].Int(), 42);
  EXPECT_EQ(e["neg"].Int(), -3);
  EXPECT_FLOAT_EQ(e["f"].Float(), 2.5f);
  EXPECT_DOUBLE_EQ(e["big"].Double(), 3e9);
  EXPECT_THROW(e["big"].Int(), PushDataError);    // past 32 bits
  EXPECT_THROW(e["f"].Int(), PushDataError);      // not whole
  EXPECT_THROW(e["whole"].Int(), PushDataError);  // written with a point
  EXPECT_THROW(e["s"].Int(), PushDataError);      // quoted
  EventJson huge = ParseOrDie(R"({"h":1e300})");
  // 1e300 fits a double but lies far beyond the largest float, about 3.4e38. The read throws where
  // a plain conversion could not hold the value.
  EXPECT_THROW(huge["h"].Float(), PushDataError);
}

// operator[] on a missing key or index gives a value that does not exist but remembers its path,
// so lookups can be chained and tested with Exists, Has or IsString.
TEST(EventJson, MissingValuesThrowButTestsDoNot) {
  EventJson e = ParseOrDie(R"({"a":{"b":[1]}})");
  EXPECT_TRUE(e.Has("a"));
  EXPECT_FALSE(e.Has("x"));
  EXPECT_FALSE(e["x"]["y"].Exists());
  EXPECT_FALSE(e["a"]["b"][1].Exists());
  EXPECT_FALSE(e["x"].IsString());
  try {
    (void)e["a"]["b"][3].Text();
    FAIL() << "no throw";
  } catch (const PushDataError& error) {
    // The message joins keys with points and puts indexes in brackets: a, then b, then 3 becomes
    // a.b[3].
    EXPECT_STREQ(error.what(), "a.b[3]: missing");
  }
  EXPECT_THROW(e["x"].ToString(), PushDataError);
  EXPECT_THROW(e["x"].Str(), PushDataError);
  EXPECT_THROW(e["x"].Count(), PushDataError);
  EXPECT_THROW(e["x"].Keys(), PushDataError);
}

// The empty value becomes an object at the first assignment by key, and "ids" becomes an array at
// its first Add.
TEST(EventJson, BuildingAPayloadKeepsKinds) {
  EventJson e;
  e["name"] = "NhaApTrung";
  e["cap"] = 2;
  // A float has to print in its own short form. Widened to double first, 0.1f would come out as
  // 0.10000000149011612.
  e["ratio"] = 0.1f;
  e["half"] = 0.5;
  e["on"] = true;
  e["ids"].Add("r1");
  e["ids"].Add(EventJson::CreateStringObject("r2"));
  EXPECT_EQ(e.ToString(),
            R"({"name":"NhaApTrung","cap":2,"ratio":0.1,"half":0.5,"on":true,"ids":["r1","r2"]})");
  EXPECT_EQ(EventJson::CreateStringObject("danh+").ToString(), "\"danh+\"");

  // This copy is made by printing and parsing again, so changing its "cap" to 3 leaves the first
  // at 2.
  EventJson copy = ParseOrDie(e.ToString());
  copy["cap"] = 3;
  EXPECT_EQ(e["cap"].Int(), 2);
  EXPECT_EQ(copy["cap"].Int(), 3);
}

TEST(EventJson, ParseFailsWithAValue) {
  EXPECT_FALSE(EventJson::Parse("{\"a\":").ok());
  EXPECT_FALSE(EventJson::Parse("").ok());
}

TEST(RunPushHandler, AMissingKeyStopsTheHandlingAndKeepsWhatWasApplied) {
  std::vector<std::string> lines;
  auto previous = engine::log::SetSink(
      [&lines](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
  PushEvent event{"updateMoney", ParseOrDie(R"({"updatevang":"1.5K","updateNoKhi":"x"})")};
  std::vector<std::string> applied;
  // The first read succeeds and is stored. "updateNoKhi" holds the text "x", so Int throws before
  // its push_back runs, and only "1.5K" remains.
  const bool done = RunPushHandler(event, [&applied](const PushEvent& e) {
    applied.push_back(e.data["updatevang"].Text());
    applied.push_back(std::to_string(e.data["updateNoKhi"].Int()));  // quoted: stops here
    applied.push_back("never");
  });
  // Restored before the checks, since a failed ASSERT_EQ returns at once and the sink would keep a
  // reference to a vector that is gone.
  engine::log::SetSink(previous);
  EXPECT_FALSE(done);
  EXPECT_EQ(applied, std::vector<std::string>{"1.5K"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("updateMoney"), std::string::npos);
  EXPECT_NE(lines[0].find("updateNoKhi"), std::string::npos);

  // The same event succeeds with a handler that reads nothing: a bad field matters only when it is
  // read.
  EXPECT_TRUE(RunPushHandler(event, [](const PushEvent&) {}));
}

}  // namespace
}  // namespace game
