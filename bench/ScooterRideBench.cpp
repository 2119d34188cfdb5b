// The game itself: a ride of level 0 with the drive held, as `scooter --headless --level 0
// --hold` plays it. Headless (no drawing) it reports simulated seconds per wall-clock second;
// drawn at 1280x720 through the SDL backend's offscreen surface, frames per second with each
// renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessBackend.h"
#include "engine/EngineTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Screen.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameTypes.h"
#include "game/ScooterSession.h"
#include "kit/KitTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

std::filesystem::path DataFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "quorvel-ride-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::unique_ptr<ScooterSession> StartRide(benchmark::State& state) {
    ScooterSession::Options options;
    options.assets = std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets";
    options.dataFolder = DataFolder();
    options.level = 0;
    options.hold = true;
    std::string error;
    std::unique_ptr<ScooterSession> session = ScooterSession::Start(options, error);
    if (!session) state.SkipWithError(error.c_str());
    return session;
}

// Whole rides, from the level's first frame to its level-finish window; loading the level is
// not timed (BM_LoadLevel times it).
void BM_HeadlessRide(benchmark::State& state) {
    double simulated = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ScooterSession> session = StartRide(state);
        state.ResumeTiming();
        if (!session) return;
        while (!session->LevelFinished() && session->world().time().time < 120.0) {
            session->Tick(kFrameTime);
            ++frames;
        }
        if (!session->LevelFinished()) {
            state.SkipWithError("level 0 was not finished within 120 s");
            return;
        }
        simulated += session->LevelSeconds();
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_HeadlessRide)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starting the game straight at a level: project settings, the level scene with its six tracks,
// the physics of their triangle meshes.
void BM_LoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<ScooterSession> session = StartRide(state);
        if (!session) return;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the ride drawn offscreen: the accelerated (OpenGL) renderer, then software.
void BM_DrawnRide(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    engine::Screen::SetResolution(1280, 720, false);
    std::unique_ptr<ScooterSession> session = StartRide(state);
    if (!session) return;
    std::unique_ptr<engine::SdlBackend> backend = bench::OpenHeadlessBackend(state, software);
    if (!backend) return;
    backend->Attach(session->world());
    for (auto _ : state) {
        // A finished ride starts again, so every timed frame is a frame of riding.
        if (session->LevelFinished()) {
            state.PauseTiming();
            backend.reset();
            session.reset();
            session = StartRide(state);
            backend = bench::OpenHeadlessBackend(state, software);
            if (!session || !backend) return;
            backend->Attach(session->world());
            state.ResumeTiming();
        }
        session->Tick(kFrameTime);
        backend->Finish();
        backend->Present();
    }
    state.SetItemsProcessed(state.iterations());  // frames: items_per_second is frames per second
    state.SetLabel(backend->window().rendererName());
    backend.reset();
    session.reset();
    engine::Screen::Reset();
}
BENCHMARK(BM_DrawnRide)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
