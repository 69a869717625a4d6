/*
 * Holds one rewarded and one interstitial ad and loads a successor as each is used up. Awake fills
 * the unit ids that the two Request methods hand to MakeAd, so it has to run before them. The
 * rewarded path goes from the confirm dialog to Show and on into the callbacks, which reload the
 * ad or pass the reward to the server. The interstitial path needs no callbacks, because it
 * reloads in the same call that shows the ad.
 */
#include "game/social/Admobb.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/Config.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

namespace game {
namespace {

void Notice(const char* text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(text, 2, true);
}

}  // namespace

void Admobb::Awake() {
  const Config& config = CurrentConfig();
  rewardedAd_ID = config.rewardedAdUnitId;
  if (!config.interstitialAdUnitId.empty()) interstitial_Ad_ID = config.interstitialAdUnitId;
  if (!engine::AdServices::InitializeOnce()) debug::Log("Admobb: no advertising network installed");
}

void Admobb::RequestRewardedVideo() {
  rewardedAd = engine::AdServices::MakeAd(engine::AdKind::Rewarded, rewardedAd_ID);
  if (!rewardedAd) {
    debug::Log("Admobb: no advertising network; no rewarded advertisement loaded");
    return;
  }
  // The callbacks keep a Ref and look it up on each call, since an ad may report back after this
  // component is gone.
  engine::Ref<Admobb> self(this);
  rewardedAd->SetCallbacks({
      .rewardEarned = [self] { if (Admobb* a = self.Get()) a->Rewarded(); },
      .closed = [self] { if (Admobb* a = self.Get()) a->RequestRewardedVideo(); },
      .failedToShow =
          [self] {
            if (Admobb* a = self.Get()) a->RequestRewardedVideo();
            Notice("lỗi khi tải quảng cáo");
          },
      .loaded = {},
  });
  rewardedAd->Load();
}

void Admobb::ShowRewardedVideo() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    Notice("Chưa có quảng cáo");
  }
}

void Admobb::BtnXemQuangCao() {
  namequaxem = "quabian";
  CrGame* game = CrGame::ins.Get();
  ThongBaoChon* confirm = shell::Confirm(
      "Admobb", "Xem hết quảng cáo để nhận quà bí ẩn",
      [self = engine::Ref<Admobb>(this)] {
        if (Admobb* a = self.Get()) a->ShowRewardedVideo();
      },
      {.layer = game ? game->trencung.Get() : nullptr});
  if (confirm) tbchon = confirm;
}

void Admobb::Rewarded() {
  // Hiding the button needs the shell, but the server is told of the reward even without one.
  if (CrGame* game = CrGame::ins.Get(); game && game->BtnXemQuangCao) game->BtnXemQuangCao->SetActive(false);
  net::Emit("Admobb", "XemQuangCaoXong", namequaxem);
}

void Admobb::RequestInterstitial() {
  interstitial_Ad = engine::AdServices::MakeAd(engine::AdKind::Interstitial, interstitial_Ad_ID);
  if (!interstitial_Ad) return;
  interstitial_Ad->SetCallbacks({});
  interstitial_Ad->Load();
}

void Admobb::ShowInterstitial() {
  if (!interstitial_Ad || !interstitial_Ad->IsLoaded()) return;
  // RequestInterstitial below overwrites interstitial_Ad, so without this second pointer the
  // component would let go of the ad while it is on screen.
  interstitialShown_ = interstitial_Ad;
  interstitialShown_->Show();
  RequestInterstitial();
}

}  // namespace game
