/*
 * Tests the ads controller against a local SDK that lives in the test's world, and the start of
 * the analytics session. An ads test installs the SDK first, then creates the controller or loads
 * a scene that holds one, and moves time on only through context.Tick, so start-up and loading end
 * at known frames. Results are read from two sides: the SDK's own state, such as its banners and
 * full-screen ad, and the captured log. The settings file has to be in its final form before the
 * controller is created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "ScopedEnvironment.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/LocalAdsSdk.h"
#include "engine/analytics/Analytics.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/AdsActions.h"
#include "game/ApplovinAds.h"
#include "game/GAInit.h"
#include "kit/variables/BoolVariable.h"

namespace game_testing {
namespace {

using engine::testing::ScopedEnvironment;

using engine::ads::AdsSettings;
using engine::ads::BannerPosition;
using engine::ads::LocalAdsSdk;
using Lines = std::vector<std::string>;

// Eighty letters plus the six characters of "-_key9" make 86, the length the log line about the
// key is expected to give. A change of length here means changing that line too.
const std::string kKey = std::string(80, 'K') + "-_key9";
// The four ids differ, so a mix-up of the units shows up in the id comparisons.
constexpr const char* kBottom = "00000000000000b1";
constexpr const char* kTop = "00000000000000b2";
constexpr const char* kRewarded = "00000000000000c3";
constexpr const char* kInterstitial = "00000000000000d4";

// The publisher's settings come from a file of the test's own; the environment adds nothing.
class AdsTest : public GameTest {
protected:
    // The file is complete before a controller exists, because a controller has its unit ids as
    // soon as it is added. A test that needs other settings calls WriteSettings again before it
    // creates one.
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"QUORVEL_ADS_SDK_KEY", "QUORVEL_ADS_BANNER_ID", "QUORVEL_ADS_BANNER2_ID",
                                 "QUORVEL_ADS_REWARDED_ID", "QUORVEL_ADS_INTERSTITIAL_ID"})
            environment.Set(name, nullptr);
        WriteSettings(kRewarded);
        environment.Set("QUORVEL_ADS_SETTINGS", settingsFile.c_str());
    }

    // Only the rewarded id varies. It is pasted into the JSON without escaping, so it must hold no
    // quote or backslash. A second call replaces the whole file.
    void WriteSettings(const std::string& rewarded) {
        WriteText(settingsFile, R"({"sdkKey": ")" + kKey + R"(", "bannerAdUnitId": ")" + kBottom +
                                    R"(", "bannerAdUnit2Id": ")" + kTop + R"(", "rewardedAdUnitId": ")" + rewarded +
                                    R"(", "interstitialAdUnitId": ")" + kInterstitial + R"("})");
    }

    // A frame lasts 0.02 s, so 0.1 s of start-up is 5 frames and 0.2 s of loading is 10. The tick
    // counts in the tests rest on these numbers.
    LocalAdsSdk* InstallSdk(float fillRate = 1.0f) {
        LocalAdsSdk::Options options;
        options.initializationSeconds = 0.1f;  // 5 frames
        options.loadSeconds = 0.2f;            // 10 frames
        options.fillRate = fillRate;
        auto sdk = std::make_unique<LocalAdsSdk>(options);
        // The pointer is taken before the move, which leaves sdk empty. The world owns the system
        // from then on, so the result is valid only as long as the world keeps it.
        LocalAdsSdk* installed = sdk.get();
        context.world().AddSystem(std::move(sdk));
        return installed;
    }
    static ApplovinAds* MakeController(const char* name = "Ads") {
        return engine::GameObject::Create(name)->AddComponent<ApplovinAds>();
    }
    // What the SDK logged, from the n-th of its lines on.
    Lines AdsLines(std::size_t from = 0) {
        Lines lines;
        // Only a match at position 0 counts, so the warnings that begin with "ads settings:" are
        // left out.
        for (const engine::LogLine& line : context.log().Lines())
            if (line.text.rfind("ads:", 0) == 0) lines.push_back(line.text);
        // Clamping the start keeps the iterator inside the vector: a start past the last line
        // gives an empty result.
        return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end());
    }
    // The log holds redacted ids, so the expected lines are built with the same function and not
    // from the raw constants.
    static std::string Unit(const char* id) { return AdsSettings::Redacted(id); }
    // A missing banner is recorded as a failure besides returning false, so an EXPECT_FALSE on the
    // result cannot pass merely because the banner was never created.
    static bool Visible(const LocalAdsSdk& sdk, const char* unit) {
        for (const LocalAdsSdk::Banner& banner : sdk.banners())
            if (banner.adUnitId == unit) return banner.visible;
        ADD_FAILURE() << "no banner " << unit;
        return false;
    }

    ScopedEnvironment environment;
    engine::testing::TempFolder settingsFolder;
    // Built from settingsFolder, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path settingsFile = settingsFolder.path() / "ads.json";
};

TEST_F(AdsTest, TheControllerStartsTheSdkThenShowsBothBannersAndKeepsOneAdOfEachKindLoaded) {
    LocalAdsSdk* sdk = InstallSdk();
    ApplovinAds* ads = MakeController();
    // The instance, the unit ids and the move to a kept scene are all expected as soon as the
    // component is added, before a frame has run.
    EXPECT_EQ(ApplovinAds::instance.Get(), ads);
    EXPECT_EQ(ads->bannerAdUnitId, kBottom);
    EXPECT_EQ(ads->bannerAdUnit2Id, kTop);
    EXPECT_EQ(ads->rewardedAdUnitId, kRewarded);
    EXPECT_EQ(ads->intestitialId, kInterstitial);
    EXPECT_TRUE(ads->gameObject()->scene()->keepOnLoad());
    EXPECT_TRUE(AdsLines().empty()) << "nothing before the first frame";

    // The first frame hands over the key and the user id and begins initialising, which takes 5
    // frames in all: this one and the 4 ticked below.
    context.Tick();
    EXPECT_EQ(sdk->userId(), "USER_ID");
    EXPECT_TRUE(sdk->hasSdkKey());
    EXPECT_FALSE(sdk->IsInitialized());
    // Both calls come too early and must leave no trace: the exact log list checked below has no
    // "showing" line.
    ads->ShowRewardedAds();
    ads->ShowInterstitialAds();
    EXPECT_FALSE(sdk->fullScreenAd()) << "nothing is ready before the SDK is";

    context.Tick(4);
    ASSERT_TRUE(sdk->IsInitialized());
    // Comparing the whole list fixes the order as well: key and user id before initialising, both
    // banners before the first load.
    EXPECT_EQ(
        AdsLines(),
        (Lines{"ads: SDK key set (86 characters)", "ads: user id set", "ads: initialising", "ads: SDK initialised",
               "ads: banner " + Unit(kBottom) + " created at the bottom-centre",
               "ads: banner " + Unit(kBottom) + " shown", "ads: banner " + Unit(kTop) + " created at the top-centre",
               "ads: banner " + Unit(kTop) + " shown", "ads: loading rewarded ad " + Unit(kRewarded),
               "ads: loading interstitial " + Unit(kInterstitial)}));
    ASSERT_EQ(sdk->banners().size(), 2u);
    EXPECT_EQ(sdk->banners()[0].position, BannerPosition::BottomCenter);
    EXPECT_EQ(sdk->banners()[1].position, BannerPosition::TopCenter);
    for (const LocalAdsSdk::Banner& banner : sdk->banners()) {
        EXPECT_TRUE(banner.visible);
        EXPECT_TRUE(banner.backgroundColor == engine::Color(1, 1, 1, 1));
    }
    // The loads were requested only in frame 5 and need 10 more frames.
    EXPECT_FALSE(ads->IsRewardedLoad());

    context.Tick(10);
    EXPECT_TRUE(ads->IsRewardedLoad());
    EXPECT_TRUE(ads->IsInterstitialLoad());
    // The number of lines so far, so that AdsLines(seen) gives only what the show call adds.
    const std::size_t seen = AdsLines().size();
    ads->ShowRewardedAds();
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Rewarded);
    EXPECT_EQ(sdk->fullScreenAd()->adUnitId, kRewarded);
    EXPECT_EQ(AdsLines(seen),
              (Lines{"ads: showing rewarded ad " + Unit(kRewarded), "ads: loading rewarded ad " + Unit(kRewarded)}))
        << "the next one is asked for at once";
    EXPECT_FALSE(ads->IsRewardedLoad());

    // With the rewarded ad closed, the full-screen ad found next can only come from the
    // interstitial call.
    sdk->CloseFullScreenAd();
    ads->ShowInterstitialAds();
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Interstitial);
    EXPECT_FALSE(ads->IsInterstitialLoad());
    sdk->CloseFullScreenAd();
    // No frame has passed since the two ads were shown, so one wait of 10 frames covers both
    // replacement loads.
    context.Tick(10);
    EXPECT_TRUE(ads->IsRewardedLoad());
    EXPECT_TRUE(ads->IsInterstitialLoad());

    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
    // Searches the entire log, not just the SDK's lines, for the raw key and unit ids.
    for (const engine::LogLine& line : context.log().Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        for (const char* unit : {kBottom, kTop, kRewarded, kInterstitial})
            EXPECT_EQ(line.text.find(unit), std::string::npos) << line.text;
    }
}

TEST_F(AdsTest, WithoutFillNothingIsShownAndBannersStillAre) {
    LocalAdsSdk* sdk = InstallSdk(0.0f);
    ApplovinAds* ads = MakeController();
    // Start-up ends at frame 5 and the loads at frame 15, so after 20 frames both loads have had
    // their result.
    context.Tick(20);
    ASSERT_TRUE(sdk->IsInitialized());
    EXPECT_TRUE(Visible(*sdk, kBottom));
    EXPECT_TRUE(Visible(*sdk, kTop));
    EXPECT_FALSE(ads->IsRewardedLoad());
    EXPECT_FALSE(ads->IsInterstitialLoad());
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Info, "failed to load: no fill"), 2);
    ads->ShowRewardedAds();
    ads->ShowInterstitialAds();
    EXPECT_FALSE(sdk->fullScreenAd());
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty()) << "readiness is asked first";
}

// _noAds from a shared variable: banners are shown on initialisation and hidden in the next
// frame, again after any show, and stay hidden once _noAds ends until a show.
TEST_F(AdsTest, NoAdsHidesTheBannersEveryFrameAndSuppressesInterstitialsButNotRewardedAds) {
    LocalAdsSdk* sdk = InstallSdk();
    ApplovinAds* ads = MakeController();
    auto* noAds = context.world().CreateObject<QuorvelGameKit::BoolVariable>();
    noAds->Value = true;
    // With IsConstant off, _noAds follows the shared variable, so a later change of noAds->Value
    // takes effect without touching the controller.
    ads->_noAds.IsConstant = false;
    ads->_noAds.Variable = noAds;

    context.Tick(5);
    ASSERT_TRUE(sdk->IsInitialized());
    EXPECT_TRUE(Visible(*sdk, kBottom)) << "shown on initialisation, after this frame's Update";
    EXPECT_TRUE(Visible(*sdk, kTop));
    context.Tick();
    EXPECT_FALSE(Visible(*sdk, kBottom));
    EXPECT_FALSE(Visible(*sdk, kTop));
    // An explicit show works even while _noAds is on, but lasts only until the next frame.
    ads->ShowBannerAds2();
    EXPECT_TRUE(Visible(*sdk, kTop));
    context.Tick();
    EXPECT_FALSE(Visible(*sdk, kTop));

    // This reaches frame 17, past frame 15 where the loads end. The interstitial is loaded even
    // though _noAds holds back its showing.
    context.Tick(10);
    ASSERT_TRUE(ads->IsInterstitialLoad());
    ads->ShowInterstitialAds();
    EXPECT_FALSE(sdk->fullScreenAd());
    EXPECT_TRUE(ads->IsInterstitialLoad()) << "not used up";
    ads->ShowRewardedAds();
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Rewarded);
    sdk->CloseFullScreenAd();

    // Turning _noAds off only ends the hiding: the frames that follow do not bring the banner
    // back.
    noAds->Value = false;
    context.Tick(3);
    EXPECT_FALSE(Visible(*sdk, kBottom));
    // Each show call acts on one banner, so the top one stays hidden.
    ads->ShowBannerAds();
    context.Tick(3);
    EXPECT_TRUE(Visible(*sdk, kBottom));
    EXPECT_FALSE(Visible(*sdk, kTop));
    ads->ShowInterstitialAds();
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Interstitial);
}

// A later scene's buttons reach the controller only through AdsActions: each of its public
// operations, called by name as a wired event calls it.
TEST_F(AdsTest, AdsActionsPassesEveryOperationOnByName) {
    LocalAdsSdk* sdk = InstallSdk();
    MakeController();
    engine::GameObject* buttons = engine::GameObject::Create("Level buttons");
    buttons->AddComponent<AdsActions>();
    // 5 frames of start-up and 10 of loading, so both full-screen ads are ready for the calls
    // below.
    context.Tick(15);
    ASSERT_TRUE(sdk->IsInitialized());
    // The method is given as text, so the compiler cannot catch a wrong name. The returned flag is
    // checked instead, and a failure prints the method.
    const auto call = [&](const char* method) {
        EXPECT_TRUE(engine::TypeRegistry::SendMessage(*buttons, method)) << method;
    };
    call("HideBannerAds");
    call("HideBannerAds2");
    EXPECT_FALSE(Visible(*sdk, kBottom));
    EXPECT_FALSE(Visible(*sdk, kTop));
    // One banner is switched while the other is checked too, so swapped operations would be
    // noticed.
    call("ShowBannerAds");
    EXPECT_TRUE(Visible(*sdk, kBottom));
    EXPECT_FALSE(Visible(*sdk, kTop));
    call("ShowBannerAds2");
    EXPECT_TRUE(Visible(*sdk, kTop));
    call("ShowInterstitialAds");
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Interstitial);
    sdk->CloseFullScreenAd();
    call("ShowRewardedAds");
    ASSERT_TRUE(sdk->fullScreenAd());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Rewarded);
}

// The menu scene holds the controller; playing it again brings a copy that removes itself.
TEST_F(AdsTest, ACopyInAReloadedSceneDestroysItsObjectAndTheFirstStaysInCharge) {
    // Replaces the valid rewarded id of SetUp before the scene creates its controller.
    WriteSettings("not an ad unit");
    UseGameContent();
    LocalAdsSdk* sdk = InstallSdk();
    ASSERT_TRUE(LoadScene("Menu"));
    // A Ref can still be asked IsLive after its object is destroyed, which a raw pointer cannot.
    const engine::Ref<ApplovinAds> first = ApplovinAds::instance;
    ASSERT_TRUE(first);
    context.Tick(20);
    ASSERT_TRUE(sdk->IsInitialized());

    ASSERT_TRUE(LoadScene("Menu"));
    // All scenes are searched, since the controllers sit in kept scenes and not in the Menu scene
    // just loaded.
    std::vector<engine::Ref<engine::GameObject>> controllers;
    for (const auto& scene : context.world().scenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponent<ApplovinAds>()) controllers.emplace_back(root);
    ASSERT_EQ(controllers.size(), 2u);
    // Nothing is assumed about the order of the scenes: the copy is whichever object is not the
    // first controller's.
    const engine::Ref<engine::GameObject> copyObject =
        controllers[0] == first->gameObject() ? controllers[1] : controllers[0];
    EXPECT_TRUE(copyObject->scene()->keepOnLoad()) << "the copy too is kept, until it goes";
    EXPECT_EQ(ApplovinAds::instance, first);
    // The copy goes only with the next frame. Until then two controllers are live, and instance
    // must already name the first.
    context.Tick();
    EXPECT_FALSE(copyObject.IsLive());
    EXPECT_TRUE(first.IsLive());
    EXPECT_EQ(ApplovinAds::instance, first);
    EXPECT_TRUE(first->gameObject()->scene()->keepOnLoad());

    ASSERT_TRUE(LoadScene("LevelSelect"));
    context.Tick(3);
    EXPECT_TRUE(first.IsLive()) << "kept across scene loads";
    EXPECT_EQ(sdk->banners().size(), 2u);
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Warning, "already initialised"), 0) << "one start only";
    // The refused setting, and the local test units standing in for the missing ones.
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Warning, "ads settings: "), 2)
        << "reported by the controller in charge only";
    EXPECT_EQ(CountLines(context.log(), engine::LogLevel::Warning, "not an ad unit"), 0) << "never the value";
    // The refused id was replaced by a local test unit.
    EXPECT_EQ(first->rewardedAdUnitId, "test-rewarded");
}

TEST_F(GameTest, GAInitStartsTheAnalyticsSessionOnceBeforeItsFirstFrame) {
    engine::analytics::Analytics& analytics = engine::World::Current().GetOrAddSystem<engine::analytics::Analytics>();
    engine::GameObject::Create("Analytics")->AddComponent<GAInit>();
    // Adding the component is not enough: the session begins within the next frame.
    EXPECT_FALSE(analytics.IsInitialized());
    context.Tick();
    EXPECT_TRUE(analytics.IsInitialized());
    // The queued event is a marker: after a second GAInit has run it must still be alone in the
    // queue, neither dropped nor joined by another.
    ASSERT_TRUE(analytics.RecordEvent("level_start", 1.0f));

    engine::GameObject::Create("Analytics Again")->AddComponent<GAInit>();
    context.Tick();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(analytics.queue().size(), 1u) << "the session goes on";
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace game_testing
