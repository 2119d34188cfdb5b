#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
class AssetDatabase;
}

namespace engine::testing {

// A folder under the system's temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The shared test fixture: a fresh world ticked with a fixed frame time (one physics step per
// frame by default), the random generator seeded, log lines captured, and a temporary data
// folder as the world's persistent-data path. Every frame it runs is followed by
// World::Validate, so a test that breaks the frame loop's structures stops at that frame.
class TestContext {
public:
    static constexpr float kDefaultFrameTime = 0.02f;
    static constexpr uint32_t kDefaultSeed = 12345;

    explicit TestContext(float frameTime = kDefaultFrameTime, uint32_t seed = kDefaultSeed);
    ~TestContext();
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    World& world() { return *world_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }

    void Tick(int frames = 1);
    // One frame of the given length, validated like every other (for run loops that choose it).
    void TickFrame(float seconds);

    // Gives the world an asset folder (with its project settings) and scene loading.
    AssetDatabase& UseAssets(const std::filesystem::path& root);
    AssetDatabase* assets() { return assets_; }
    float frameTime = kDefaultFrameTime;

private:
    // Declared first so it is destroyed last: lines logged while the world goes are captured too.
    LogCapture log_;
    TempFolder dataFolder_;
    std::unique_ptr<World> world_;
    AssetDatabase* assets_ = nullptr;
};

}  // namespace engine::testing
