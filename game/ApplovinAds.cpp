/*
 * Runs the ads from settings to display. The constructor reads the ad units, Awake decides which
 * controller is in charge, and Start subscribes to the SDK and initializes it. The SDK's
 * initialized event then creates and shows both banners and requests the first rewarded ad and
 * interstitial. After that, each full-screen ad shown is followed by a request for the next, while
 * Update enforces _noAds on the banners.
 */
#include "game/ApplovinAds.h"

#include "engine/ads/AdsSettings.h"
#include "engine/ads/BannerPosition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"

using engine::ads::AdsSdk;

namespace {

// The banners sit on an opaque white background.
constexpr engine::Color kBannerBackground{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

ApplovinAds::ApplovinAds() {
    // Problems are only collected here, since the constructor also runs for copies that will be
    // discarded; Awake logs them for the controller that stays.
    engine::ads::AdsSettings settings = engine::ads::AdsSettings::Load(settingsProblems_);
    // Has to run before the ids are copied below, so that the fields receive the test units. A
    // count of 2 adds one message beginning "2 ad unit(s) not set"; a count of 0 adds none.
    if (const int filled = settings.UseTestUnitsWhereMissing())
        settingsProblems_.push_back(std::to_string(filled) + " ad unit(s) not set: showing local test ads for them");
    sdkKey_ = settings.sdkKey;
    bannerAdUnitId = settings.bannerAdUnitId;
    bannerAdUnit2Id = settings.bannerAdUnit2Id;
    rewardedAdUnitId = settings.rewardedAdUnitId;
    intestitialId = settings.interstitialAdUnitId;
}

// Both the first controller and a later copy are kept across scene loads; the copy goes at the
// end of the frame.
void ApplovinAds::Awake() {
    if (instance) {
        Destroy(gameObject());
    } else {
        // Set in Awake so that Start and Update can compare themselves with it.
        instance = this;
        for (const std::string& problem : settingsProblems_) engine::Log::Warning("ads settings: {}", problem);
    }
    DontDestroyOnLoad(gameObject());
}

// A copy whose removal is still pending (a scene loaded at once, outside the frame's end) does
// nothing: only the controller in charge starts the SDK.
void ApplovinAds::Start() {
    if (instance.Get() != this) return;
    AdsSdk& sdk = engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>();
    // Subscribed before InitializeSdk, so the event is not missed even if it is raised during that
    // call. The key and user id are likewise set first.
    sdk.OnSdkInitializedEvent() += engine::Bind(this, &ApplovinAds::OnSdkInitialized);
    sdk.SetSdkKey(sdkKey_);
    sdk.SetUserId(kUserId);
    sdk.InitializeSdk();
}

// Hidden every frame, not once: banners shown by anything else while _noAds holds go again.
void ApplovinAds::Update() {
    if (instance.Get() != this) return;
    if (_noAds.Value()) {
        HideBannerAds();
        HideBannerAds2();
    }
}

void ApplovinAds::OnSdkInitialized(engine::ads::SdkConfiguration) {
    // Each banner is created before it is shown. Showing does not look at _noAds; when it holds,
    // the next Update hides both again.
    InitializeBannerAds();
    ShowBannerAds();
    InitializeBannerAds2();
    ShowBannerAds2();
    LoadRewardedAd();
    LoadInterstitialAd();
}

void ApplovinAds::InitializeBannerAds() {
    AdsSdk& sdk = engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>();
    sdk.CreateBanner(bannerAdUnitId, engine::ads::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnitId, kBannerBackground);
}

void ApplovinAds::InitializeBannerAds2() {
    AdsSdk& sdk = engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>();
    // Placed at the opposite edge from the first banner, so that both can be on screen together.
    sdk.CreateBanner(bannerAdUnit2Id, engine::ads::BannerPosition::TopCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnit2Id, kBannerBackground);
}

void ApplovinAds::ShowBannerAds() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().ShowBanner(bannerAdUnitId);
}

void ApplovinAds::HideBannerAds() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().HideBanner(bannerAdUnitId);
}

void ApplovinAds::ShowBannerAds2() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().ShowBanner(bannerAdUnit2Id);
}

void ApplovinAds::HideBannerAds2() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().HideBanner(bannerAdUnit2Id);
}

void ApplovinAds::LoadRewardedAd() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().LoadRewardedAd(rewardedAdUnitId);
}

void ApplovinAds::LoadInterstitialAd() {
    engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().LoadInterstitial(intestitialId);
}

void ApplovinAds::ShowRewardedAds() {
    AdsSdk& sdk = engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>();
    // A request that comes too early is dropped, not queued: nothing appears later when the ad
    // finishes loading.
    if (!sdk.IsRewardedAdReady(rewardedAdUnitId)) return;
    sdk.ShowRewardedAd(rewardedAdUnitId);
    LoadRewardedAd();
}

bool ApplovinAds::IsRewardedLoad() {
    return engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().IsRewardedAdReady(rewardedAdUnitId);
}

void ApplovinAds::ShowInterstitialAds() {
    AdsSdk& sdk = engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>();
    // With _noAds set, a loaded interstitial is left unshown and no further one is requested from
    // here.
    if (!sdk.IsInterstitialReady(intestitialId) || _noAds.Value()) return;
    sdk.ShowInterstitial(intestitialId);
    LoadInterstitialAd();
}

// Reports loading alone: it can be true while _noAds holds, when ShowInterstitialAds would show
// nothing.
bool ApplovinAds::IsInterstitialLoad() {
    return engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>().IsInterstitialReady(intestitialId);
}

void ApplovinAds::Reflect(engine::Reflector& r) {
    r.Field("_noAds", _noAds);
    r.Method("ShowBannerAds", &ApplovinAds::ShowBannerAds);
    r.Method("HideBannerAds", &ApplovinAds::HideBannerAds);
    r.Method("ShowBannerAds2", &ApplovinAds::ShowBannerAds2);
    r.Method("HideBannerAds2", &ApplovinAds::HideBannerAds2);
    r.Method("ShowRewardedAds", &ApplovinAds::ShowRewardedAds);
    r.Method("ShowInterstitialAds", &ApplovinAds::ShowInterstitialAds);
}
