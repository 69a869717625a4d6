/*
 * Checks how a number of seconds becomes clock text: minutes and seconds below an hour, hours in
 * front from 3600 on, with hours running past 24 instead of turning into days. Table rows are
 * compared exactly, and non-finite input is tested apart.
 */
#include "game/shell/CrGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include "tests/CaseName.h"

namespace game {
namespace {

struct TimeCase {
  const char* name;
  float seconds;
  const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.seconds << " s";
}

class ParseTimeTable : public testing::TestWithParam<TimeCase> {};

TEST_P(ParseTimeTable, MinutesAndSecondsOrHours) {
  EXPECT_EQ(CrGame::ParseTime(GetParam().seconds), GetParam().text);
}

// 3909 is 1 hour, 5 minutes and 9 seconds, so 01:05:09. Negative values are not split into
// minutes: -75 stays whole in the seconds place.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTimeTable,
    testing::Values(
        TimeCase{"Zero", 0, "00:00"}, TimeCase{"BelowASecond", 0.99f, "00:00"},
        TimeCase{"Seconds", 45, "00:45"}, TimeCase{"BelowAMinute", 59.9f, "00:59"},
        TimeCase{"AMinute", 60, "01:00"}, TimeCase{"MinutesAndSeconds", 309, "05:09"},
        TimeCase{"BelowAnHour", 3599, "59:59"}, TimeCase{"JustBelowAnHour", 3599.99f, "59:59"},
        TimeCase{"AnHour", 3600, "01:00:00"}, TimeCase{"HoursMinutesSeconds", 3909, "01:05:09"},
        TimeCase{"BelowADay", 86399, "23:59:59"}, TimeCase{"HundredHours", 360000, "100:00:00"},
        // A countdown that overshot: the whole part rounded down, sign kept.
        TimeCase{"NegativeFraction", -0.5f, "00:-01"}, TimeCase{"NegativeSeconds", -75, "00:-75"}),
    ::testsupport::CaseName{});

// Converting NaN or infinity to an integer is undefined in C++, so such input needs a fixed answer
// of its own.
TEST(ParseTime, NonFiniteInputGivesZero) {
  EXPECT_EQ(CrGame::ParseTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
  EXPECT_EQ(CrGame::ParseTime(std::numeric_limits<float>::infinity()), "00:00");
}

}  // namespace
}  // namespace game
