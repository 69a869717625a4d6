#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "game/net/GamIns.h"
#include "game/shell/CrGame.h"

namespace game {
namespace {

// The two short-amount writers differ in their decimals: the shell's bag
// and profile texts use GamIns (two fixed decimals), the battle statistics
// use CrGame (at most two, trailing zeros dropped).
struct CashCase {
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
    testing::Values(CashCase{0, "0", "0"}, CashCase{999, "999", "999"},
                    CashCase{999.5, "999.5", "999.5"}, CashCase{12.5, "12.5", "12.5"},
                    CashCase{1000, "1K", "1K"}, CashCase{1234, "1.23K", "1.23K"},
                    CashCase{1500, "1.50K", "1.5K"}, CashCase{2000, "2K", "2K"},
                    CashCase{1005, "1.00K", "1.01K"},  // ties: to even on the binary value
                    CashCase{1235, "1.24K", "1.24K"},  //   vs. half away from zero
                    CashCase{999999, "1000.00K", "1000K"}, CashCase{1000000, "1M", "1M"},
                    CashCase{1234567, "1.23M", "1.23M"}, CashCase{2500000, "2.50M", "2.5M"},
                    CashCase{999999999, "1000.00M", "1000M"}, CashCase{1e9, "1B", "1B"},
                    CashCase{1.5e9, "1.50B", "1.5B"}, CashCase{1e12, "1T", "1T"},
                    CashCase{3e12, "3T", "3T"}, CashCase{1.25e15, "1250T", "1250T"},
                    CashCase{-40, "-40", "-40"}, CashCase{-1500, "-1500", "-1500"},
                    CashCase{-2500000, "-2500000", "-2500000"},
                    CashCase{0.1 + 0.2, "0.3", "0.3"}));  // 15 significant digits

TEST(FormatCash, NotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(GamIns::FormatCash(nan), "");
  EXPECT_EQ(CrGame::FormatCash(nan), "NaN");
}

}  // namespace
}  // namespace game
