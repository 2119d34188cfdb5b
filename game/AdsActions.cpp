/*
 * Relays ad requests from scene events to the live ApplovinAds; all of them go through one helper,
 * which holds the only check for a missing controller.
 */
#include "game/AdsActions.h"

#include "game/ApplovinAds.h"

namespace {
void Forward(void (ApplovinAds::*operation)()) {
    // The controller is looked up at every call and not stored, so a request reaches whichever
    // instance is live at that moment.
    if (ApplovinAds* ads = ApplovinAds::instance.Get()) (ads->*operation)();
}
}  // namespace

void AdsActions::ShowBannerAds() { Forward(&ApplovinAds::ShowBannerAds); }
void AdsActions::HideBannerAds() { Forward(&ApplovinAds::HideBannerAds); }
void AdsActions::ShowBannerAds2() { Forward(&ApplovinAds::ShowBannerAds2); }
void AdsActions::HideBannerAds2() { Forward(&ApplovinAds::HideBannerAds2); }
void AdsActions::ShowRewardedAds() { Forward(&ApplovinAds::ShowRewardedAds); }
void AdsActions::ShowInterstitialAds() { Forward(&ApplovinAds::ShowInterstitialAds); }

void AdsActions::OnEnable() {
    // Uses the same path as a button, so the controller may still decline, for example when no
    // interstitial is ready.
    if (_ShowInterstitialOnEnable) ShowInterstitialAds();
}

void AdsActions::Reflect(engine::Reflector& r) {
    r.Field("_ShowInterstitialOnEnable", _ShowInterstitialOnEnable);
    r.Method("ShowBannerAds", &AdsActions::ShowBannerAds);
    r.Method("HideBannerAds", &AdsActions::HideBannerAds);
    r.Method("ShowBannerAds2", &AdsActions::ShowBannerAds2);
    r.Method("HideBannerAds2", &AdsActions::HideBannerAds2);
    r.Method("ShowRewardedAds", &AdsActions::ShowRewardedAds);
    r.Method("ShowInterstitialAds", &AdsActions::ShowInterstitialAds);
}
