/*
 * Fetches asset packages over HTTP, adds them to the resource store and uses their contents as
 * avatar-frame animators or menu templates. StartDownload returns a shared record that the HTTP
 * callbacks fill in and the coroutines poll; once it is done and ok, they load an asset by the
 * package id. The results are cached in BundleState, reached through State(), so a Runtime must be
 * running. SetLinkDown has to come before the first download, or the request address has no scheme
 * and host.
 */
#include "game/net/DownLoadAssetBundle.h"

#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/data/package/Package.h"
#include "engine/net/NetServices.h"
#include "engine/net/Url.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/Config.h"
#include "game/net/GameScreen.h"
#include "game/net/debug.h"

namespace game {
namespace {

constexpr float kAnimatorPollSeconds = 0.2f;
constexpr float kMenuStepSeconds = 0.01f;

// The run-wide state, held by the running Runtime.
struct BundleState final : engine::Subsystem {
  std::string link;
  std::string linkdown{DownLoadAssetBundle::kFolder};
  std::optional<AssetBundle> bundleDragon;
  std::map<std::string, engine::AnimatorControllerPtr, std::less<>> dataKhungavt;
  std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> menuBundle;
};

// Creates the state on first use. References taken from it end with the Runtime, so fetch them
// again rather than storing them.
BundleState& State() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) throw std::logic_error("DownLoadAssetBundle: no Runtime is running");
  if (BundleState* s = rt->Find<BundleState>()) return *s;
  return rt->Emplace<BundleState>();
}

// A package name is one path segment the resource store would accept.
bool IsPackageName(std::string_view name) {
  return engine::Resources::IsSafePath(name) && name.find('/') == std::string_view::npos;
}

}  // namespace

// An empty error means success, since ok() tests just that; anything else is also logged with the
// package name.
void PackageDownload::Finish(std::string error) {
  done_ = true;
  error_ = std::move(error);
  if (!error_.empty()) debug::LogWarning("package \"" + name_ + "\" not loaded: " + error_);
}

// ---- run-wide state ----------------------------------------------------------

const std::string& DownLoadAssetBundle::link() {
  return State().link;
}
const std::string& DownLoadAssetBundle::linkdown() {
  return State().linkdown;
}

void DownLoadAssetBundle::SetLinkDown(std::string_view value) {
  BundleState& s = State();
  s.link = std::string(value);
  s.linkdown = "https://" + s.link + std::string(kFolder);
}

const AssetBundle* DownLoadAssetBundle::bundleDragon() {
  BundleState& s = State();
  // Points into the run-wide state, so a later SetBundleDragon changes what the caller sees
  // through it.
  return s.bundleDragon ? &*s.bundleDragon : nullptr;
}

void DownLoadAssetBundle::SetBundleDragon(const AssetBundle& bundle) {
  State().bundleDragon = bundle;
}

const std::map<std::string, engine::AnimatorControllerPtr, std::less<>>&
DownLoadAssetBundle::dataKhungavt() {
  return State().dataKhungavt;
}

const std::map<std::string, std::shared_ptr<engine::Template>, std::less<>>&
DownLoadAssetBundle::MenuBundle() {
  return State().menuBundle;
}

// ---- downloads -----------------------------------------------------------------

std::shared_ptr<PackageDownload> DownLoadAssetBundle::StartDownload(std::string_view name) {
  auto d = std::make_shared<PackageDownload>();
  d->name_ = std::string(name);
  // Refusals finish the record at once instead of returning null, so callers can poll and test
  // ok() in the same way as for a real transfer.
  if (!IsPackageName(name)) {
    d->Finish("refused package name");
    return d;
  }
  engine::IHttpClient* http = engine::NetServices::Http();
  if (!http) {
    d->Finish("no network services installed");
    return d;
  }
  engine::HttpRequest request;
  request.url = linkdown() + engine::PercentEncode(name);
  ApplyTimeLimits(request, TransferKind::Download);
  // Both callbacks hold the shared record, so it outlives a caller that stops waiting for it.
  http->Send(
      std::move(request),
      [d](const engine::HttpResponse& response) {
        if (!response.ok) {
          // An empty reason has to be replaced: Finish would take it for success.
          d->Finish(response.error.empty() ? "download failed" : response.error);
          return;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        auto package = engine::Package::OpenBytes({bytes, response.body.size()});
        if (!package) {
          d->Finish("package refused: " + package.error());
          return;
        }
        // The reply may arrive when the Runtime has gone; the package is then dropped and the
        // record ends as failed.
        if (!engine::Runtime::Current()) {
          d->Finish("no Runtime is running");
          return;
        }
        d->bundle_.id = engine::Resources::AddPackage(std::move(package).value(), d->name_);
        d->bundle_.name = d->name_;
        // Must come after the bundle is filled in, so that whoever sees ok() finds the package id
        // in place.
        d->Finish({});
      },
      [d](float progress) { d->progress_ = progress; });
  return d;
}

// Ties go to the even digit: 62.125 is rounded to 62.12 and 62.375 to 62.38.
std::string DownLoadAssetBundle::ProgressText(float progress) {
  return "Đang tải dữ liệu: " +
         engine::text::ToString(engine::text::RoundHalfEven(static_cast<double>(progress), 2)) +
         "%";
}

void DownLoadAssetBundle::ShowProgress(float progress) {
  GameScreen* g = GameScreen::Current();
  engine::SceneObject* screen = g ? g->LoadingScreen() : nullptr;
  if (!screen || screen->ChildCount() == 0) {
    debug::LogWarning("DownLoadAssetBundle: no loading screen (CrGame.menulogin) for the progress");
    return;
  }
  engine::SceneObject* bar = screen->Child(0);
  // The fill amount runs from 0 to 1, so 75 percent becomes 0.75. A missing image or text
  // component is skipped without a warning.
  if (auto* fill = bar->GetComponent<engine::Image>()) fill->fillAmount = progress / 100.0f;
  if (bar->ChildCount() > 0) {
    if (auto* text = bar->Child(0)->GetComponent<engine::Text>())
      text->text = ProgressText(progress);
  }
}

// ---- avatar frames ---------------------------------------------------------------

void DownLoadAssetBundle::DownAssetBundleAnimator(engine::Image* img, std::string_view namekhung) {
  if (!img) return;
  // This one string is both the package name and the cache key: "Gold" gives "animatorgold".
  std::string asset = "animator" + engine::text::ToLower(namekhung);
  const auto& cache = State().dataKhungavt;
  if (auto it = cache.find(asset); it != cache.end()) {
    StartRoutine(ApplyAnimator(img, it->second));
    return;
  }
  StartRoutine(DownloadAnimator(img, std::move(asset)));
}

// Takes a Ref, not a pointer, because the image can be destroyed during the waits; it is tested
// again before use.
engine::Routine DownLoadAssetBundle::DownloadAnimator(engine::Ref<engine::Image> img,
                                                      std::string asset) {
  std::shared_ptr<PackageDownload> d = StartDownload(asset);
  while (!d->done()) co_await engine::Wait(kAnimatorPollSeconds);
  if (!d->ok()) co_return;
  auto controller =
      engine::Resources::LoadFromPackage<const engine::AnimatorController>(d->bundle().id, "Khung");
  if (!controller) debug::LogWarning("package \"" + asset + "\" has no animator \"Khung\"");
  // The image may be gone by now, yet the controller is still cached below, so the next request
  // for this frame needs no download.
  if (img) StartRoutine(ApplyAnimator(img, controller));
  // Two downloads of one frame may overlap; the first controller stays.
  if (controller) State().dataKhungavt.try_emplace(asset, controller);
}

engine::Routine DownLoadAssetBundle::ApplyAnimator(engine::Ref<engine::Image> img,
                                                   engine::AnimatorControllerPtr controller) {
  if (!img) co_return;
  engine::Animator* anim = img->GetComponent<engine::Animator>();
  if (!anim) anim = img->sceneObject()->AddComponent<engine::Animator>();
  engine::Ref<engine::Animator> animator = anim;
  anim->SetController(controller);
  // Without a controller nothing will ever be shown at its own size.
  if (!controller) co_return;
  // Also ends when the animator or the image is gone; waiting for hasController() alone might then
  // never finish. The test below tells the cases apart.
  co_await engine::WaitUntil(
      [animator, img] { return !animator || !img || animator->hasController(); });
  if (animator && img && animator->hasController()) img->SetNativeSize();
}

// ---- menus -------------------------------------------------------------------------

void DownLoadAssetBundle::DownLoadMenu(std::string namemenu, std::function<void()> thanhcong) {
  StartRoutine(DownloadMenu(std::move(namemenu), std::move(thanhcong)));
}

// The name and the callback are taken by value so that the coroutine owns them across its waits;
// references could be left dangling.
engine::Routine DownLoadAssetBundle::DownloadMenu(std::string namemenu,
                                                  std::function<void()> thanhcong) {
  if (GameScreen* g = GameScreen::Current(); g && g->LoadingScreen())
    g->LoadingScreen()->SetActive(true);
  float progress = 50;
  std::shared_ptr<PackageDownload> d = StartDownload(namemenu);
  while (!d->done()) {
    // The download fills the upper half of the bar: 0.4 received gives 0.4 * 100 * 0.5 + 50 = 70.
    progress = d->progress() * 100.0f * 0.5f + 50.0f;
    ShowProgress(progress);
    co_await engine::Wait(kMenuStepSeconds);
  }
  if (!d->ok()) {
    // The screen is looked up again because it may have changed during the waits. thanhcong is not
    // called on this path.
    if (GameScreen* g = GameScreen::Current()) g->LoadFailed();
    co_return;
  }

  std::shared_ptr<engine::Template> menu;
  if (const engine::Package* p = engine::Resources::store().FindPackage(d->bundle().id);
      p && !p->Names().empty()) {
    const std::string& first = p->Names().front();
    constexpr std::string_view kJson = ".json";
    // The template is asked for without its extension: "MenuX.json" is loaded as "MenuX". The size
    // test leaves out an entry named just ".json", which would give an empty name.
    if (first.size() > kJson.size() && first.ends_with(kJson)) {
      menu = engine::Resources::LoadFromPackage<engine::Template>(
          d->bundle().id, first.substr(0, first.size() - kJson.size()));
    }
  }
  if (!menu) debug::LogWarning("menu package \"" + namemenu + "\" does not start with a template");
  // An entry already there is kept and the new template dropped. The stored pointer can be null,
  // so users of MenuBundle() must test it as well as the key.
  State().menuBundle.try_emplace(namemenu, menu);

  // Runs the bar on from where the last poll left it, one percent a step: from 50 that is 49
  // steps, ending at 99 after at least half a second or so; from 95 it is 4 steps.
  for (int i = static_cast<int>(std::floor(progress)); i <= 98; ++i) {
    progress += 1;
    ShowProgress(progress);
    co_await engine::Wait(kMenuStepSeconds);
  }
  // Runs last, when the menu entry is in place, so the callback can read it from MenuBundle().
  if (thanhcong) thanhcong();
}

}  // namespace game
