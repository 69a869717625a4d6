// Every transfer of the game carries the configured time limits of its kind:
// requests a connection and a total limit, downloads a connection limit and
// a floor on the speed in place of a total.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "RoadFixture.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/PlainRequest.h"

namespace game {
namespace {

using namespace std::chrono_literals;

struct LimitCase {
  const char* name;
  std::function<void()> send;
  TransferKind kind;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

// The five limits all differ, so a value put in the wrong field of a request shows up as a
// mismatch. Configuration comes before EnterGame, so the game starts with these limits already
// set.
class TimeLimitsTest : public testsupport::RoadFixture,
                       public testing::WithParamInterface<LimitCase> {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    Config c{testsupport::kKeyBase, testsupport::kIvBase};
    c.timeLimits = {.requestConnect = 1100ms,
                    .requestTotal = 2200ms,
                    .downloadConnect = 3300ms,
                    .downloadLowSpeedBytesPerSecond = 44,
                    .downloadLowSpeedTime = 5s};
    Configure(c);
    EnterGame();
  }
  // Puts back a configuration without the test's limits, so they do not reach later tests.
  void TearDown() override {
    Configure({testsupport::kKeyBase, testsupport::kIvBase});
    RoadFixture::TearDown();
  }
};

TEST_P(TimeLimitsTest, TheTransferCarriesTheLimitsOfItsKind) {
  GetParam().send();
  // The list must hold this one transfer: back() below would otherwise read another call, or
  // nothing.
  ASSERT_EQ(http().Calls().size(), 1u);
  const engine::HttpRequest& r = http().Calls().back().request;
  if (GetParam().kind == TransferKind::Request) {
    EXPECT_EQ(r.connectTimeout, 1100ms);
    EXPECT_EQ(r.timeout, 2200ms);
    // A request is bounded by its total time, so the speed floor stays off.
    EXPECT_EQ(r.lowSpeedBytesPerSecond, 0);
  } else {
    EXPECT_EQ(r.connectTimeout, 3300ms);
    EXPECT_EQ(r.timeout, 0ms) << "a large package may take its time";
    EXPECT_EQ(r.lowSpeedBytesPerSecond, 44);
    EXPECT_EQ(r.lowSpeedTime, 5s);
  }
}

// The kind follows the transfer, not the class that starts it: GetPicture belongs to PlainRequest
// like the GETs but carries download limits. The names are plain letters, so they can serve as
// test names unchanged; GoogleTest takes letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TimeLimitsTest,
    testing::Values(
        LimitCase{"Road",
                  [] { NetworkManager::ins->SendServer(R"({"class":"Main"})", [](auto&) {}, true); },
                  TransferKind::Request},
        LimitCase{"PlainGet", [] { PlainRequest::Get("http://x.test/a", nullptr); },
                  TransferKind::Request},
        LimitCase{"SignInPost", [] { PlainRequest::Post("http://x.test/a", "{}", nullptr); },
                  TransferKind::Request},
        LimitCase{"GameGet", [] { PlainRequest::GameGet("GetLinkFanpage", {}, nullptr); },
                  TransferKind::Request},
        LimitCase{"Picture", [] { PlainRequest::GetPicture("http://x.test/p.png", nullptr); },
                  TransferKind::Download},
        LimitCase{"Package", [] { DownLoadAssetBundle::StartDownload("alldragon"); },
                  TransferKind::Download}),
    [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game
