#include "game/AdsActions.h"

#include "game/ApplovinAds.h"

void AdsActions::ShowRewardedAds() {
    if (ApplovinAds* ads = ApplovinAds::instance.Get()) ads->ShowRewardedAds();
}

void AdsActions::ShowInterstitialAds() {
    if (ApplovinAds* ads = ApplovinAds::instance.Get()) ads->ShowInterstitialAds();
}

void AdsActions::OnEnable() {
    if (_ShowInterstitialOnEnable) ShowInterstitialAds();
}

void AdsActions::Reflect(engine::Reflector& r) {
    r.Field("_ShowInterstitialOnEnable", _ShowInterstitialOnEnable);
    r.Method("ShowRewardedAds", &AdsActions::ShowRewardedAds);
    r.Method("ShowInterstitialAds", &AdsActions::ShowInterstitialAds);
}
