#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/BannerPosition.h"
#include "engine/core/Action.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"

namespace engine::ads {

// What the SDK tells its initialised callback.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

// The ad-mediation SDK as the game sees it: initialise with a key and a user id, then banners by
// ad unit, and interstitial and rewarded ads that are loaded, asked for readiness and shown.
// Everything is keyed by ad unit id. The SDK belongs to the world (as a system), so each test or
// game session starts with a fresh one.
class AdsSdk : public WorldSystem {
public:
    // A world without an SDK gets a LocalAdsSdk with default settings.
    static std::unique_ptr<AdsSdk> MakeSystem(World& world);

    // Called once, when initialisation completes.
    Action<SdkConfiguration>& OnSdkInitializedEvent() { return onSdkInitialized_; }

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                                  std::string_view customData = {}) = 0;

protected:
    Action<SdkConfiguration> onSdkInitialized_;
};

}  // namespace engine::ads
