/*
 * Stands in for an ad network: load and show requests are only counted, and their outcome comes
 * from the test. MakeAd records an ad in state shared by the network and the FakeAds handle, and
 * the wrapper it gives out writes its calls into that same record. Test-side events go through
 * Deliver, which posts to the runtime's main-thread queue and runs the matching callback from
 * there.
 */
#include "engine/testing/ads/FakeAds.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

struct FakeAds::State {
  MainThreadQueue* queue = nullptr;
  int initializeCalls = 0;
  std::vector<std::shared_ptr<Ad>> ads;
};

namespace {

using Pick = std::function<void()> AdCallbacks::*;

class HeldAd final : public IAd {
 public:
  explicit HeldAd(std::shared_ptr<FakeAds::Ad> ad) : ad_(std::move(ad)) {}
  // The record outlives this wrapper because the shared state keeps a reference; clearing held is
  // what silences callbacks still queued for it.
  ~HeldAd() override { ad_->held = false; }
  void SetCallbacks(AdCallbacks callbacks) override { ad_->callbacks = std::move(callbacks); }
  void Load() override { ++ad_->loads; }
  bool IsLoaded() const override { return ad_->loaded; }
  void Show() override { ++ad_->shows; }

 private:
  std::shared_ptr<FakeAds::Ad> ad_;
};

class FakeNetwork final : public IAdNetwork {
 public:
  explicit FakeNetwork(std::shared_ptr<FakeAds::State> state) : state_(std::move(state)) {}
  void Initialize(std::function<void()> done) override {
    ++state_->initializeCalls;
    // Goes through the queue instead of being called here; an empty done is still counted as a
    // call.
    if (done) state_->queue->Post(std::move(done));
  }
  std::unique_ptr<IAd> MakeAd(AdKind kind, const std::string& unitId) override {
    auto ad = std::make_shared<FakeAds::Ad>();
    ad->kind = kind;
    ad->unitId = unitId;
    state_->ads.push_back(ad);
    return std::make_unique<HeldAd>(std::move(ad));
  }

 private:
  std::shared_ptr<FakeAds::State> state_;
};

// Calls `pick` of the ad on the next frame, unless the code has dropped it
// by then. The callback is copied first: it may drop the ad that runs it.
void Deliver(FakeAds::State& state, std::size_t i, Pick pick, bool load = false) {
  std::shared_ptr<FakeAds::Ad> ad = state.ads.at(i);
  state.queue->Post([ad, pick, load] {
    // Checked when the queued call runs, not when it is posted, so an ad dropped in between stays
    // silent and its loaded flag stays unchanged.
    if (!ad->held) return;
    if (load) ad->loaded = true;
    std::function<void()> call = ad->callbacks.*pick;
    if (call) call();
  });
}

}  // namespace

int FakeAds::initializeCalls() const {
  return state_->initializeCalls;
}

std::size_t FakeAds::count() const {
  return state_->ads.size();
}

const FakeAds::Ad& FakeAds::ad(std::size_t i) const {
  return *state_->ads.at(i);
}

const FakeAds::Ad& FakeAds::ad() const {
  return *state_->ads.at(Newest());
}

std::size_t FakeAds::Newest() const {
  // With three ads made the newest is index 2; the empty check comes first because 0 - 1 would
  // wrap to a huge index.
  if (state_->ads.empty()) throw std::out_of_range("FakeAds: no ad has been made");
  return state_->ads.size() - 1;
}

void FakeAds::FinishLoading(std::size_t i) {
  Deliver(*state_, i, &AdCallbacks::loaded, true);
}
void FakeAds::EarnReward(std::size_t i) {
  Deliver(*state_, i, &AdCallbacks::rewardEarned);
}
void FakeAds::Close(std::size_t i) {
  Deliver(*state_, i, &AdCallbacks::closed);
}
void FakeAds::FailToShow(std::size_t i) {
  Deliver(*state_, i, &AdCallbacks::failedToShow);
}

FakeAds InstallFakeAds(Runtime& runtime) {
  FakeAds ads;
  ads.state_ = std::make_shared<FakeAds::State>();
  ads.state_->queue = &runtime.mainThread();
  InstallAdServices(runtime, std::make_unique<FakeNetwork>(ads.state_));
  return ads;
}

}  // namespace engine::testing
