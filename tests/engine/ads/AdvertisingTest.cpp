// The advertising service of the runtime: none installed, initialising once,
// the desktop network, and a network's callbacks on the game thread.

#include <gtest/gtest.h>

#include "engine/ads/Advertising.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ads/FakeAds.h"

namespace engine {
namespace {

// Each test starts its own Harness and reaches the network through static AdServices calls, so a
// network has to be installed in h.runtime() before InitializeOnce or MakeAd can succeed. With
// none installed, the first gives false and the second a null pointer. What a network reports
// reaches the game when the harness steps a frame.
TEST(AdServices, WithoutANetworkNothingIsMadeOrInitialised) {
  testing::Harness h;
  EXPECT_FALSE(AdServices::InitializeOnce());
  EXPECT_EQ(AdServices::MakeAd(AdKind::Rewarded, "unit"), nullptr);
}

TEST(AdServices, TheNetworkInitialisesOnceAndReportsOnTheNextFrame) {
  testing::Harness h;
  testing::FakeAds ads = testing::InstallFakeAds(h.runtime());
  int done = 0;
  EXPECT_TRUE(AdServices::InitializeOnce([&] { ++done; }));
  // Both lambdas add to one counter, so the final 1 means that a single callback has run after the
  // frame, although both calls return true.
  EXPECT_TRUE(AdServices::InitializeOnce([&] { ++done; }));
  EXPECT_EQ(ads.initializeCalls(), 1);
  EXPECT_EQ(done, 0) << "not inside the call";
  h.Step();
  EXPECT_EQ(done, 1);
}

TEST(AdServices, ACallbackMayDropTheAdThatCallsIt) {
  testing::Harness h;
  testing::FakeAds ads = testing::InstallFakeAds(h.runtime());
  std::unique_ptr<IAd> ad = AdServices::MakeAd(AdKind::Rewarded, "unit");
  int closed = 0;
  ad->SetCallbacks({.closed = [&] {
    ++closed;
    // Destroys the ad while its own callback is running, so the caller may not touch the ad
    // afterwards.
    ad.reset();
  }});
  ad->Load();
  ads.Close();
  ads.Close();
  h.Step();
  EXPECT_EQ(closed, 1) << "the dropped ad calls nothing more";
  EXPECT_FALSE(ads.ad().held);
}

TEST(AdServices, TheDesktopNetworkNeverFinishesLoading) {
  testing::Harness h;
  InstallAdServices(h.runtime(), MakeNullAdNetwork());
  std::unique_ptr<IAd> ad = AdServices::MakeAd(AdKind::Rewarded, "unit");
  ASSERT_NE(ad, nullptr);
  bool loaded = false;
  ad->SetCallbacks({.loaded = [&] { loaded = true; }});
  ad->Load();
  h.StepFrames(10);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(loaded);
}

}  // namespace
}  // namespace engine
