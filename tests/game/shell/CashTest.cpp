#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "game/net/GamIns.h"
#include "game/shell/CrGame.h"
#include "game/shell/Money.h"
#include "tests/CaseName.h"

namespace game {
namespace {

// The two short-amount writers differ in their decimals: the shell's bag
// and profile texts use GamIns (two fixed decimals), the battle statistics
// use CrGame (at most two, trailing zeros dropped).
struct CashCase {
  const char* name;
  double n;
  const char* gamIns;
  const char* crGame;
};

void PrintTo(const CashCase& c, std::ostream* os) {
  *os << c.n;
}

class FormatCashTable : public testing::TestWithParam<CashCase> {};

TEST_P(FormatCashTable, BothWriters) {
  const CashCase& c = GetParam();
  EXPECT_EQ(GamIns::FormatCash(c.n), c.gamIns);
  EXPECT_EQ(CrGame::FormatCash(c.n), c.crGame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatCashTable,
    testing::Values(
        CashCase{"Zero", 0, "0", "0"}, CashCase{"N999", 999, "999", "999"},
        CashCase{"N999_5", 999.5, "999.5", "999.5"}, CashCase{"N12_5", 12.5, "12.5", "12.5"},
        CashCase{"Thousand", 1000, "1K", "1K"}, CashCase{"N1234", 1234, "1.23K", "1.23K"},
        CashCase{"N1500", 1500, "1.50K", "1.5K"}, CashCase{"N2000", 2000, "2K", "2K"},
        CashCase{"TieN1005", 1005, "1.00K", "1.01K"},  // ties: to even on the binary value
        CashCase{"TieN1235", 1235, "1.24K", "1.24K"},  //   vs. half away from zero
        CashCase{"N999999", 999999, "1000.00K", "1000K"}, CashCase{"Million", 1000000, "1M", "1M"},
        CashCase{"N1234567", 1234567, "1.23M", "1.23M"},
        CashCase{"N2500000", 2500000, "2.50M", "2.5M"},
        CashCase{"N999999999", 999999999, "1000.00M", "1000M"},
        CashCase{"Billion", 1e9, "1B", "1B"}, CashCase{"N1_5e9", 1.5e9, "1.50B", "1.5B"},
        CashCase{"Trillion", 1e12, "1T", "1T"}, CashCase{"N3e12", 3e12, "3T", "3T"},
        CashCase{"N1_25e15", 1.25e15, "1250T", "1250T"}, CashCase{"Minus40", -40, "-40", "-40"},
        CashCase{"Minus1500", -1500, "-1500", "-1500"},
        CashCase{"Minus2500000", -2500000, "-2500000", "-2500000"},
        CashCase{"PointOnePlusPointTwo", 0.1 + 0.2, "0.3", "0.3"}),
    ::testsupport::CaseName{});  // 15 significant digits

TEST(FormatCash, NotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(GamIns::FormatCash(nan), "");
  EXPECT_EQ(CrGame::FormatCash(nan), "NaN");
}

// What the server may put on a currency counter: the forms its own
// writers make, nothing signed, nothing past a 64-bit count.
TEST(MoneyText, OnlyAmountsTheCounterCanHold) {
  for (const char* ok : {"0", "7800", "12.500", "1,234,567", "12.5K", "1.25M", "3B", "1250T",
                         "9223372036854775807", "9223372T"}) {
    EXPECT_TRUE(IsMoneyText(ok)) << ok;
  }
  for (const char* bad : {"", "abc", "-1", "+5", " 5", "5 ", "1e300", "12.5", "1.2345K", "1.K", "K",
                          "12.50", "1234.567", "1.234,567", "9223372036854775808", "9223373T",
                          "NaN", "12.5KK"}) {
    EXPECT_FALSE(IsMoneyText(bad)) << bad;
  }
  EXPECT_FALSE(IsMoneyText(std::string(400, '9')));
}

}  // namespace
}  // namespace game
