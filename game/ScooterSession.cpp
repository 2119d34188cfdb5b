/*
 * Runs the game in a world of its own, advanced by the caller one Tick at a time. Start builds the
 * world and its systems, then loads the first scene or, when a level is given, the level scene.
 * Each Tick advances the world before noting whether the level scene is active, and that start
 * time gates the finished, failed and elapsed queries. With the hold option it also presses the
 * drive button through simulated mouse input.
 */
#include "game/ScooterSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/LevelManager.h"
#include "game/WindowManager.h"

using QuorvelGameKit::LevelManager;
using QuorvelGameKit::WindowManager;

std::unique_ptr<ScooterSession> ScooterSession::Start(const Options& options, std::string& error) {
    std::unique_ptr<ScooterSession> session(new ScooterSession());
    session->options_ = options;
    session->world_ = std::make_unique<engine::World>();
    engine::World& world = *session->world_;
    if (!options.dataFolder.empty()) world.dataFolder(options.dataFolder);
    auto assets = std::make_unique<engine::AssetDatabase>(options.assets);
    // The raw pointer is taken before the move, since the world owns the database afterwards.
    session->assets_ = assets.get();
    world.AddSystem(std::move(assets));
    world.AddSystem(std::make_unique<engine::SceneSystem>(*session->assets_));
    engine::World::Current().GetOrAddSystem<engine::InputSystem>();

    engine::ContentErrors errors;
    // Puts each collected error on its own line; returning null also destroys the half-built
    // session.
    const auto fail = [&]() -> std::unique_ptr<ScooterSession> {
        for (const engine::ContentError& e : errors) error += e.ToString() + "\n";
        return nullptr;
    };
    if (!session->assets_->LoadProjectSettings(errors)) return fail();
    std::string first = session->assets_->settings().firstScene;
    if (options.level) {
        // Selected before the scene loads, so its components find this number when they are
        // enabled.
        LevelManager::_Instance()->SelectedLevel(*options.level);
        first = kLevelsScene;
    }
    if (first.empty()) {
        error = options.assets.string() + "/project.json: no firstScene to start with\n";
        return nullptr;
    }
    // Loaded at once, not at the end of a frame, so that errors can be reported before Start
    // returns.
    if (!engine::World::FindSystem<engine::SceneSystem>()->LoadNow(first, engine::LoadSceneMode::Single, errors))
        return fail();
    return session;
}

ScooterSession::~ScooterSession() = default;

void ScooterSession::Tick(float frameTime) {
    world_->Tick(frameTime);
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    const bool inLevels = active && active->name() == kLevelsScene;
    // Set once and kept while the level scene stays active from Tick to Tick; leaving it clears
    // the time.
    if (inLevels && !levelStartedAt_) levelStartedAt_ = world_->time().time;
    if (!inLevels) levelStartedAt_.reset();
    if (options_.hold && inLevels) PressDriveButtonOnce();
}

void ScooterSession::PressDriveButtonOnce() {
    // One press per session: the flag is not cleared on a scene change, and no release follows.
    if (drivePressed_) return;
    engine::GameObject* button = engine::GameObject::Find(kDriveButtonName);
    const auto* graphic = button && button->activeInHierarchy() ? button->GetComponent<engine::Graphic>() : nullptr;
    if (!graphic) {
        // A button that vanishes or is deactivated before the press has to be seen anew.
        driveButtonSeen_ = false;
        return;
    }
    // The button's listeners join when its first frame starts: press from the frame after it is
    // first seen, so the press reaches the button through the event system, as a finger's would.
    if (!driveButtonSeen_) {
        driveButtonSeen_ = true;
        return;
    }
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    // The pointer moves first, so that the press lands on the button's centre.
    input.MoveMouse(graphic->ScreenRect().center());
    input.PressMouse(0);
    drivePressed_ = true;
}

namespace {
bool WindowShows(WindowManager::WindowTypeEnum window) {
    // Reads _deltaWindow, not _CurrentWindow, which the finish and game-over code writes as a
    // request.
    const WindowManager* windows = WindowManager::_Instance.Get();
    return windows && windows->_deltaWindow == window;
}
}  // namespace

bool ScooterSession::LevelFinished() const {
    return levelStartedAt_ && WindowShows(WindowManager::WindowTypeEnum::LevelFinish);
}

bool ScooterSession::LevelFailed() const {
    return levelStartedAt_ && WindowShows(WindowManager::WindowTypeEnum::GameOverWindow);
}

// A level first noted at 3.0 gives 7.5 when the world's time is 10.5; outside the level scene the
// result is 0.
double ScooterSession::LevelSeconds() const { return levelStartedAt_ ? world_->time().time - *levelStartedAt_ : 0.0; }
