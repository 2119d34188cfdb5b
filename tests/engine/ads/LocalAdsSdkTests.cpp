/*
 * Drives the local ads SDK through a ticking world, from initialisation through loading and
 * showing to closing, without a network. The fixture installs the SDK as a world system, and
 * StartUp queues the first requests inside the initialisation callback. Time moves only through
 * Tick, so the tests count frames to land just before or just after a latency. Input goes through
 * the world's input system, which lets the tests check whether a click reaches the ad or the game.
 * An ad must be loaded before it can be shown, and showing it uses it up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/ads/LocalAdsSdk.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

const std::string kKey(86, 'q');
const std::string kBanner = "00000000000000b1";
const std::string kTopBanner = "00000000000000b2";
const std::string kRewarded = "00000000000000c3";
const std::string kInterstitial = "00000000000000d4";

// A world ticking at 0.1 s a frame with a local SDK: initialisation takes 0.5 s, loads 1 s.
class LocalAdsSdkTest : public ::testing::Test {
protected:
    // The fill rate is the share of loads that succeed: 1 fills every one and 0 fills none.
    explicit LocalAdsSdkTest(float fillRate = 1.0f) : context(0.1f) {
        World::Current().GetOrAddSystem<InputSystem>();
        LocalAdsSdk::Options options;
        options.fillRate = fillRate;
        auto created = std::make_unique<LocalAdsSdk>(options);
        // Moving the unique_ptr does not move the object, so this raw pointer stays good after the
        // world takes ownership. It must not be used once the world is gone.
        sdk = created.get();
        context.world().AddSystem(std::move(created));
    }

    // The game's start-up: callback, key, user id, initialise; on initialisation the banners
    // are made and shown and one ad of each kind is requested.
    void StartUp() {
        // The callback is subscribed before InitializeSdk so that the event cannot be missed.
        // Banners and loads are requested inside it because the SDK ignores such calls until it is
        // initialised.
        sdk->OnSdkInitializedEvent() += [this](SdkConfiguration configuration) {
            ++initializedCalls;
            EXPECT_TRUE(configuration.isSuccessfullyInitialized);
            sdk->CreateBanner(kBanner, BannerPosition::BottomCenter);
            sdk->SetBannerBackgroundColor(kBanner, Color(1, 1, 1, 1));
            sdk->ShowBanner(kBanner);
            sdk->CreateBanner(kTopBanner, BannerPosition::TopCenter);
            sdk->SetBannerBackgroundColor(kTopBanner, Color(1, 1, 1, 1));
            sdk->ShowBanner(kTopBanner);
            sdk->LoadRewardedAd(kRewarded);
            sdk->LoadInterstitial(kInterstitial);
        };
        sdk->SetSdkKey(kKey);
        sdk->SetUserId("USER_ID");
        sdk->InitializeSdk();
    }

    testing::TestContext context;
    LocalAdsSdk* sdk = nullptr;
    int initializedCalls = 0;
};

TEST_F(LocalAdsSdkTest, StartsUpInOrderAfterTheLatencies) {
    StartUp();
    // Four frames make 0.4 s, still short of the 0.5 s latency; the fifth completes it and runs
    // the callback.
    context.Tick(4);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(initializedCalls, 0);
    context.Tick(1);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(initializedCalls, 1);
    EXPECT_EQ(sdk->userId(), "USER_ID");
    ASSERT_EQ(sdk->banners().size(), 2u);
    EXPECT_EQ(sdk->banners()[0].position, BannerPosition::BottomCenter);
    EXPECT_EQ(sdk->banners()[1].position, BannerPosition::TopCenter);
    EXPECT_TRUE(sdk->banners()[0].visible && sdk->banners()[1].visible);

    EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
    // The loads began in the fifth frame, so ten more frames of 0.1 s complete their 1 s latency.
    context.Tick(10);
    EXPECT_TRUE(sdk->IsRewardedAdReady(kRewarded));
    EXPECT_TRUE(sdk->IsInterstitialReady(kInterstitial));
    EXPECT_FALSE(sdk->IsRewardedAdReady(kInterstitial)) << "readiness is per kind and unit";

    sdk->HideBanner(kTopBanner);
    EXPECT_FALSE(sdk->banners()[1].visible);
    context.Tick(100);
    EXPECT_EQ(initializedCalls, 1) << "initialised once";
}

TEST_F(LocalAdsSdkTest, AShownAdIsUsedUpAndClosesOnAClickOrByItself) {
    StartUp();
    // Five frames of initialisation plus ten of loading leave both ads ready.
    context.Tick(15);
    sdk->ShowRewardedAd(kRewarded);
    ASSERT_TRUE(sdk->fullScreenAd().has_value());
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Rewarded);
    EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
    sdk->ShowInterstitial(kInterstitial);
    EXPECT_EQ(sdk->fullScreenAd()->kind, LocalAdsSdk::FullScreenKind::Rewarded) << "one full-screen ad at a time";
    EXPECT_TRUE(sdk->IsInterstitialReady(kInterstitial)) << "the refused one stays ready";

    // The shown ad was used up, so its unit can be loaded again while it is still on screen. This
    // load finishes during the interstitial below and is checked at the end.
    sdk->LoadRewardedAd(kRewarded);
    World::Current().GetOrAddSystem<InputSystem>().PressMouse(0);
    context.Tick();
    EXPECT_FALSE(sdk->fullScreenAd().has_value()) << "closed by the click";
    World::Current().GetOrAddSystem<InputSystem>().ReleaseMouse(0);

    sdk->ShowInterstitial(kInterstitial);
    // 49 frames reach 4.9 s, and the next one reaches the 5 s at which the ad closes without a
    // click.
    context.Tick(49);
    EXPECT_TRUE(sdk->fullScreenAd().has_value());
    context.Tick(1);
    EXPECT_FALSE(sdk->fullScreenAd().has_value()) << "closed by itself after 5 s";
    EXPECT_TRUE(sdk->IsRewardedAdReady(kRewarded)) << "the next one loaded meanwhile";
}

// Shows a rewarded ad when the player clicks, as a "watch an ad" button does.
class ShowAdOnClick : public Behaviour {
public:
    void Update() override {
        // Asks for the base type AdsSdk, as game code would; the test relies on the installed
        // local SDK answering. The ad is shown during Update, in the same frame in which the press
        // is seen.
        if (Input::GetMouseButtonDown(0)) World::Current().GetOrAddSystem<AdsSdk>().ShowRewardedAd(kRewarded);
    }
};

TEST_F(LocalAdsSdkTest, TheClickThatShowsAnAdDoesNotCloseIt) {
    StartUp();
    context.Tick(15);
    GameObject::Create("Button")->AddComponent<ShowAdOnClick>();
    context.Tick();
    World::Current().GetOrAddSystem<InputSystem>().PressMouse(0);
    // The press is new in this frame both for the behaviour and for the ad it opens. If the ad
    // took it as a click of its own, it would vanish as soon as it appeared.
    context.Tick();
    ASSERT_TRUE(sdk->fullScreenAd().has_value());
    World::Current().GetOrAddSystem<InputSystem>().ReleaseMouse(0);
    // The release must not close the ad either.
    context.Tick();
    EXPECT_TRUE(sdk->fullScreenAd().has_value());
}

TEST_F(LocalAdsSdkTest, AdsShowAsUiAboveTheGameAndTheClickThatClosesOneMissesTheGame) {
    Screen::SetResolution(800, 600, false);
    GameObject* canvas = GameObject::Create("Game UI");
    canvas->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("Play");
    play->transform()->SetParent(canvas->transform(), false);
    play->transform()->position(Vector3(400, 300, 0));
    play->AddComponent<Image>()->size = Vector2(200, 100);
    // Counts the clicks that get through to the game's button, which lies under the point pressed
    // later.
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

    StartUp();
    context.Tick(15);
    GameObject* overlay = GameObject::Find(AdsOverlay::kObjectName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, AdsOverlay::kSortingOrder);
    std::vector<Rect> banners;
    // Only images on active objects count, since the overlay may hold hidden ones.
    for (Image* image : overlay->GetComponentsInChildren<Image>())
        if (image->gameObject()->activeInHierarchy()) banners.push_back(image->ScreenRect());
    ASSERT_EQ(banners.size(), 2u);
    // Centring a 320 wide banner on an 800 wide screen gives x = (800 - 320) / 2 = 240. Y grows
    // upwards, so the top banner starts at 600 - 50 = 550.
    EXPECT_EQ(banners[0], Rect(240, 0, 320, 50)) << "bottom centre";
    EXPECT_EQ(banners[1], Rect(240, 550, 320, 50)) << "top centre";

    sdk->ShowInterstitial(kInterstitial);
    context.Tick();
    bool covered = false;
    for (Image* image : overlay->GetComponentsInChildren<Image>())
        covered = covered || (image->gameObject()->activeInHierarchy() && image->ScreenRect() == Rect(0, 0, 800, 600));
    EXPECT_TRUE(covered) << "the full-screen ad covers the screen";
    bool labelled = false;
    for (Text* text : overlay->GetComponentsInChildren<Text>())
        labelled = labelled || text->text.find("TEST AD") != std::string::npos;
    EXPECT_TRUE(labelled);

    World::Current().GetOrAddSystem<InputSystem>().MoveMouse(Vector2(400, 300));
    // The press closes the ad and the release follows a frame later. The button must count neither
    // half of this click, even though the pointer is over it.
    World::Current().GetOrAddSystem<InputSystem>().PressMouse(0);
    context.Tick();
    World::Current().GetOrAddSystem<InputSystem>().ReleaseMouse(0);
    context.Tick();
    EXPECT_FALSE(sdk->fullScreenAd().has_value());
    EXPECT_EQ(clicks, 0) << "the ad took the click";
    // Repeating the click at the same point shows that the button was reachable all along, so the
    // zero above was due to the ad.
    World::Current().GetOrAddSystem<InputSystem>().PressMouse(0);
    context.Tick();
    World::Current().GetOrAddSystem<InputSystem>().ReleaseMouse(0);
    context.Tick();
    EXPECT_EQ(clicks, 1) << "with the ad closed the game gets clicks again";
    // The resolution set at the start is static state and would otherwise carry over into later
    // tests.
    Screen::Reset();
}

TEST_F(LocalAdsSdkTest, MisuseIsIgnoredWithAWarning) {
    // These three calls come before initialisation and must change nothing but the log.
    sdk->ShowRewardedAd(kRewarded);
    sdk->LoadRewardedAd(kRewarded);
    sdk->CreateBanner(kBanner, BannerPosition::BottomCenter);
    EXPECT_FALSE(sdk->fullScreenAd().has_value());
    EXPECT_TRUE(sdk->banners().empty());
    EXPECT_TRUE(context.log().Contains("before the SDK is initialised"));

    StartUp();
    context.Tick(5);
    // The start-up callback has just requested this unit and the load takes 1 s, so a second
    // request finds it pending.
    sdk->LoadRewardedAd(kRewarded);
    EXPECT_TRUE(context.log().Contains("is already loading"));
    // No banner was created for this unit. The warning shows only its last four characters.
    sdk->ShowBanner("00000000000000ff");
    EXPECT_TRUE(context.log().Contains("no banner ...00ff to show"));
    sdk->InitializeSdk();
    EXPECT_TRUE(context.log().Contains("already initialised"));
}

TEST_F(LocalAdsSdkTest, NeitherTheKeyNorWholeAdUnitsReachTheLog) {
    StartUp();
    context.Tick(30);
    sdk->ShowInterstitial(kInterstitial);
    // Six seconds cover the whole 5 s life of the ad, so messages written when it closes are
    // checked too.
    context.Tick(60);
    // An empty log would let the loop below pass without checking a line.
    ASSERT_FALSE(context.log().Lines().empty());
    for (const LogLine& line : context.log().Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        for (const std::string& unit : {kBanner, kTopBanner, kRewarded, kInterstitial})
            EXPECT_EQ(line.text.find(unit), std::string::npos) << line.text;
    }
    // The shortened form proves that the ad unit was logged and that the search above had
    // something to find.
    EXPECT_TRUE(context.log().Contains("showing interstitial ...00d4"));
}

TEST_F(LocalAdsSdkTest, AnAdUnitLeftUnsetStillLoads) {
    // Without the publisher's settings every unit is empty: the local SDK serves them anyway.
    sdk->InitializeSdk();
    context.Tick(5);
    // An empty string counts as a unit like the others and is loaded and looked up under that
    // name.
    sdk->LoadRewardedAd("");
    context.Tick(10);
    EXPECT_TRUE(sdk->IsRewardedAdReady(""));
}

// Runs the same fixture with a fill rate of zero, so that each load fails.
class LocalAdsSdkWithoutFill : public LocalAdsSdkTest {
protected:
    LocalAdsSdkWithoutFill() : LocalAdsSdkTest(0.0f) {}
};

TEST_F(LocalAdsSdkWithoutFill, LoadsFailAndShowsDoNothing) {
    StartUp();
    context.Tick(30);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
    EXPECT_FALSE(sdk->IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(context.log().Contains("failed to load: no fill"));
    sdk->ShowRewardedAd(kRewarded);
    EXPECT_FALSE(sdk->fullScreenAd().has_value());
    sdk->LoadRewardedAd(kRewarded);
    // Looks through the whole log: neither the start-up request nor this repeat may have been
    // taken for a duplicate, so a failed load must clear its pending state.
    EXPECT_FALSE(context.log().Contains("is already loading")) << "a failed load can be asked again";
}

// Uses its own context with longer frames: three frames give 0.75 s, past the 0.5 s
// initialisation, and five give 1.25 s, past the 1 s load.
TEST(LocalAdsSdkFill, APartialFillRateFillsSomeLoads) {
    testing::TestContext context(0.25f);
    World::Current().GetOrAddSystem<InputSystem>();
    LocalAdsSdk::Options options;
    options.fillRate = 0.5f;
    // A fixed seed keeps the sequence of fills from depending on chance between runs.
    options.seed = 99;
    auto created = std::make_unique<LocalAdsSdk>(options);
    LocalAdsSdk* sdk = created.get();
    context.world().AddSystem(std::move(created));
    sdk->InitializeSdk();
    context.Tick(3);
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        sdk->LoadInterstitial(kInterstitial);
        context.Tick(5);
        if (sdk->IsInterstitialReady(kInterstitial)) {
            ++filled;
            // Showing the ad uses it up and closing it frees the screen, so the next round can
            // only succeed through a fill of its own.
            sdk->ShowInterstitial(kInterstitial);
            sdk->CloseFullScreenAd();
        }
    }
    // About 100 of the 200 loads should fill. The standard deviation is about 7, so these bounds
    // lie roughly four deviations away on either side.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

}  // namespace
}  // namespace engine::ads
