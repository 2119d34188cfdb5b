/*
 * Runs the window manager, the finish and game-over triggers, the resolution setter and the scene
 * actions through simulated frames and checks the state each leaves behind. The window tests share
 * one fixture in which a write to the manager's _CurrentWindow, direct or through an action
 * component, is only a request. The manager's next Update turns that request into active and
 * inactive children of root. A test therefore ticks after a request and compares Shown() with the
 * expected names. The last two tests build on GameTest directly, as they need no window manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "ScooterRig.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/rendering/Screen.h"
#include "game/FinishTrigger.h"
#include "game/GameOverActions.h"
#include "game/Quite.h"
#include "game/SceneActions.h"
#include "game/SetResolution.h"
#include "game/WindowActions.h"
#include "game/WindowManager.h"
#include "kit/variables/IntVariable.h"

namespace game_testing {
namespace {

using QuorvelGameKit::FinishTrigger;
using QuorvelGameKit::SetResolution;
using QuorvelGameKit::WindowActions;
using QuorvelGameKit::WindowManager;
using Type = WindowManager::WindowTypeEnum;
using engine::Vector3;
using Names = std::vector<std::string>;

// Calls `action` in its own Update; being made after the manager, it runs after it in a frame.
class FrameHook : public engine::Behaviour {
public:
    // May be empty: Update checks it first, so a hook can be disarmed by clearing this.
    std::function<void()> action;
    void Update() override {
        if (action) action();
    }
};

// Calls `onEnter` when a trigger contact of its object begins.
class ContactNotes : public engine::Behaviour {
public:
    // Must be set before the first contact, because OnTriggerEnter calls it unchecked and an empty
    // std::function throws.
    std::function<void()> onEnter;
    void OnTriggerEnter(engine::Collider3D*) override { onEnter(); }
};

// A manager with a game window and a HUD (both GameWindow), a game-over window and a
// level-finish window, all active at first, and an object that is not listed.
class WindowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        root = engine::GameObject::Create("Windows");
        // The list is filled after the component is added but before the first Tick, which is when
        // the manager first applies it.
        manager = root->AddComponent<WindowManager>();
        Add(Type::GameWindow, "Game");
        Add(Type::GameWindow, "Hud");
        Add(Type::GameOverWindow, "GameOver");
        Add(Type::LevelFinish, "Finish");
        // Starts inactive so that it stays out of Shown() until a test switches it on.
        Window("Unlisted")->SetActive(false);
    }

    // Returns the window of that name, making it under root on first use, so a name stands for one
    // object throughout a test. It searches the fixture's own list, which also holds the inactive
    // windows.
    engine::GameObject* Window(const std::string& name) {
        for (engine::GameObject* made : windows)
            if (made->name() == name) return made;
        engine::GameObject* made = engine::GameObject::Create(name);
        made->transform()->SetParent(root->transform());
        windows.push_back(made);
        return made;
    }
    void Add(Type type, const std::string& name) { manager->_List.push_back({type, Window(name)}); }
    // Names come in child order, which is the order of creation in SetUp; the expected lists have
    // to follow it.
    Names Shown() const { return ActiveChildren(*root); }
    // Makes a new button for each call, outside root, so it never turns up in Shown().
    WindowActions* Chooser(Type type) {
        auto* actions = engine::GameObject::Create("Button")->AddComponent<WindowActions>();
        actions->_Type = type;
        return actions;
    }

    engine::GameObject* root = nullptr;
    WindowManager* manager = nullptr;
    // Every window made by Window(), shown or not. The pointers do not own the objects and dangle
    // once root is destroyed.
    std::vector<engine::GameObject*> windows;
};

TEST_F(WindowTest, TheFirstFrameShowsTheGameWindowsAndLeavesUnlistedObjectsAlone) {
    EXPECT_EQ(WindowManager::_Instance.Get(), manager);
    EXPECT_EQ(manager->_CurrentWindow, Type::GameWindow);
    // Before the first frame the wanted type and the last applied type differ, and that difference
    // makes the first Tick switch windows. Afterwards both are GameWindow.
    EXPECT_EQ(manager->_deltaWindow, Type::None);
    EXPECT_EQ(Shown(), (Names{"Game", "Hud", "GameOver", "Finish"}));
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"Game", "Hud"})) << "entries sharing a type show together";
    EXPECT_EQ(manager->_deltaWindow, Type::GameWindow);

    // Switched on by hand, it has to survive a switch that turns off both listed game windows.
    Window("Unlisted")->SetActive(true);
    Chooser(Type::GameOverWindow)->SetWindow();
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"GameOver", "Unlisted"}));
}

TEST_F(WindowTest, ASwitchIsAppliedByTheManagersNextFrameAndOnlyWhenTheTypeChanges) {
    context.Tick();
    WindowActions* finish = Chooser(Type::LevelFinish);
    auto* hook = engine::GameObject::Create("Late Writer")->AddComponent<FrameHook>();
    Names seenInTheWritingFrame;
    // Writes the request and reads the windows at once, to show that the write itself switches
    // nothing.
    hook->action = [&] {
        finish->SetWindow();
        seenInTheWritingFrame = Shown();
        // Disarms the hook so that the write happens in one frame only. It has to come last, since
        // the assignment destroys the closure that holds the captured references.
        hook->action = nullptr;
    };
    context.Tick();
    EXPECT_EQ(seenInTheWritingFrame, (Names{"Game", "Hud"}));
    EXPECT_EQ(manager->_CurrentWindow, Type::LevelFinish);
    EXPECT_EQ(Shown(), (Names{"Game", "Hud"})) << "the manager had run in this frame before the write";
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"Finish"}));

    // The same type again re-applies nothing: a window switched on by hand stays on.
    Window("Hud")->SetActive(true);
    finish->SetWindow();
    // Several frames, so that a repeated request is seen to stay without effect later on as well.
    context.Tick(3);
    EXPECT_EQ(Shown(), (Names{"Hud", "Finish"}));
    // A real change goes through the whole list again, so the HUD that was switched on by hand
    // goes off with the finish window.
    Chooser(Type::GameOverWindow)->SetWindow();
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"GameOver"}));
}

TEST_F(WindowTest, StartingFromNoneSwitchesNothingUntilTheFirstChange) {
    // Set before the first frame, this equals the initial _deltaWindow, so the manager sees no
    // change and all four windows keep the active state they were created with.
    manager->_CurrentWindow = Type::None;
    context.Tick(3);
    EXPECT_EQ(Shown(), (Names{"Game", "Hud", "GameOver", "Finish"}));
    Chooser(Type::CutsceneWindow)->SetWindow();
    context.Tick();
    EXPECT_EQ(Shown(), Names{}) << "no window of that type: all listed ones go";
    Chooser(Type::GameOverWindow)->SetWindow();
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"GameOver"}));
}

TEST_F(WindowTest, ASecondManagerStaysPassiveButSwitchesItsOwnList) {
    engine::GameObject* other = engine::GameObject::Create("Other Window");
    // Made after the fixture's manager, which already holds _Instance and keeps it.
    auto* second = engine::GameObject::Create("Second Manager")->AddComponent<WindowManager>();
    second->_List.push_back({Type::GameOverWindow, other});
    EXPECT_EQ(WindowManager::_Instance.Get(), manager);
    // The second manager also starts with GameWindow wanted. Its list has no entry of that type,
    // so its only window goes off.
    context.Tick();
    EXPECT_FALSE(other->activeSelf()) << "its own first frame applied GameWindow";

    Chooser(Type::GameOverWindow)->SetWindow();
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"GameOver"}));
    EXPECT_FALSE(other->activeSelf()) << "the choice went to the first manager only";
    // Writing to the second manager's own field is what reaches it; its Update then applies its
    // list although it is not the shared instance.
    second->_CurrentWindow = Type::GameOverWindow;
    context.Tick();
    EXPECT_TRUE(other->activeSelf());
}

// The scooter hovers towards the finish line at 5 units a second. A note taker behind the
// trigger (called after it in the same moment) sees what the contact did at once.
TEST_F(WindowTest, TheFinishStopsTheScooterAndTheLevelFinishWindowFollowsInTheManagersNextFrame) {
    UseInstantAxes();
    // Freezing the Y position keeps the scooter at height 3, level with the centre of the finish
    // line, so that it meets the trigger by moving along x alone.
    ScooterRig rig =
        MakeScooter(Vector3(0, 3, 0), false,
                    engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    engine::GameObject* line =
        MakeBlock("Finish Line", Vector3(3, 3, 0), Vector3(0.5f, 4, 4), engine::Quaternion::identity(), 0);
    line->GetComponent<engine::BoxCollider3D>()->isTrigger = true;
    // Added before the note taker, so that its handler has already run when the note is made.
    line->AddComponent<FinishTrigger>();
    struct Seen {
        bool stopped;
        Type wanted;
        Names shown;
    };
    // One entry per contact, so the size also tells how often the trigger was entered.
    std::vector<Seen> seen;
    line->AddComponent<ContactNotes>()->onEnter = [&] {
        seen.push_back({rig.scooter->_stop, manager->_CurrentWindow, Shown()});
    };
    // This frame applies GameWindow before the scooter moves; otherwise the note taken at the
    // contact would still list all four windows.
    context.Tick();
    EXPECT_FALSE(rig.scooter->_stop);
    rig.rb->velocity(Vector3(5, 0, 0));

    // The limit of 100 frames makes a contact that never comes end in a failed assertion instead
    // of an endless loop. The assertion is a fatal one because seen[0] is read right after it.
    int frames = 0;
    while (seen.empty() && frames++ < 100) context.Tick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].stopped);
    EXPECT_EQ(seen[0].wanted, Type::LevelFinish);
    EXPECT_EQ(seen[0].shown, (Names{"Game", "Hud"})) << "not switched within the contact";
    EXPECT_EQ(Shown(), (Names{"Finish"})) << "switched by the manager's Update after the step";

    // Any collider, at every contact: a ball rolling in later asks for the window again.
    manager->_CurrentWindow = Type::GameWindow;
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"Game", "Hud"}));
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    // The centre of the finish line: the ball overlaps the trigger from the start and, without
    // gravity, stays there.
    ball->transform()->position(Vector3(3, 3, 0));
    ball->AddComponent<engine::SphereCollider3D>()->radius = 0.2f;
    ball->AddComponent<engine::Rigidbody3D>()->useGravity = false;
    context.Tick(2);
    // One contact from the scooter and one from the ball; the return to GameWindow in between adds
    // none.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Shown(), (Names{"Finish"}));
}

// The kill zone's call: the scooter stops and the game-over window follows in the manager's next
// frame; once the level-finish window has been asked for, a fall changes nothing; without a manager
// the call does nothing.
TEST_F(WindowTest, GameOverStopsTheScooterAndShowsItsWindowUnlessTheLevelIsFinished) {
    UseInstantAxes();
    ScooterRig rig =
        MakeScooter(Vector3(0, 3, 0), false,
                    engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    auto* actions = engine::GameObject::Create("Kill Zone")->AddComponent<GameOverActions>();
    context.Tick();
    // Called between frames, so the stop flag can be checked apart from the window switch, which
    // waits for the next Tick.
    actions->_ShowGameOver();
    EXPECT_TRUE(rig.scooter->_stop);
    EXPECT_EQ(Shown(), (Names{"Game", "Hud"})) << "not switched within the call";
    context.Tick();
    EXPECT_EQ(Shown(), (Names{"GameOver"}));

    // Stands in for crossing the finish line; the later game-over call has to leave this value as
    // it is.
    manager->_CurrentWindow = Type::LevelFinish;
    context.Tick();
    actions->_ShowGameOver();
    context.Tick();
    EXPECT_EQ(manager->_CurrentWindow, Type::LevelFinish);
    EXPECT_EQ(Shown(), (Names{"Finish"})) << "a finished level stays finished";

    // Takes the manager and all windows with it, so manager, Window() and Shown() must not be used
    // from here on. What remains to check is that the call and a further frame get by without a
    // manager.
    engine::Object::DestroyImmediate(root);
    EXPECT_FALSE(WindowManager::_Instance);
    actions->_ShowGameOver();
    context.Tick();
}

TEST_F(GameTest, SetResolutionFixesTheFrameRateAndScalesLargeScreensDownByAWholeFactor) {
    using Target = SetResolution::ScreenResolutionEnum;
    struct Case {
        Target target;
        int width, height;
        int expectedWidth, expectedHeight;
        bool resolutionSet;  // the call is made (it switches to full screen)
    };
    // The factor is the screen width divided by the target width in whole numbers, and both sides
    // are divided by it. For 2000x1001 and target 640, 2000 / 640 gives 3, so the result is
    // 666x333. For 2400 and target 1280 the factor is 1: the size stays, yet the call is made
    // because the screen is wider than the target. At 1280 or below no call is made.
    const Case cases[] = {
        {Target::_1280, 2560, 1440, 1280, 720, true}, {Target::_1280, 2400, 1080, 2400, 1080, true},
        {Target::_1280, 1280, 720, 1280, 720, false}, {Target::_1280, 800, 600, 800, 600, false},
        {Target::_960, 1920, 1080, 960, 540, true},   {Target::_640, 1920, 1080, 640, 360, true},
        {Target::_640, 2000, 1001, 666, 333, true},   {Target::_960, 3841, 2161, 960, 540, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.target) << " on " << c.width << "x" << c.height);
        // Each case starts windowed and at 30 frames a second, so that results left by the case
        // before cannot pass for its own.
        engine::Screen::SetResolution(c.width, c.height, false);
        engine::Application::targetFrameRate(30);
        auto* width = context.world().CreateObject<QuorvelGameKit::IntVariable>();
        auto* setter = engine::GameObject::Create("Resolution")->AddComponent<SetResolution>();
        setter->TargetResolution = c.target;
        // Directs the width to the shared variable made above, while _h keeps its default set-up
        // and is read back through the reference itself.
        setter->_w.IsConstant = false;
        setter->_w.Variable = width;
        context.Tick();
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(width->Value, c.width) << "the shared variable receives the screen width";
        EXPECT_EQ(setter->_h.Value(), c.height);
        EXPECT_EQ(engine::Screen::width(), c.expectedWidth);
        EXPECT_EQ(engine::Screen::height(), c.expectedHeight);
        EXPECT_EQ(engine::Screen::fullScreen(), c.resolutionSet);
        // Leaves no setter of an earlier case to run in the next case's frame.
        engine::Object::DestroyImmediate(setter->gameObject());
    }
}

TEST_F(GameTest, SceneActionsRestartLoadAndAddScenesAndQuiteAsksTheApplicationToQuit) {
    UseGameContent();
    ASSERT_TRUE(LoadScene("Levels"));
    // The level-finish window (inactive) holds the scene actions.
    auto actions = [] { return FindAnywhere("Next Level")->GetComponent<QuorvelGameKit::SceneActions>(); };
    // The reloaded scene has an object of the same name, so only the liveness of a reference to
    // the old one shows that a reload took place.
    const engine::Ref<engine::GameObject> before(engine::GameObject::Find("Levels"));

    // The component is looked up anew for each call because a reload destroys the object it sits
    // on; a kept pointer would dangle.
    actions()->_RestartScene();
    EXPECT_TRUE(before.IsLive()) << "the load waits for the end of the frame";
    context.Tick();
    EXPECT_FALSE(before.IsLive());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Levels");
    ASSERT_NE(engine::GameObject::Find("Levels"), nullptr);

    // Adding a scene keeps the loaded one and leaves it the active scene, hence the count of 2
    // below.
    actions()->_LoadSceneAdd("LevelSelect");
    context.Tick();
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelSelect"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Levels");
    EXPECT_NE(engine::GameObject::Find("Levels"), nullptr);

    // A plain load replaces both loaded scenes, including the one that was added.
    actions()->_LoadScene("LevelSelect");
    context.Tick();
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LevelSelect");
    EXPECT_EQ(engine::GameObject::Find("Levels"), nullptr);

    // Checked first, so that the flag seen afterwards must come from the _Quite call.
    EXPECT_FALSE(engine::Application::isQuitting());
    engine::GameObject::Create("Quit")->AddComponent<QuorvelGameKit::Quite>()->_Quite();
    EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
}  // namespace game_testing
