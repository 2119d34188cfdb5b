// The shipped game, run headless through ScooterSession on the real assets/ folder: every level
// is ridden to its finish with the drive held, and the level-select and level-finish screens are
// pressed through the event system as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "TestContext.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/LocalAdsSdk.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RaycastHit3D.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ApplovinAds.h"
#include "game/GameOverActions.h"
#include "game/LevelManager.h"
#include "game/RideClock.h"
#include "game/Scooter.h"
#include "game/ScooterSession.h"
#include "game/WindowManager.h"
#include "kit/combat/TriggerTag3D.h"
#include "kit/persistence/GameManager.h"
#include "kit/variables/BoolVariable.h"
#include "kit/variables/FloatVariable.h"

namespace game_testing {
namespace {

using engine::Vector3;
using QuorvelGameKit::LevelManager;
using QuorvelGameKit::WindowManager;
using Names = std::vector<std::string>;
namespace ads = engine::ads;
using ads::LocalAdsSdk;

const fs::path kShippedAssets = fs::path(QUORVEL_SOURCE_DIR) / "assets";
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kGroundMask = 1 << 9;  // the "Ground" layer
constexpr float kBallRadius = 0.5f;
// Simulated seconds within which every level must be finished with the drive held.
constexpr double kFinishBound = 60.0;

// Each level's ground as tools/levels makes it: its length along +X, the lowest height of its
// riding surface and its gap, if any. The finish stands 20 m before the end wall; the skirt and the
// gap's walls reach 4 m below the lowest height, and the kill zone waits below them.
struct Track {
    int level;
    float length;
    float lowest;
    float gapFrom = 0.0f;
    float gapTo = 0.0f;
};
constexpr Track kTracks[] = {{0, 140, -5}, {1, 200, 0},  {2, 200, 0},          {3, 180, -10},
                             {4, 160, 0},  {5, 240, -6}, {6, 140, -12, 50, 52}};
constexpr float kFinishBeforeEnd = 20.0f;
constexpr float kSkirtBelow = 4.0f;
constexpr int kGapLevel = 6;
// Driving this long from the start of the gap level and then coasting falls into its gap (the
// input script of the scooter app's fall test does the same).
constexpr double kGapDriveSeconds = 2.0;

Vector3 BallPosition() { return Scooter::_instance->_rb->position(); }
Vector3 BallVelocity() { return Scooter::_instance->_rb->velocity(); }

std::string ActiveSceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

LocalAdsSdk& Ads() {
    auto* sdk = dynamic_cast<LocalAdsSdk*>(&engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>());
    EXPECT_NE(sdk, nullptr) << "the session serves the local test ads";
    return *sdk;
}

bool ShowsFullScreen(LocalAdsSdk::FullScreenKind kind) {
    const auto& shown = Ads().fullScreenAd();
    return shown && shown->kind == kind;
}

// Everything a ride must keep to, frame by frame.
struct RideWatch {
    const Track& track;
    float lowestY = 1e9f;
    float widestZ = 0.0f;
    float deepestSink = 0.0f;  // how far the ball's bottom went below the surface under it
    int framesOffGround = 0;   // frames with no ground at all below the ball
    int framesOffScreen = 0;   // frames the side camera did not show the ball

    void Look() {
        const Vector3 at = BallPosition();
        lowestY = std::fmin(lowestY, at.y);
        widestZ = std::fmax(widestZ, std::fabs(at.z));
        engine::RaycastHit3D hit;
        const bool overGap = at.x > track.gapFrom - kBallRadius && at.x < track.gapTo + kBallRadius;
        if (engine::Physics3D::Raycast(Vector3(at.x, at.y + 40.0f, 0.0f), Vector3(0, -1, 0), 200.0f, kGroundMask, hit))
            deepestSink = std::fmax(deepestSink, hit.point.y - (at.y - kBallRadius));
        else if (!overGap)
            ++framesOffGround;
        const engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera");
        const engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
        const Vector3 seen = camera ? camera->WorldToScreenPoint(at) : Vector3(-1, -1, -1);
        if (seen.z <= 0 || seen.x < 0 || seen.x > engine::Screen::width() || seen.y < 0 ||
            seen.y > engine::Screen::height())
            ++framesOffScreen;
    }

    void ExpectKept() const {
        EXPECT_GT(lowestY, track.lowest) << "the ball's centre went below the lowest ground";
        EXPECT_LT(widestZ, 3.0f) << "the ball left the 6 m strip";
        EXPECT_LT(deepestSink, 0.1f) << "the ball sank through the surface";
        EXPECT_EQ(framesOffGround, 0) << "the ball was past the end of the track or its gap";
        EXPECT_EQ(framesOffScreen, 0) << "the side camera lost the scooter";
    }
};

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        engine::Random::InitState(engine::testing::TestContext::kDefaultSeed);
    }
    void TearDown() override {
        session.reset();
        // The shipped content names only axes, resources and scenes that exist.
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
        engine::Application::Reset();
        engine::Screen::Reset();
        engine::LayerMask::ResetLayerNames();
    }

    // Each run saves into a fresh data folder of its own.
    void Start(std::optional<int> level, bool hold) {
        session.reset();
        data = std::make_unique<engine::testing::TempFolder>();
        std::string error;
        session = ScooterSession::Start({kShippedAssets, data->path(), level, hold}, error);
        ASSERT_NE(session, nullptr) << error;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            session->Tick(kFrameTime);
            session->world().Validate();
        }
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(std::lround(seconds / kFrameTime))); }

    // The left mouse button pressed over the middle of a UI object, and released at once unless
    // `hold`; the event system sees it in the next frame.
    void ClickOn(const std::string& name, bool hold = false) {
        engine::GameObject* target = engine::GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name << " is not shown";
        engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
        input.MoveMouse(target->GetComponent<engine::Graphic>()->ScreenRect().center());
        input.PressMouse(0);
        if (!hold) input.ReleaseMouse(0);
        Tick();
    }

    void ShowWindow(WindowManager::WindowTypeEnum window) {
        WindowManager::_Instance->_CurrentWindow = window;
        Tick();
        ASSERT_EQ(WindowManager::_Instance->_deltaWindow, window);
    }

    // The shown level's kill zone: a trigger across the whole track, below everything it has.
    static void ExpectAKillZoneBelow(const Track& track) {
        const std::vector<std::string> shown = ActiveChildren(*FindAnywhere("Levels"));
        ASSERT_EQ(shown.size(), 1u);
        engine::GameObject* zone = nullptr;
        const engine::Transform& level = *engine::GameObject::Find(shown[0])->transform();
        for (std::size_t i = 0; i < level.childCount(); ++i)
            if (level.GetChild(i)->gameObject()->name() == "Kill Zone") zone = level.GetChild(i)->gameObject();
        ASSERT_NE(zone, nullptr) << shown[0] << " has no kill zone";
        const auto* box = zone->GetComponent<engine::BoxCollider3D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        const Vector3 at = zone->transform()->position() + box->center;
        EXPECT_LT(at.y + box->size.y / 2, track.lowest - kSkirtBelow) << "below the skirt and the gap's walls";
        EXPECT_LT(at.x - box->size.x / 2, 0.0f);
        EXPECT_GT(at.x + box->size.x / 2, track.length);
        EXPECT_GT(box->size.z, 6.0f) << "wider than the strip";
        // Its trigger passes the scooter's ball, and its enter event calls the game over.
        const auto* trigger = zone->GetComponent<QuorvelGameKit::TriggerTag3D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->_TagName.Value(), Scooter::_instance->gameObject()->tag());
        ASSERT_EQ(trigger->_OnTrggierEnter.calls.size(), 1u);
        EXPECT_EQ(trigger->_OnTrggierEnter.calls[0].method, "_ShowGameOver");
        EXPECT_EQ(trigger->_OnTrggierEnter.calls[0].target.Get(), zone->GetComponent<GameOverActions>());
    }

    // The window's buttons pop in one after another; the last is full size 1.2 s after the
    // window opens, and a button can be pressed only where it is drawn.
    void WaitForTheFinishButtons() { TickSeconds(1.3); }

    engine::LogCapture log;
    std::unique_ptr<engine::testing::TempFolder> data;
    std::unique_ptr<ScooterSession> session;
};

// With the drive held from the first frame, every level reaches its finish line within the
// bound, on the ground and in the camera's view all the way. The finish stops the scooter only
// partly while the drive stays held (the damping meets the drive at a lower speed); the end wall
// 20 m on brings it to rest, still on the track.
TEST_F(ShippedLevelsTest, EveryLevelIsRiddenToItsFinishWithTheDriveHeld) {
    for (const Track& track : kTracks) {
        SCOPED_TRACE("level " + std::to_string(track.level));
        Start(track.level, true);
        ExpectAKillZoneBelow(track);
        RideWatch watch{track};
        float topSpeed = 0.0f;
        std::optional<double> stoppedAt;
        while (!session->LevelFinished() && session->LevelSeconds() < kFinishBound) {
            const bool stoppedBefore = Scooter::_instance && Scooter::_instance->_stop;
            Tick();
            watch.Look();
            topSpeed = std::fmax(topSpeed, BallVelocity().x);
            if (!stoppedBefore && Scooter::_instance->_stop) stoppedAt = session->LevelSeconds();
        }
        ASSERT_TRUE(session->LevelFinished()) << "not finished within " << kFinishBound << " s";
        const double seconds = session->LevelSeconds();
        RecordProperty("level" + std::to_string(track.level) + "Seconds", std::to_string(seconds));

        // The trigger runs in the frame's physics steps and the window manager's Update follows
        // in the same frame: the window shows in the first frame update after the contact.
        ASSERT_TRUE(stoppedAt.has_value()) << "the finish trigger did not stop the scooter";
        EXPECT_DOUBLE_EQ(*stoppedAt, seconds);
        EXPECT_NEAR(BallPosition().x, track.length - kFinishBeforeEnd - kBallRadius, 0.6f);
        EXPECT_EQ(ActiveChildren(*FindAnywhere("Canvas")), Names{"Level Finish Window"});

        const auto rideOn = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Tick();
                watch.Look();
            }
        };
        const float speedAtFinish = BallVelocity().x;
        EXPECT_GT(speedAtFinish, 10.0f);
        rideOn(30);
        EXPECT_LT(BallVelocity().x, speedAtFinish * 0.9f) << "the finish brakes the scooter";
        EXPECT_GT(BallVelocity().x, 5.0f) << "the held drive keeps it rolling towards the end wall";
        const float speedAfterFinish = BallVelocity().x;
        rideOn(240);
        std::printf(
            "[ ride     ] level %d: finished in %.2f s, top speed %.1f m/s, %.1f m/s at the finish, "
            "%.1f m/s half a second later\n",
            track.level, seconds, topSpeed, speedAtFinish, speedAfterFinish);
        EXPECT_LT(std::fabs(BallVelocity().x), 0.5f) << "at rest against the end wall";
        EXPECT_GT(BallPosition().x, track.length - 2 * kBallRadius);
        EXPECT_LT(BallPosition().x, track.length);
        watch.ExpectKept();
    }
}

// The road of one level from the start of the game: the level-select screen comes first with the
// ads controller and the analytics; a click on its fourth button selects level 3 and loads the
// level scene with the fourth track; the ride ends in the level-finish window, which offers an
// interstitial as it opens, and its ad button shows a rewarded ad through the controller that
// came from the first scene.
TEST_F(ShippedLevelsTest, TheFourthLevelButtonLeadsToTheFourthTrackAndItsAds) {
    Start(std::nullopt, false);
    EXPECT_EQ(ActiveSceneName(), "LevelSelect");
    TickSeconds(2.0);  // the test ads are initialised and loaded by then
    ASSERT_TRUE(ApplovinAds::instance);
    const ApplovinAds* controller = ApplovinAds::instance.Get();
    EXPECT_FALSE(controller->_noAds.IsConstant);
    EXPECT_EQ(controller->_noAds.Variable.Get(),
              engine::Resources::Load<QuorvelGameKit::BoolVariable>("Variables/NoAds"));
    EXPECT_TRUE(engine::World::Current().GetOrAddSystem<engine::analytics::Analytics>().IsInitialized());
    EXPECT_TRUE(Ads().IsInterstitialReady(controller->intestitialId));
    EXPECT_EQ(ActiveChildren(*FindAnywhere("Level Buttons")),
              (Names{"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6", "Level 7"}));

    ClickOn("Level 4");
    EXPECT_EQ(ActiveSceneName(), "Levels");
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), 3);
    Tick();
    EXPECT_EQ(ActiveChildren(*FindAnywhere("Levels")), Names{"Level 4"});
    EXPECT_EQ(engine::GameObject::Find("Level Number")->GetComponent<engine::Text>()->text, "4");
    EXPECT_EQ(ApplovinAds::instance.Get(), controller) << "the controller is kept across the load";

    ClickOn("Drive Button", true);
    while (!session->LevelFinished() && session->LevelSeconds() < kFinishBound) Tick();
    ASSERT_TRUE(session->LevelFinished());
    EXPECT_TRUE(ShowsFullScreen(LocalAdsSdk::FullScreenKind::Interstitial));
    EXPECT_EQ(engine::GameObject::Find("Finished Level Label")->GetComponent<engine::Text>()->text, "You rode level 4");

    Ads().CloseFullScreenAd();
    engine::World::Current().GetOrAddSystem<engine::InputSystem>().ReleaseMouse(
        0);  // the finger that held the drive button
    WaitForTheFinishButtons();
    ClickOn("Rewarded Ad Button");
    EXPECT_TRUE(ShowsFullScreen(LocalAdsSdk::FullScreenKind::Rewarded));
}

// The level scene's buttons, pressed as a player would: those of the level-finish window, of the
// game-over window and the game window's restart. A level scene started on its own (without the
// level select) has no ads controller: its ad button does nothing, and the window offers no
// interstitial. A failed level's buttons keep the level as it was: none of them selects the next.
TEST_F(ShippedLevelsTest, TheLevelSceneButtonsLeadOn) {
    using Type = WindowManager::WindowTypeEnum;
    struct Case {
        int level;
        Type window;  // shown before the press
        const char* button;
        const char* scene;
        int selected;
        Names shown;        // the level scene's track afterwards
        const char* label;  // the level number afterwards
        bool reloaded;      // the level scene was loaded afresh
    };
    const Case cases[] = {
        {6, Type::LevelFinish, "Next Level Button", "Levels", 7, {"Level 1"}, "8", true},
        {2, Type::LevelFinish, "Next Level Button", "Levels", 3, {"Level 4"}, "4", true},
        {2, Type::LevelFinish, "Replay Button", "Levels", 2, {"Level 3"}, "3", true},
        {2, Type::LevelFinish, "Level Select Button", "LevelSelect", 2, {}, nullptr, false},
        {2, Type::LevelFinish, "Rewarded Ad Button", "Levels", 2, {"Level 3"}, "3", false},
        {2, Type::GameWindow, "Restart Button", "Levels", 2, {"Level 3"}, "3", true},
        {6, Type::GameOverWindow, "Retry Button", "Levels", 6, {"Level 7"}, "7", true},
        {6, Type::GameOverWindow, "Back To Levels Button", "LevelSelect", 6, {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in level " + std::to_string(c.level));
        Start(c.level, false);
        Tick(2);
        ShowWindow(c.window);
        if (c.window == Type::LevelFinish) WaitForTheFinishButtons();
        const int32_t scooterBefore = Scooter::_instance->GetInstanceID();
        ClickOn(c.button);
        Tick();
        EXPECT_FALSE(Ads().fullScreenAd().has_value());
        EXPECT_EQ(ActiveSceneName(), c.scene);
        EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), c.selected);
        if (c.scene != std::string("Levels")) continue;
        EXPECT_EQ(ActiveChildren(*FindAnywhere("Levels")), c.shown);
        EXPECT_EQ(FindAnywhere("Level Number")->GetComponent<engine::Text>()->text, c.label);
        EXPECT_EQ(Scooter::_instance->GetInstanceID() != scooterBefore, c.reloaded);
        const Type now = c.reloaded ? Type::GameWindow : c.window;
        EXPECT_EQ(session->LevelFinished(), now == Type::LevelFinish);
        EXPECT_EQ(session->LevelFailed(), now == Type::GameOverWindow);
        EXPECT_EQ(FindAnywhere("Game Window")->activeSelf(), now == Type::GameWindow);
    }
}

// The gap level with the drive let go on the slope: the scooter coasts down into the gap,
// falls through the kill zone below and the game-over window shows, in the frame of the contact.
// The failed level is not finished: no next level is selected, and the save at the end of the run
// keeps the level that was played.
TEST_F(ShippedLevelsTest, CoastingIntoTheGapFailsTheLevelWithoutRecordingIt) {
    Start(kGapLevel, false);
    Tick(2);
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    input.PressKey("space");
    TickSeconds(kGapDriveSeconds);
    EXPECT_GT(BallPosition().x, 20.0f) << "on the slope";
    EXPECT_LT(BallPosition().x, 40.0f) << "too slow to clear the gap";
    input.ReleaseKey("space");
    float lastX = 0.0f;
    while (!session->LevelFailed() && !session->LevelFinished() && session->LevelSeconds() < kFinishBound) {
        lastX = BallPosition().x;
        Tick();
    }
    ASSERT_TRUE(session->LevelFailed()) << "no game over within " << kFinishBound << " s; the ball is at x "
                                        << BallPosition().x << ", y " << BallPosition().y;
    std::printf("[ fall     ] level %d: fell after %.2f s\n", kGapLevel, session->LevelSeconds());
    EXPECT_FALSE(session->LevelFinished());
    EXPECT_GT(lastX, 50.0f - kBallRadius) << "it fell into the gap";
    EXPECT_LT(lastX, 52.0f + kBallRadius);
    EXPECT_LT(BallPosition().y, -12.0f - kSkirtBelow) << "below the track";
    EXPECT_TRUE(Scooter::_instance->_stop);
    EXPECT_EQ(ActiveChildren(*FindAnywhere("Canvas")), Names{"Game Over Window"});
    EXPECT_EQ(FindAnywhere("Failed Level Label")->GetComponent<engine::Text>()->text, "Off the track in level 7");
    EXPECT_EQ(FindAnywhere("Next Level Button")->activeInHierarchy(), false);

    TickSeconds(2.0);
    EXPECT_TRUE(session->LevelFailed()) << "the window stays";
    EXPECT_EQ(LevelManager::_Instance()->SelectedLevel(), kGapLevel);
    const fs::path saved = data->path() / "GameData.json";
    session.reset();
    const std::optional<std::string> text = ReadText(saved);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(R"({\"_LevelNumber\":6})"), std::string::npos) << *text;
}

std::string TextOf(const std::string& name) { return FindAnywhere(name)->GetComponent<engine::Text>()->text; }

float SharedFloat(const char* asset) { return engine::Resources::Load<QuorvelGameKit::FloatVariable>(asset)->Value; }

// The game window's numbers: the level, the ride's whole seconds and the level's best time,
// which a finished ride sets and the next ride of the level starts from. The drive button
// pulses while it is held and comes back to its size; the finish window's buttons pop in.
TEST_F(ShippedLevelsTest, TheHudShowsTheLevelTheRideTimeAndTheBestTime) {
    Start(0, true);
    Tick(2);
    EXPECT_EQ(TextOf("Level Number"), "1");
    EXPECT_EQ(TextOf("Best Time"), "0") << "never finished";
    engine::Transform* drive = FindAnywhere("Drive Button")->transform();
    bool pulsed = false;
    for (int i = 0; i < 90; ++i) {
        Tick();
        pulsed = pulsed || drive->localScale().x != 1.0f;
    }
    EXPECT_TRUE(pulsed) << "the held button pulses";
    EXPECT_EQ(TextOf("Ride Time"), "1");

    while (!session->LevelFinished() && session->LevelSeconds() < kFinishBound) Tick();
    ASSERT_TRUE(session->LevelFinished());
    const double finishedAt = session->LevelSeconds();
    const float ride = SharedFloat("Variables/RideTime");
    EXPECT_NEAR(ride, finishedAt, 2.0 * kFrameTime);
    EXPECT_EQ(SharedFloat("Variables/BestTime"), ride);
    const auto stored = QuorvelGameKit::GameManager::_Instance()->_Data.Get("BestTime0");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(RideClock::StoredBestTime(0), ride);
    EXPECT_EQ(FindAnywhere("Next Level Button")->transform()->localScale().x, 0.0f) << "popping in";
    TickSeconds(1.5);
    EXPECT_EQ(FindAnywhere("Next Level Button")->transform()->localScale().x, 1.0f);
    EXPECT_EQ(SharedFloat("Variables/RideTime"), ride) << "the clock stops at the finish";

    // A replay starts from 0 with the best kept, and a ride that takes longer does not replace it.
    engine::World::Current().GetOrAddSystem<engine::InputSystem>().ReleaseMouse(0);
    ClickOn("Replay Button");
    Tick();
    EXPECT_EQ(TextOf("Ride Time"), "0");
    EXPECT_EQ(TextOf("Best Time"), std::to_string(static_cast<int>(ride)));
    TickSeconds(ride + 1.0);
    Scooter::_instance->Stop();
    Tick();
    EXPECT_GT(SharedFloat("Variables/RideTime"), ride);
    EXPECT_EQ(SharedFloat("Variables/BestTime"), ride);
    EXPECT_EQ(RideClock::StoredBestTime(0), ride);
}

// A best time entry that is not a positive number counts as none.
TEST_F(ShippedLevelsTest, ABestTimeEntryThatIsNotATimeCountsAsNone) {
    Start(1, false);
    for (const char* value : {"", "fast", "-3", "nan", "inf", "12 s"}) {
        QuorvelGameKit::GameManager::_Instance()->_Data.Set("BestTime1", value);
        EXPECT_EQ(RideClock::StoredBestTime(1), 0.0f) << value;
    }
    QuorvelGameKit::GameManager::_Instance()->_Data.Set("BestTime1", "12.5");
    EXPECT_EQ(RideClock::StoredBestTime(1), 12.5f);
}

// The level select's quit button asks the app to stop after this frame.
TEST_F(ShippedLevelsTest, TheQuitButtonQuits) {
    Start(std::nullopt, false);
    Tick(2);
    EXPECT_FALSE(engine::Application::isQuitting());
    ClickOn("Quit Button");
    EXPECT_TRUE(engine::Application::isQuitting());
}

// Space (the "Jump" button) drives like the on-screen button, through Scooter.Click, and the
// arrow key through the horizontal axis; with nothing held the scooter stays at the start.
TEST_F(ShippedLevelsTest, TheKeyboardDrives) {
    struct Case {
        const char* key;  // nullptr: nothing pressed
        bool drives;
        float buttonInput;  // the scooter's press-and-hold value while the key is down
    };
    const Case cases[] = {{nullptr, false, 0.0f}, {"space", true, 1.0f}, {"right", true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no key");
        Start(0, false);
        Tick(2);
        const float startX = BallPosition().x;
        if (c.key) engine::World::Current().GetOrAddSystem<engine::InputSystem>().PressKey(c.key);
        TickSeconds(2.0);
        EXPECT_EQ(Scooter::_instance->_ButtonInput, c.buttonInput);
        if (c.drives) {
            EXPECT_GT(BallVelocity().x, 8.0f);
            EXPECT_GT(BallPosition().x, startX + 8.0f);
        } else {
            EXPECT_NEAR(BallVelocity().x, 0.0f, 0.01f);
            EXPECT_NEAR(BallPosition().x, startX, 0.01f);
        }
        if (!c.key) continue;
        engine::World::Current().GetOrAddSystem<engine::InputSystem>().ReleaseKey(c.key);
        TickSeconds(1.0);
        EXPECT_EQ(Scooter::_instance->_ButtonInput, 0.0f);
        EXPECT_LT(Scooter::_instance->_deltaAccelaration, 0.2f) << "the drive fades once the key is up";
    }
}

}  // namespace
}  // namespace game_testing
