#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsOverlay.h"
#include "engine/ads/AdsSdk.h"

namespace engine::ads {

// An SDK that serves test ads on this machine: initialisation and each load complete after a
// simulated latency (in unscaled seconds, so a paused game still gets its ads), a load fills
// with a given probability (drawn from a generator of its own, so ads never disturb the game's
// random sequence), and everything it does is logged, with ad units shortened and the key never
// written. The ads appear as UI objects above the game (AdsOverlay); a full-screen ad closes on
// a click or touch, or by itself after `fullScreenSeconds`.
//
// Misuse is reported as a warning and ignored, so a game that calls too early or twice keeps
// running: anything but the key, the user id and the callback before initialisation; a banner shown before it was
// created; a show of an ad that is not ready; a load while one is pending or ready for the same unit.
class LocalAdsSdk final : public AdsSdk {
public:
    struct Options {
        float initializationSeconds = 0.5f;
        float loadSeconds = 1.0f;
        // The chance that a load fills, in [0, 1].
        float fillRate = 1.0f;
        uint32_t seed = 1;
        float fullScreenSeconds = 5.0f;
        // Shows the ads as UI objects (see AdsOverlay), so backends draw them.
        bool showOverlay = true;
    };

    struct Banner {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
        bool visible = false;
    };

    enum class FullScreenKind { Interstitial, Rewarded };
    struct FullScreenAd {
        FullScreenKind kind = FullScreenKind::Interstitial;
        std::string adUnitId;
        float shownSeconds = 0.0f;
    };

    LocalAdsSdk();
    explicit LocalAdsSdk(Options options);

    void SetSdkKey(std::string_view key) override;
    void SetUserId(std::string_view userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, Color color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                        std::string_view customData = {}) override;

    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) const override;
    void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                          std::string_view customData = {}) override;

    const std::vector<Banner>& banners() const { return banners_; }
    const std::optional<FullScreenAd>& fullScreenAd() const { return fullScreen_; }
    // Closes the full-screen ad now (a backend's close button).
    void CloseFullScreenAd();
    const std::string& userId() const { return userId_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }

    // Time passes and completions are delivered here, inside the frame, so callbacks run
    // where component code may run.
    void OnAfterUpdate() override;

private:
    enum class LoadState { Loading, Ready, Failed };
    struct Load {
        FullScreenKind kind;
        std::string adUnitId;
        LoadState state = LoadState::Loading;
        float remaining = 0.0f;
    };

    bool RequireInitialized(const char* operation) const;
    Banner* FindBanner(std::string_view adUnitId);
    Load* FindLoad(FullScreenKind kind, std::string_view adUnitId);
    const Load* FindLoad(FullScreenKind kind, std::string_view adUnitId) const;
    void StartLoad(FullScreenKind kind, std::string_view adUnitId);
    void Show(FullScreenKind kind, std::string_view adUnitId);
    bool DrawFill();
    bool PlayerClosedAd() const;
    void UpdateOverlay();

    Options options_;
    uint32_t randomState_;
    std::string sdkKey_;
    std::string userId_;
    bool initializing_ = false;
    bool initialized_ = false;
    float initializationRemaining_ = 0.0f;
    std::vector<Banner> banners_;
    std::vector<Load> loads_;
    std::optional<FullScreenAd> fullScreen_;
    int64_t shownInFrame_ = -1;
    AdsOverlay overlay_;
    std::vector<AdsOverlay::BannerView> bannerViews_;
};

const char* FullScreenKindName(LocalAdsSdk::FullScreenKind kind);

}  // namespace engine::ads
