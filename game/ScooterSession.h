#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace engine {
class AssetDatabase;
}

// One run of the game in its own world: content from an assets folder, saves in a data folder,
// started at the project's first scene or straight at a level. The scooter app, the tests that
// ride every level and the ride benchmark all run the game through it.
class ScooterSession {
public:
    // The on-screen control that drives the scooter: `hold` presses it through the event system.
    static constexpr const char* kDriveButtonName = "Drive Button";
    static constexpr const char* kLevelsScene = "Levels";

    struct Options {
        std::filesystem::path assets = "assets";
        // Empty: the user's data folder.
        std::filesystem::path dataFolder;
        // Selects this level and loads the level scene at once, skipping the level select.
        std::optional<int32_t> level;
        // Holds the drive button down from the level's first frame on.
        bool hold = false;
    };

    // Nullptr and the reasons when the project or the first scene cannot be loaded.
    static std::unique_ptr<ScooterSession> Start(const Options& options, std::string& error);
    ~ScooterSession();

    engine::World& world() { return *world_; }
    engine::AssetDatabase& assets() { return *assets_; }

    void Tick(float frameTime);
    // The level scene is loaded and its level-finish window shows.
    bool LevelFinished() const;
    // The level scene is loaded and its game-over window shows (the scooter fell).
    bool LevelFailed() const;
    // Simulated seconds since the level scene was loaded; 0 before.
    double LevelSeconds() const;
    bool InLevel() const { return levelStartedAt_.has_value(); }

private:
    ScooterSession() = default;
    void PressDriveButtonOnce();

    Options options_;
    std::unique_ptr<engine::World> world_;
    engine::AssetDatabase* assets_ = nullptr;
    std::optional<double> levelStartedAt_;
    bool drivePressed_ = false;
    bool driveButtonSeen_ = false;
};
