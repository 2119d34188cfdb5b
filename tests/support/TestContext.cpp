/*
 * Gives each test its own world and temporary data folder, and undoes the process-wide settings a
 * test may change. The constructor seeds the random generator and points the world at the folder;
 * UseAssets optionally adds asset and scene systems, and the ticks validate the world after each
 * frame.
 */
#include "TestContext.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/FileReader.h"

namespace engine::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Process id, clock and counter together keep apart folders of parallel test processes and of
    // one process.
    path_ = std::filesystem::temp_directory_path() / ("quorvel-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestContext::TestContext(float frameTime, uint32_t seed) : frameTime(frameTime), world_(std::make_unique<World>()) {
    Random::InitState(seed);
    world_->dataFolder(dataFolder_.path());
}

TestContext::~TestContext() {
    // The world goes first, so its teardown still sees the test's settings.
    world_.reset();
    Random::ClearScript();
    LayerMask::ResetLayerNames();
    FileReader::SetMaxBytes(FileReader::kDefaultMaxBytes);
}

AssetDatabase& TestContext::UseAssets(const std::filesystem::path& root) {
    auto assets = std::make_unique<AssetDatabase>(root);
    // The pointer is taken before ownership moves to the world, which leaves the local one null.
    assets_ = assets.get();
    world_->AddSystem(std::move(assets));
    world_->AddSystem(std::make_unique<SceneSystem>(*assets_));
    ContentErrors errors;
    assets_->LoadProjectSettings(errors);
    for (const ContentError& error : errors) Log::Error(error.ToString());
    return *assets_;
}

void TestContext::Tick(int frames) {
    for (int i = 0; i < frames; ++i) TickFrame(frameTime);
}

void TestContext::TickFrame(float seconds) {
    world_->Tick(seconds);
    world_->Validate();
}

}  // namespace engine::testing
