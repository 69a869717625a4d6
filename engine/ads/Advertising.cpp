/*
 * Keeps one advertisement network per runtime and routes the static calls to it. Each static call
 * looks the subsystem up through the current Runtime, so without a runtime or network it answers
 * false or null. The null network at the end hands out ads that never load.
 */
#include "engine/ads/Advertising.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AdServices::AdServices(std::unique_ptr<IAdNetwork> network) : network_(std::move(network)) {}

AdServices* AdServices::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->Find<AdServices>() : nullptr;
}

bool AdServices::InitializeOnce(std::function<void()> done) {
  AdServices* s = Current();
  if (!s || !s->network_) return false;
  if (s->initialized_) return true;
  // Set before Initialize, so a callback that calls back in cannot start the network twice. Later
  // calls return true but drop their done.
  s->initialized_ = true;
  s->network_->Initialize(std::move(done));
  return true;
}

std::unique_ptr<IAd> AdServices::MakeAd(AdKind kind, const std::string& unitId) {
  AdServices* s = Current();
  return s && s->network_ ? s->network_->MakeAd(kind, unitId) : nullptr;
}

// Removes each earlier instance first, so Find can only return the new one.
AdServices& InstallAdServices(Runtime& runtime, std::unique_ptr<IAdNetwork> network) {
  while (AdServices* old = runtime.Find<AdServices>()) runtime.RemoveSubsystem(old);
  return runtime.Emplace<AdServices>(std::move(network));
}

namespace {

class NullAd final : public IAd {
 public:
  void SetCallbacks(AdCallbacks) override {}
  void Load() override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NullAdNetwork final : public IAdNetwork {
 public:
  void Initialize(std::function<void()>) override {
    log::Info("advertising: no advertisement network on this platform");
  }
  // Returns an inert ad rather than null, so callers can set callbacks and load as usual.
  std::unique_ptr<IAd> MakeAd(AdKind, const std::string&) override { return std::make_unique<NullAd>(); }
};

}  // namespace

std::unique_ptr<IAdNetwork> MakeNullAdNetwork() {
  return std::make_unique<NullAdNetwork>();
}

}  // namespace engine
