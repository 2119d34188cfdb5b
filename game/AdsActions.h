#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

// Lets editor-wired events of any scene reach the one live ads controller, which was made in
// the first scene and is kept across loads, so a scene's buttons cannot name it in the file.
// Without a live controller (a level started on its own, without the level select) the calls
// do nothing. With `_ShowInterstitialOnEnable`, every activation of its object offers an
// interstitial, as the level-finish window does when it opens.
class AdsActions : public engine::Behaviour {
public:
    bool _ShowInterstitialOnEnable = false;

    // Each public operation of ApplovinAds, passed on to its live instance (nothing without
    // one), so that the buttons of any scene can reach the controller of the menu scene.
    void ShowBannerAds();
    void HideBannerAds();
    void ShowBannerAds2();
    void HideBannerAds2();
    void ShowRewardedAds();
    void ShowInterstitialAds();

    void OnEnable() override;

    void Reflect(engine::Reflector& r);
};
