#pragma once

#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/BoolReference.h"

// The game's advertising: starts the ad-mediation SDK before the first frame, shows a bottom and
// a top banner once it is ready, keeps one rewarded ad and one interstitial loaded, and shows
// them when editor-wired events ask. While _noAds is true the banners are hidden every frame and
// interstitials are not shown; rewarded ads are not affected. One controller per process: the
// first is kept across scene loads, later ones destroy their own objects.
//
// The SDK key and the ad units are the publisher's account settings: they come from
// engine::ads::AdsSettings (a settings file outside the repository, or the environment) when
// the controller is made, never from the code or from scene files. That is why the ad unit
// fields are not reflected: scene files, the catalogue and the schema never carry the values.
class ApplovinAds : public engine::Behaviour {
public:
    static constexpr const char* kUserId = "USER_ID";

    static inline engine::Ref<ApplovinAds> instance;

    std::string bannerAdUnitId;
    std::string bannerAdUnit2Id;
    std::string rewardedAdUnitId;
    std::string intestitialId;
    QuorvelGameKit::BoolReference _noAds;

    ApplovinAds();

    void ShowBannerAds();
    void HideBannerAds();
    void ShowBannerAds2();
    void HideBannerAds2();
    // Shows a ready rewarded ad and at once asks for the next; nothing when none is ready.
    void ShowRewardedAds();
    bool IsRewardedLoad();
    // Like ShowRewardedAds, and only while _noAds is false.
    void ShowInterstitialAds();
    bool IsInterstitialLoad();

    void Awake() override;
    void Start() override;
    void Update() override;

    void Reflect(engine::Reflector& r);

private:
    void OnSdkInitialized(engine::ads::SdkConfiguration configuration);
    void InitializeBannerAds();
    void InitializeBannerAds2();
    void LoadRewardedAd();
    void LoadInterstitialAd();

    std::string sdkKey_;
    // What the settings lacked or refused; reported once this controller is the one in charge.
    std::vector<std::string> settingsProblems_;
};
