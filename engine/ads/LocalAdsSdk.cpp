/*
 * Stands in for an ad SDK within the process: calls record what is wanted, and each OnAfterUpdate
 * pass counts down the initialisation and load delays, times the full-screen ad and hands the
 * result to the overlay. A full-screen ad starts as an entry in a list of loads, which goes from
 * Loading to Ready or Failed; showing it takes the entry off, so it must be loaded again for the
 * next time. Creating banners and loading ads are refused until initialisation has finished, which
 * the initialised event announces.
 */
#include "engine/ads/LocalAdsSdk.h"

#include <algorithm>

#include "engine/ads/AdsSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine::ads {

namespace {

// Latencies are sums of frame times: a hair of tolerance keeps 5 frames of 0.1 s from missing 0.5 s.
constexpr float kTimeTolerance = 1e-5f;

std::string Unit(std::string_view adUnitId) { return AdsSettings::Redacted(adUnitId); }

}  // namespace

const char* BannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "top-left";
        case BannerPosition::TopCenter:
            return "top-centre";
        case BannerPosition::TopRight:
            return "top-right";
        case BannerPosition::Centered:
            return "centre";
        case BannerPosition::CenterLeft:
            return "centre-left";
        case BannerPosition::CenterRight:
            return "centre-right";
        case BannerPosition::BottomLeft:
            return "bottom-left";
        case BannerPosition::BottomCenter:
            return "bottom-centre";
        case BannerPosition::BottomRight:
            return "bottom-right";
    }
    return "?";
}

const char* FullScreenKindName(LocalAdsSdk::FullScreenKind kind) {
    return kind == LocalAdsSdk::FullScreenKind::Rewarded ? "rewarded ad" : "interstitial";
}

std::unique_ptr<AdsSdk> AdsSdk::MakeSystem(World&) { return std::make_unique<LocalAdsSdk>(); }

LocalAdsSdk::LocalAdsSdk() : LocalAdsSdk(Options{}) {}

// A xorshift state of zero would stay zero for good, so a seed of 0 becomes 1. The fill rate is
// clamped to a probability: at 0 no load fills, at 1 each one does.
LocalAdsSdk::LocalAdsSdk(Options options) : options_(options), randomState_(options.seed ? options.seed : 1u) {
    options_.fillRate = std::clamp(options_.fillRate, 0.0f, 1.0f);
}

// Only the key's length is logged. An empty key stops nothing: InitializeSdk warns and goes on.
void LocalAdsSdk::SetSdkKey(std::string_view key) {
    sdkKey_ = key;
    // An empty key is reported once, when the SDK starts without one.
    if (!key.empty()) Log::Info("ads: SDK key set ({} characters)", key.size());
}

void LocalAdsSdk::SetUserId(std::string_view userId) {
    userId_ = userId;
    Log::Info("ads: user id set");
}

// Only starts the countdown; even with a delay of zero the SDK is not initialised before the next
// OnAfterUpdate pass. The guard covers both the countdown and the finished state, so a repeated
// call cannot raise the event twice.
void LocalAdsSdk::InitializeSdk() {
    if (initializing_ || initialized_) {
        Log::Warning("ads: the SDK is already initialised; ignored");
        return;
    }
    if (sdkKey_.empty()) Log::Warning("ads: no SDK key set: serving local test ads only");
    initializing_ = true;
    initializationRemaining_ = options_.initializationSeconds;
    Log::Info("ads: initialising");
}

// Gates CreateBanner and StartLoad. The calls that show, hide or colour need no such check, as
// before initialisation there is no banner or load for them to find.
bool LocalAdsSdk::RequireInitialized(const char* operation) const {
    if (initialized_) return true;
    Log::Warning("ads: {} before the SDK is initialised; ignored", operation);
    return false;
}

// The pointer leads into the vector, so it holds only until CreateBanner next adds an entry.
LocalAdsSdk::Banner* LocalAdsSdk::FindBanner(std::string_view adUnitId) {
    for (Banner& banner : banners_)
        if (banner.adUnitId == adUnitId) return &banner;
    return nullptr;
}

void LocalAdsSdk::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    if (!RequireInitialized("creating a banner")) return;
    // Creating a banner again moves the existing one and keeps its colour and visibility, so an ad
    // unit has at most one entry.
    if (Banner* existing = FindBanner(adUnitId)) {
        existing->position = position;
    } else {
        Banner banner;
        banner.adUnitId = adUnitId;
        banner.position = position;
        banners_.push_back(std::move(banner));
    }
    Log::Info("ads: banner {} created at the {}", Unit(adUnitId), BannerPositionName(position));
}

void LocalAdsSdk::SetBannerBackgroundColor(std::string_view adUnitId, Color color) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) {
        Log::Warning("ads: no banner {} to colour; ignored", Unit(adUnitId));
        return;
    }
    banner->backgroundColor = color;
}

void LocalAdsSdk::ShowBanner(std::string_view adUnitId) {
    Banner* banner = FindBanner(adUnitId);
    if (!banner) {
        Log::Warning("ads: no banner {} to show; ignored", Unit(adUnitId));
        return;
    }
    if (!banner->visible) Log::Info("ads: banner {} shown", Unit(adUnitId));
    banner->visible = true;
}

void LocalAdsSdk::HideBanner(std::string_view adUnitId) {
    Banner* banner = FindBanner(adUnitId);
    // Hiding what is not there is harmless and games do it every frame: no warning.
    if (!banner || !banner->visible) return;
    banner->visible = false;
    Log::Info("ads: banner {} hidden", Unit(adUnitId));
}

// StartLoad refuses a second entry for the same kind and unit, so the first match is the only one.
// One id may still be loaded both as rewarded and as interstitial.
LocalAdsSdk::Load* LocalAdsSdk::FindLoad(FullScreenKind kind, std::string_view adUnitId) {
    for (Load& load : loads_)
        if (load.kind == kind && load.adUnitId == adUnitId) return &load;
    return nullptr;
}

const LocalAdsSdk::Load* LocalAdsSdk::FindLoad(FullScreenKind kind, std::string_view adUnitId) const {
    // The other overload changes nothing; the cast lets both share one search, and the result is
    // const again on return.
    return const_cast<LocalAdsSdk*>(this)->FindLoad(kind, adUnitId);
}

void LocalAdsSdk::StartLoad(FullScreenKind kind, std::string_view adUnitId) {
    if (!RequireInitialized("loading an ad")) return;
    if (const Load* pending = FindLoad(kind, adUnitId)) {
        Log::Warning("ads: {} {} is already {}; ignored", FullScreenKindName(kind), Unit(adUnitId),
                     pending->state == LoadState::Ready ? "ready" : "loading");
        return;
    }
    loads_.push_back(Load{kind, std::string(adUnitId), LoadState::Loading, options_.loadSeconds});
    Log::Info("ads: loading {} {}", FullScreenKindName(kind), Unit(adUnitId));
}

void LocalAdsSdk::Show(FullScreenKind kind, std::string_view adUnitId) {
    Load* load = FindLoad(kind, adUnitId);
    if (!load || load->state != LoadState::Ready) {
        Log::Warning("ads: {} {} is not ready; not shown", FullScreenKindName(kind), Unit(adUnitId));
        return;
    }
    // Checked before the load is taken off the list, so an ad refused here stays ready for a later
    // call.
    if (fullScreen_) {
        Log::Warning("ads: another full-screen ad is showing; {} {} not shown", FullScreenKindName(kind),
                     Unit(adUnitId));
        return;
    }
    // The load pointer leads into this list and must not be used after the erase, so the ad is
    // built from the parameters.
    std::erase_if(loads_, [&](const Load& l) { return &l == load; });
    fullScreen_ = FullScreenAd{kind, std::string(adUnitId), 0.0f};
    // Lets OnAfterUpdate leave the opening frame out of the ad's display time.
    shownInFrame_ = Time::frameCount();
    Log::Info("ads: showing {} {}", FullScreenKindName(kind), Unit(adUnitId));
}

void LocalAdsSdk::LoadRewardedAd(std::string_view adUnitId) { StartLoad(FullScreenKind::Rewarded, adUnitId); }

bool LocalAdsSdk::IsRewardedAdReady(std::string_view adUnitId) const {
    const Load* load = FindLoad(FullScreenKind::Rewarded, adUnitId);
    return load && load->state == LoadState::Ready;
}

// Placement and custom data belong to the interface but have no effect here.
void LocalAdsSdk::ShowRewardedAd(std::string_view adUnitId, std::string_view, std::string_view) {
    Show(FullScreenKind::Rewarded, adUnitId);
}

void LocalAdsSdk::LoadInterstitial(std::string_view adUnitId) { StartLoad(FullScreenKind::Interstitial, adUnitId); }

bool LocalAdsSdk::IsInterstitialReady(std::string_view adUnitId) const {
    const Load* load = FindLoad(FullScreenKind::Interstitial, adUnitId);
    return load && load->state == LoadState::Ready;
}

void LocalAdsSdk::ShowInterstitial(std::string_view adUnitId, std::string_view, std::string_view) {
    Show(FullScreenKind::Interstitial, adUnitId);
}

void LocalAdsSdk::CloseFullScreenAd() {
    if (!fullScreen_) return;
    Log::Info("ads: {} {} closed", FullScreenKindName(fullScreen_->kind), Unit(fullScreen_->adUnitId));
    fullScreen_.reset();
}

bool LocalAdsSdk::DrawFill() {
    // xorshift32: enough for a fill decision, and independent of the game's generator.
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The upper 24 bits fit a float exactly, so the draw runs from 0 up to but not including 1,
    // and a fill rate of 1 cannot miss. From state 1 the next state is 270369, which gives 1056 /
    // 16777216, about 0.00006.
    const float draw = static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
    return draw < options_.fillRate;
}

// A touch counts only in its Began phase, so a finger already resting on the screen does not close
// the ad.
bool LocalAdsSdk::PlayerClosedAd() const {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

void LocalAdsSdk::OnAfterUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (fullScreen_) {
        // The click that opened the ad must not close it in the same frame.
        const bool shownThisFrame = shownInFrame_ == Time::frameCount();
        const bool closedByPlayer = !shownThisFrame && PlayerClosedAd();
        if (!shownThisFrame) fullScreen_->shownSeconds += dt;
        if (closedByPlayer || fullScreen_->shownSeconds + kTimeTolerance >= options_.fullScreenSeconds)
            CloseFullScreenAd();
    }

    for (Load& load : loads_) {
        if (load.state != LoadState::Loading) continue;
        load.remaining -= dt;
        if (load.remaining > kTimeTolerance) continue;
        // Drawn once per load, when its delay has run out. Loads that end in the same pass draw in
        // the order they were started, so that order decides which of them fill for a given seed.
        if (DrawFill()) {
            load.state = LoadState::Ready;
            Log::Info("ads: {} {} loaded", FullScreenKindName(load.kind), Unit(load.adUnitId));
        } else {
            load.state = LoadState::Failed;
            Log::Info("ads: {} failed to load: no fill", FullScreenKindName(load.kind));
        }
    }
    // Erased after the loop because erasing inside it would move the entries being walked. With
    // the failed entry gone, StartLoad accepts the unit again.
    std::erase_if(loads_, [](const Load& load) { return load.state == LoadState::Failed; });

    // Comes after the loads, so one that a listener starts in the event is not charged this
    // frame's time and does not grow the list while it is being walked.
    if (initializing_) {
        initializationRemaining_ -= dt;
        if (initializationRemaining_ <= kTimeTolerance) {
            // The flags change before the event so that listeners can create banners and load ads
            // at once; RequireInitialized would refuse them otherwise.
            initializing_ = false;
            initialized_ = true;
            Log::Info("ads: SDK initialised");
            onSdkInitialized_.Invoke(SdkConfiguration{true});
        }
    }
    // Runs last, so the overlay shows what this pass and the listeners changed.
    if (options_.showOverlay) UpdateOverlay();
}

void LocalAdsSdk::UpdateOverlay() {
    // Entries are added to banners_ but not removed or reordered, so each view keeps the index by
    // which the overlay finds its panel.
    bannerViews_.resize(banners_.size());
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        bannerViews_[i].label = "Test banner";
        bannerViews_[i].position = banners_[i].position;
        bannerViews_[i].backgroundColor = banners_[i].backgroundColor;
        bannerViews_[i].visible = banners_[i].visible;
    }
    std::optional<std::string> fullScreenLabel;
    if (fullScreen_)
        fullScreenLabel = std::string("TEST AD (") + FullScreenKindName(fullScreen_->kind) + ") - click to close";
    overlay_.Show(bannerViews_, fullScreenLabel);
}

}  // namespace engine::ads
