#include "game/shell/CrGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace game {
namespace {

struct TimeCase {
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

INSTANTIATE_TEST_SUITE_P(
    Table, ParseTimeTable,
    testing::Values(TimeCase{0, "00:00"}, TimeCase{0.99f, "00:00"}, TimeCase{45, "00:45"},
                    TimeCase{59.9f, "00:59"}, TimeCase{60, "01:00"}, TimeCase{309, "05:09"},
                    TimeCase{3599, "59:59"}, TimeCase{3599.99f, "59:59"},
                    TimeCase{3600, "01:00:00"}, TimeCase{3909, "01:05:09"},
                    TimeCase{86399, "23:59:59"}, TimeCase{360000, "100:00:00"},
                    // A countdown that overshot: the whole part rounded down, sign kept.
                    TimeCase{-0.5f, "00:-01"}, TimeCase{-75, "00:-75"}));

TEST(ParseTime, NonFiniteInputGivesZero) {
  EXPECT_EQ(CrGame::ParseTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
  EXPECT_EQ(CrGame::ParseTime(std::numeric_limits<float>::infinity()), "00:00");
}

}  // namespace
}  // namespace game
