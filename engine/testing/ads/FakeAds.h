#pragma once
// The advertising test twin installed as the process's AdServices. The test
// plays the network: it finishes loads and reports rewards, closes and
// failures, which reach the code at the start of the next frame, like the
// callbacks of a real network.
//
//   auto ads = engine::testing::InstallFakeAds(h.runtime());
//   ...code under test makes and loads an ad...
//   ads.FinishLoading();            // the newest ad
//   ...code shows it...
//   ads.EarnReward(); ads.Close();
//   h.Step();                       // the callbacks run
//
// Every ad the code makes is kept here, so a test can still look at one
// after its owner has dropped it; a dropped ad calls back nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"

namespace engine {
class Runtime;
}

namespace engine::testing {

class FakeAds {
 public:
  // What the code did with one ad.
  struct Ad {
    AdKind kind = AdKind::Rewarded;
    std::string unitId;
    int loads = 0;   // Load calls
    int shows = 0;   // Show calls
    bool loaded = false;
    bool held = true;  // the code still holds it
    AdCallbacks callbacks;
  };
  struct State;

  int initializeCalls() const;
  std::size_t count() const;
  // The i-th ad made, oldest first; without an argument the newest.
  // Throws std::out_of_range when there is none.
  const Ad& ad(std::size_t i) const;
  const Ad& ad() const;

  // Network events of the i-th (default: newest) ad, delivered on the next
  // frame: a finished load sets `loaded` and calls `loaded`.
  void FinishLoading() { FinishLoading(Newest()); }
  void FinishLoading(std::size_t i);
  void EarnReward() { EarnReward(Newest()); }
  void EarnReward(std::size_t i);
  void Close() { Close(Newest()); }
  void Close(std::size_t i);
  void FailToShow() { FailToShow(Newest()); }
  void FailToShow(std::size_t i);

 private:
  friend FakeAds InstallFakeAds(Runtime& runtime);
  std::size_t Newest() const;
  std::shared_ptr<State> state_;
};

FakeAds InstallFakeAds(Runtime& runtime);

}  // namespace engine::testing
