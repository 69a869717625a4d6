#pragma once
// Advertising: the advertisement network of the platform, held by the
// Runtime as a subsystem so that components show advertisements without
// knowing which network runs (none on the desktop, a scriptable fake in
// tests).
//
//   engine::InstallAdServices(runtime, engine::MakeNullAdNetwork());  // app start-up
//   engine::AdServices::InitializeOnce();          // the first call initialises
//   auto ad = engine::AdServices::MakeAd(engine::AdKind::Rewarded, unitId);  // null when none
//   ad->SetCallbacks({.rewardEarned = ..., .closed = ...});
//   ad->Load();                                     // empty request, no targeting
//   if (ad->IsLoaded()) ad->Show();
//
// Every callback runs on the game thread. An ad that is dropped calls
// nothing any more, so a callback may drop the ad that called it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

class Runtime;

enum class AdKind { Rewarded, Interstitial };

struct AdCallbacks {
  std::function<void()> rewardEarned;  // rewarded only: the player watched to the end
  std::function<void()> closed;        // the player closed a shown ad
  std::function<void()> failedToShow;  // Show found nothing it could play
  std::function<void()> loaded;        // Load finished; IsLoaded is true from now on
};

class IAd {
 public:
  virtual ~IAd() = default;
  virtual void SetCallbacks(AdCallbacks callbacks) = 0;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  // `done` runs on the game thread once the network is ready (may be never).
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<IAd> MakeAd(AdKind kind, const std::string& unitId) = 0;
};

class AdServices final : public Subsystem {
 public:
  explicit AdServices(std::unique_ptr<IAdNetwork> network);
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  // The services of the running runtime; null when none are installed.
  static AdServices* Current();
  // Initialises the installed network the first time it is called; later
  // calls (a scene loaded again) do nothing. False when none is installed.
  static bool InitializeOnce(std::function<void()> done = {});
  // A new, unloaded ad of the installed network; null when none.
  static std::unique_ptr<IAd> MakeAd(AdKind kind, const std::string& unitId);

  IAdNetwork& network() { return *network_; }
  bool initialized() const { return initialized_; }

 private:
  std::unique_ptr<IAdNetwork> network_;
  bool initialized_ = false;
};

// Installs `network` on `runtime`, replacing any installed before.
AdServices& InstallAdServices(Runtime& runtime, std::unique_ptr<IAdNetwork> network);

// The desktop network: there is no advertisement network on this platform.
// It initialises, but no ad ever finishes loading, so nothing is shown.
std::unique_ptr<IAdNetwork> MakeNullAdNetwork();

}  // namespace engine
