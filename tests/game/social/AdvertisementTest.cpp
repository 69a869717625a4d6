// Rewarded advertisements on the real game scene with a scriptable network:
// the reward report, reloading after a close or a failure, showing before a
// load, the mystery-gift button, the configured unit ids and the desktop
// network, and the interstitial.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/Advertising.h"
#include "engine/core/SceneObject.h"
#include "game/net/Config.h"
#include "tests/game/social/ShopTestSupport.h"

namespace game::socialtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the advertisement component through a scripted network: the server's push makes and loads
// an ad, the test plays the network's part by finishing, rewarding or closing it, and the socket's
// sent messages show what was reported.
class Advertisement : public AdScene {
 protected:
  void SetUp() override {
    AdScene::SetUp();
    // Messages sent while the scene was being set up are dropped, so the tests count only their
    // own.
    net.socket().ClearEmits();
  }
  // The server allows a watch: an ad is made and loaded, and the network
  // finishes loading it.
  void Allowed() {
    Push("updateMoney", R"({"DuocXemQuangCao":"1"})");
    ads.FinishLoading();
    h.Step();
  }
  // The step after the push lets the game handle the event before the test looks.
  void Push(const std::string& event, const std::string& json) {
    net.socket().Push(event, json);
    h.Step();
  }
  engine::SceneObject* HudButton() { return CrGame::ins->BtnXemQuangCao.Get(); }
};

TEST_F(Advertisement, WatchingToTheEndSendsOneReportWithTheGiftAndHidesTheHudButton) {
  HudButton()->SetActive(true);
  Allowed();
  ASSERT_EQ(ads.count(), 1u);
  EXPECT_EQ(ads.ad().kind, engine::AdKind::Rewarded);
  EXPECT_EQ(ads.ad().loads, 1);

  // The button only opens the confirmation and notes which gift is watched for; the ad is shown
  // after btnChon.
  ui.Click("CanvasGame/Giaodien/ChucNang/BtnXemQuangCao");
  EXPECT_EQ(admob().namequaxem, "quabian");
  EXPECT_EQ(DialogText(), "Xem hết quảng cáo để nhận quà bí ẩn");
  Click(Dialog(), "btnChon");
  EXPECT_EQ(ads.ad().shows, 1);
  EXPECT_THAT(Sent("XemQuangCaoXong"), IsEmpty()) << "nothing before the network reports the reward";

  // The reward comes before the close, as for a video watched to its end. Leaving out this call is
  // all that makes the next test an early close.
  ads.EarnReward();
  ads.Close();
  h.Step();
  EXPECT_THAT(Sent("XemQuangCaoXong"), ElementsAre("\"quabian\""));
  EXPECT_FALSE(HudButton()->activeSelf());
  EXPECT_EQ(ads.count(), 2u) << "the close loads the next advertisement";
  // Without an index, ad() is the newest advertisement, here the replacement and not the one just
  // watched.
  EXPECT_EQ(ads.ad().loads, 1);
}

TEST_F(Advertisement, ClosingEarlySendsNothingAndLoadsANewAdvertisement) {
  HudButton()->SetActive(true);
  Allowed();
  admob().ShowRewardedVideo();
  ads.Close();
  h.Step();
  EXPECT_THAT(Sent("XemQuangCaoXong"), IsEmpty());
  EXPECT_TRUE(HudButton()->activeSelf());
  ASSERT_EQ(ads.count(), 2u);
  // Index 0 is the closed advertisement; the component must let go of it when it takes the
  // replacement.
  EXPECT_FALSE(ads.ad(0).held) << "the closed one is dropped";
  EXPECT_EQ(ads.ad().loads, 1);
  EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(Advertisement, AFailureToShowLoadsANewOneAndSaysSo) {
  Allowed();
  admob().ShowRewardedVideo();
  ads.FailToShow();
  h.Step();
  ASSERT_EQ(ads.count(), 2u);
  EXPECT_EQ(ads.ad().loads, 1);
  EXPECT_THAT(Notices(), ElementsAre("lỗi khi tải quảng cáo"));
  EXPECT_THAT(Sent("XemQuangCaoXong"), IsEmpty());
}

TEST_F(Advertisement, ShowingBeforeOneHasLoadedOnlySaysThereIsNone) {
  // Pushes without FinishLoading, unlike Allowed(), so the advertisement exists but is still
  // loading.
  Push("updateMoney", R"({"DuocXemQuangCao":"1"})");
  admob().ShowRewardedVideo();
  EXPECT_EQ(ads.ad().shows, 0);
  EXPECT_THAT(Notices(), ElementsAre("Chưa có quảng cáo"));
  // The early attempt must not throw away the advertisement that is loading or request a second
  // one.
  EXPECT_EQ(ads.count(), 1u);
}

TEST_F(Advertisement, ARewardOfADroppedAdvertisementSendsNothing) {
  Allowed();
  admob().RequestRewardedVideo();  // the server allows again: the first is dropped
  // The reward is raised on the first advertisement by index, after the second took its place, so
  // a late callback must not be reported.
  ads.EarnReward(0);
  h.Step();
  EXPECT_THAT(Sent("XemQuangCaoXong"), IsEmpty());
}

TEST_F(Advertisement, UnitIdsComeFromTheConfigurationAndTheNetworkInitialisesOnce) {
  EXPECT_EQ(ads.initializeCalls(), 1);
  Configure({.requestKeyBase = "TestKeyBase-0123456789", .requestIvBase = "TstIV6",
             .rewardedAdUnitId = "unit-rewarded", .interstitialAdUnitId = "unit-interstitial"});
  // A second component requests with the new ids, while the initialise count stays at one for
  // both.
  auto* other = engine::SceneObject::Create("other")->AddComponent<Admobb>();
  other->RequestRewardedVideo();
  EXPECT_EQ(ads.ad().unitId, "unit-rewarded");
  other->RequestInterstitial();
  EXPECT_EQ(ads.ad().unitId, "unit-interstitial");
  EXPECT_EQ(ads.initializeCalls(), 1);
}

TEST_F(Advertisement, TheInterstitialShowsOnceLoadedAndTheNextOneLoadsAtOnce) {
  admob().RequestInterstitial();
  admob().ShowInterstitial();
  EXPECT_EQ(ads.ad().shows, 0) << "not loaded yet";
  ads.FinishLoading();
  h.Step();
  admob().ShowInterstitial();
  // No frame runs between the show and this count, so the next interstitial is requested within
  // the call itself.
  ASSERT_EQ(ads.count(), 2u);
  EXPECT_EQ(ads.ad(0).shows, 1);
  EXPECT_TRUE(ads.ad(0).held) << "the shown one lives on while it plays";
  EXPECT_EQ(ads.ad(1).kind, engine::AdKind::Interstitial);
  EXPECT_EQ(ads.ad(1).loads, 1);
}

TEST_F(Advertisement, OnTheDesktopNothingEverLoadsSoTheShowSaysThereIsNone) {
  // Replaces the scripted network with the null one, which never finishes a load; the three frames
  // give it the chance to.
  engine::InstallAdServices(h.runtime(), engine::MakeNullAdNetwork());
  admob().RequestRewardedVideo();
  for (int i = 0; i < 3; ++i) h.Step();
  admob().ShowRewardedVideo();
  EXPECT_THAT(Notices(), ElementsAre("Chưa có quảng cáo"));
}

}  // namespace
}  // namespace game::socialtest
