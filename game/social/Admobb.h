#pragma once
// Rewarded advertisements, on the shell's object: the mystery-gift button of
// the head-up display and the shop's advertisement goods. One rewarded ad is
// held at a time; every close and every failure to show loads a new one, so
// that the next show normally finds one ready. When the network reports the
// reward, the server is told which gift was watched for ("XemQuangCaoXong"
// with namequaxem) and grants it through its pushes.
//
// The unit ids are configuration values (game::CurrentConfig()); without an
// advertising network (engine::AdServices) nothing loads, and a show says
// "Chưa có quảng cáo".

#include <memory>
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class ThongBaoChon;

class Admobb : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Admobb>& r) {
    r.Field("interstitial_Ad_ID", &Admobb::interstitial_Ad_ID)
        .Method("RequestRewardedVideo", &Admobb::RequestRewardedVideo)
        .Method("ShowRewardedVideo", &Admobb::ShowRewardedVideo)
        .Method("BtnXemQuangCao", &Admobb::BtnXemQuangCao)
        .Method("RequestInterstitial", &Admobb::RequestInterstitial)
        .Method("ShowInterstitial", &Admobb::ShowInterstitial);
  }

  std::shared_ptr<engine::IAd> interstitial_Ad;
  std::shared_ptr<engine::IAd> rewardedAd;
  // A scene value; the configured id, when there is one, replaces it.
  std::string interstitial_Ad_ID;
  std::string rewardedAd_ID;
  engine::Ref<ThongBaoChon> tbchon;
  // Key of the gift watched for: "quabian" for the mystery gift, the shop
  // entry's name for shop goods.
  std::string namequaxem;

  // Drops the held rewarded ad and makes and loads a new one.
  void RequestRewardedVideo();
  // Shows the held rewarded ad once it has loaded, else the quick notice
  // "Chưa có quảng cáo".
  void ShowRewardedVideo();
  // The mystery-gift button: the confirm dialog whose OK shows the ad.
  void BtnXemQuangCao();
  void RequestInterstitial();
  // Shows the loaded interstitial and loads the next one at once.
  void ShowInterstitial();

 protected:
  void Awake() override;

 private:
  void Rewarded();
  // The interstitial being shown, kept alive until it is replaced.
  std::shared_ptr<engine::IAd> interstitialShown_;
};

}  // namespace game
