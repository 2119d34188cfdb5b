// Timer churn the way particles and one-shot effects use Wait: 1,000 new timers per second at 60
// frames per second, each living a fraction of a second with a per-frame callback, so that a
// steady crowd of live timers comes and goes. One iteration is one frame: the frame's new timers
// (with their callbacks) and the world's Tick, which runs every live timer and destroys those
// that timed out. Allocations are counted in the steady state, per timer made, and split by
// where they happen: making the Wait, adding its callback, and the frame itself.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "kit/timing/Wait.h"

namespace {

using QuorvelGameKit::Wait;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTimersPerSecond = 1000.0;

// What the callbacks touch, so that they do some work the compiler must keep.
struct Particles {
    int64_t calls = 0;
    float fade = 0.0f;
};

enum class Capture { Pointer, Handle };

struct Counts {
    uint64_t construct = 0;
    uint64_t subscribe = 0;
    uint64_t frame = 0;
    int64_t timers = 0;
};

class WaitSpawner {
public:
    WaitSpawner(Capture capture, float lifetime) : capture_(capture), lifetime_(lifetime) {}

    // Makes this frame's share of the timers, counting the allocations of each stage.
    void SpawnFrame(Counts& counts) {
        credit_ += kTimersPerSecond * kFrame;
        for (; credit_ >= 1.0; credit_ -= 1.0) {
            uint64_t before = bench::AllocationCount();
            Wait wait(lifetime_);
            counts.construct += bench::AllocationCount() - before;
            before = bench::AllocationCount();
            Subscribe(wait);
            counts.subscribe += bench::AllocationCount() - before;
            ++counts.timers;
        }
    }

    Particles particles;

private:
    void Subscribe(Wait& wait) {
        Particles* target = &particles;
        if (capture_ == Capture::Pointer) {
            // Small enough for std::function to hold without a heap block of its own.
            wait.OnWaitAction() += [target] { ++target->calls; };
        } else {
            // The handle itself, to read the timer's progress: the common way to write it.
            wait.OnWaitAction() += [target, wait] {
                ++target->calls;
                target->fade += 1.0f - wait.Tang();
            };
        }
    }

    Capture capture_;
    float lifetime_;
    double credit_ = 0.0;
};

// Arguments: the timers' lifetime in milliseconds, and whether the callback captures the Wait
// handle (1) or only a pointer (0).
void BM_WaitChurn(benchmark::State& state) {
    engine::World world;
    const float lifetime = static_cast<float>(state.range(0)) / 1000.0f;
    WaitSpawner spawner(state.range(1) != 0 ? Capture::Handle : Capture::Pointer, lifetime);
    // Two lifetimes and a second: the crowd, the destroy queue and every list reach their size.
    const int warmUpFrames = static_cast<int>(2.0f * lifetime / kFrame) + 60;
    Counts ignored;
    for (int i = 0; i < warmUpFrames; ++i) {
        spawner.SpawnFrame(ignored);
        world.Tick(kFrame);
    }
    const int64_t callsBefore = spawner.particles.calls;
    Counts counts;
    for (auto _ : state) {
        spawner.SpawnFrame(counts);
        const uint64_t before = bench::AllocationCount();
        world.Tick(kFrame);
        counts.frame += bench::AllocationCount() - before;
    }
    benchmark::DoNotOptimize(spawner.particles.fade);
    const auto perTimer = [&counts](uint64_t allocations) {
        return counts.timers > 0 ? static_cast<double>(allocations) / static_cast<double>(counts.timers) : 0.0;
    };
    const auto perFrame = [&state](double value) { return value / static_cast<double>(state.iterations()); };
    state.SetItemsProcessed(counts.timers);
    state.counters["allocs/item"] = perTimer(counts.construct + counts.subscribe + counts.frame);
    state.counters["allocs/item(Wait)"] = perTimer(counts.construct);
    state.counters["allocs/item(+=)"] = perTimer(counts.subscribe);
    state.counters["allocs/item(Tick)"] = perTimer(counts.frame);
    state.counters["callbacks/frame"] = perFrame(static_cast<double>(spawner.particles.calls - callsBefore));
    state.counters["timers/frame"] = perFrame(static_cast<double>(counts.timers));
    state.counters["update list"] = static_cast<double>(world.FrameListSize(engine::FrameList::Update));
}
BENCHMARK(BM_WaitChurn)
    ->ArgNames({"lifetime_ms", "captures_wait"})
    ->Args({250, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
