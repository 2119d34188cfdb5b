// Tweens advancing in the frame loop: a thousand moves (straight and along curved paths), and a
// thousand punches restarted as they end, as menus and hit effects do. Each figure counts
// allocations per frame, which must be 0 for tweens that are already running.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using engine::tween::EaseType;
using engine::tween::LoopType;
using engine::tween::Tween;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTweens = 1000;

// Allocations inside the frame itself, not the benchmark library's own around the loop.
void TickCounting(World& world, uint64_t& allocations) {
    const uint64_t before = bench::AllocationCount();
    world.Tick(kFrame);
    allocations += bench::AllocationCount() - before;
}

std::vector<GameObject*> Crowd(World& world) {
    std::vector<GameObject*> objects;
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) objects.push_back(world.CreateGameObject("tweened"));
    return objects;
}

// Looping tweens never end, so every frame is steady state from the second one on.
void BM_MoveToPingPong(benchmark::State& state) {
    World world;
    for (GameObject* object : Crowd(world))
        Tween::MoveTo(object, Tween::Hash("position", Vector3(10, 2, 5), "time", 1.5f, "easetype",
                                          EaseType::easeInOutQuad, "looptype", LoopType::pingPong));
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    uint64_t allocations = 0;
    for (auto _ : state) TickCounting(world, allocations);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveToPingPong);

void BM_PathMoveLoopWithOrientToPath(benchmark::State& state) {
    World world;
    const std::vector<Vector3> path{{2, 0, 0}, {4, 1, 2}, {6, 0, 0}, {8, 1, -2}, {10, 0, 0}, {12, 1, 2}};
    for (GameObject* object : Crowd(world))
        Tween::MoveTo(object, Tween::Hash("path", path, "speed", 4.0f, "easetype", EaseType::linear, "orienttopath",
                                          true, "looktime", 0.2f, "looptype", LoopType::loop));
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    uint64_t allocations = 0;
    for (auto _ : state) TickCounting(world, allocations);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathMoveLoopWithOrientToPath);

// Each punch lasts six frames and is started again when it ends: the starts allocate (each
// reads a table), the frames in between must not.
void BM_PunchScaleRestarted(benchmark::State& state) {
    World world;
    const std::vector<GameObject*> objects = Crowd(world);
    const auto punchAll = [&objects] {
        for (GameObject* object : objects) Tween::PunchScale(object, Vector3(0.5f, 0.5f, 0.5f), 0.1f);
    };
    punchAll();
    for (int i = 0; i < 7; ++i) world.Tick(kFrame);
    int64_t frames = 0;
    uint64_t steadyAllocations = 0;
    for (auto _ : state) {
        if (frames % 7 == 0) {
            punchAll();
            world.Tick(kFrame);
        } else {
            TickCounting(world, steadyAllocations);
        }
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    const int64_t steadyFrames = frames - (frames + 6) / 7;
    state.counters["allocs/steady frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
}
BENCHMARK(BM_PunchScaleRestarted);

}  // namespace

BENCHMARK_MAIN();
