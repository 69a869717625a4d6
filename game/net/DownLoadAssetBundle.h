#pragma once
// DownLoadAssetBundle: the asset packages of the run (dragon pictures and
// models, animated avatar frames, menus) and their downloads from the
// download server: linkdown() + the package name, where the base is
// "https://" + host + "/VelmoraData2/Android/" once SetLinkDown gave the host.
//
// A downloaded package is opened with the engine's checks (a zip archive
// whose every entry matches its SHA-256 digest) and added to the resource
// store for the rest of the run; a package that fails them is refused whole
// and counts as a failed download. Package names are single path segments
// that pass the store's path checks; any other name fails at once, without
// a request.
//
// The run-wide state (link, linkdown, the dragon package and the two caches)
// lives with the running Runtime, so a new Runtime starts clean.
//
//   DownLoadAssetBundle::SetLinkDown(host);                       // server list
//   auto d = DownLoadAssetBundle::StartDownload("alldragon");       // login
//   ... co_await engine::WaitUntil([d] { return d->done(); }); ...
//   if (d->ok()) DownLoadAssetBundle::SetBundleDragon(d->bundle());
//   DownLoadAssetBundle::ins->DownLoadMenu("MenuX", [] { ... });    // on the component

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Resources.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"

namespace engine {
class Image;
class Template;
}  // namespace engine

namespace game {

// An opened package added to the resource store.
struct AssetBundle {
  engine::PackageId id = 0;
  std::string name;
};

// One package download. The state changes at the start of a frame, when
// the transfer reports; poll it from a routine.
class PackageDownload {
 public:
  const std::string& name() const { return name_; }
  // 0..1 as the transfer reports it (0 while the size is unknown).
  float progress() const { return progress_; }
  bool done() const { return done_; }
  // Done, downloaded and accepted.
  bool ok() const { return done_ && error_.empty(); }
  // Why it failed ("" while running or when it succeeded).
  const std::string& error() const { return error_; }
  // The added package (when ok).
  const AssetBundle& bundle() const { return bundle_; }

 private:
  friend class DownLoadAssetBundle;
  void Finish(std::string error);

  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
  AssetBundle bundle_;
};

class DownLoadAssetBundle : public engine::Component {
 public:
  static constexpr std::string_view kFolder = "/VelmoraData2/Android/";
  static constexpr std::string_view kDragonPackage = "alldragon";

  static void Reflect(engine::Reflector<DownLoadAssetBundle>& r) {}

  // The component of the game scene, set when it first runs.
  static inline engine::Ref<DownLoadAssetBundle> ins;

  // ---- run-wide state
  // The download host last given to SetLinkDown ("" before).
  static const std::string& link();
  // "/VelmoraData2/Android/" before a host is known; then "https://" + host +
  // "/VelmoraData2/Android/" (the same base however often it is set).
  static const std::string& linkdown();
  static void SetLinkDown(std::string_view value);
  // The dragon package "alldragon"; null until the login stored it.
  static const AssetBundle* bundleDragon();
  static void SetBundleDragon(const AssetBundle& bundle);
  // Avatar-frame animators by asset name ("animator" + frame name in lower case).
  static const std::map<std::string, engine::AnimatorControllerPtr, std::less<>>& dataKhungavt();
  // Menu templates taken from downloaded packages, by menu name.
  static const std::map<std::string, std::shared_ptr<engine::Template>, std::less<>>& MenuBundle();

  // Starts the download of linkdown() + name (null when no network services
  // are installed: the download is then done and failed at once).
  static std::shared_ptr<PackageDownload> StartDownload(std::string_view name);

  // The loading-screen text for a progress in percent: "Đang tải dữ liệu: "
  // + the value rounded to 2 decimals (halves to even) + "%".
  static std::string ProgressText(float progress);
  // Shows a progress in percent on the game screen's full loading screen
  // (GameScreen::LoadingScreen): the text
  // on its child 0's child 0 and the fill amount of its child 0's image.
  static void ShowProgress(float progress);

  // Puts the animated avatar frame `namekhung` on `img`: the cached
  // controller of "animator" + namekhung in lower case, or the asset "Khung"
  // of that package once downloaded. A failed download leaves the image as
  // it was.
  void DownAssetBundleAnimator(engine::Image* img, std::string_view namekhung);
  // Downloads the menu package `namemenu` with progress on the full loading
  // screen (50 % to 100 %), keeps its first asset as the menu's template in
  // MenuBundle and runs `thanhcong`, which hides the screen. A failed
  // download does not run it: the screen is hidden and the player is told,
  // with the way back to sign-in (GameScreen::LoadFailed).
  void DownLoadMenu(std::string namemenu, std::function<void()> thanhcong);

 protected:
  void Start() override { ins = this; }

 private:
  engine::Routine DownloadAnimator(engine::Ref<engine::Image> img, std::string asset);
  engine::Routine ApplyAnimator(engine::Ref<engine::Image> img,
                                engine::AnimatorControllerPtr controller);
  engine::Routine DownloadMenu(std::string namemenu, std::function<void()> thanhcong);
};

}  // namespace game
