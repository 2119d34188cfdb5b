// The per-frame workloads that bench/peers/compare_godot.sh also runs in Godot 3: N scene
// objects whose component's Update does nothing, accumulates a float, or accumulates and moves
// its transform, ticked by the world at 60 frames per second. The script subtracts the empty
// world's frame (BM_PeerBaseline) and divides by N: the cost per node per frame.
//
// Each figure ends with one checked frame: every accumulator (and position) is reset, one more
// frame runs, and "calls/node-frame" reports how many Update calls each component got in it
// (1 when the loop calls every component exactly once).
#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using engine::Behaviour;
using engine::FrameList;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 10;

class UpdateNothing : public Behaviour {
public:
    void Update() override {}
};

class UpdateAccumulate : public Behaviour {
public:
    void Update() override { acc += Time::deltaTime(); }
    float acc = 0.0f;
};

class UpdateAccumulateMove : public Behaviour {
public:
    void Update() override {
        const float delta = Time::deltaTime();
        acc += delta;
        Transform* t = transform();
        t->position(t->position() + Vector3(delta, 0.0f, 0.0f));
    }
    float acc = 0.0f;
};

template <typename T>
std::vector<T*> Populate(World& world, int count) {
    std::vector<T*> components;
    components.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) components.push_back(world.CreateGameObject("Node")->AddComponent<T>());
    return components;
}

// Calls per component in one more frame, measured from what the frame added.
template <typename T>
double CheckedFrame(World& world, const std::vector<T*>& components) {
    for (T* component : components) {
        component->acc = 0.0f;
        component->transform()->position(Vector3());
    }
    world.Tick(kFrame);
    double calls = 0.0;
    bool moved = true;
    for (const T* component : components) {
        calls += static_cast<double>(component->acc / kFrame);
        if constexpr (std::is_same_v<T, UpdateAccumulateMove>)
            moved = moved && component->transform()->position().x == component->acc;
    }
    return moved ? calls / static_cast<double>(components.size()) : -1.0;
}

template <typename T>
void RunWorkload(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    const std::vector<T*> components = Populate<T>(world, count);
    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["update list"] = static_cast<double>(world.FrameListSize(FrameList::Update));
    if constexpr (!std::is_same_v<T, UpdateNothing>)
        state.counters["calls/node-frame"] = CheckedFrame(world, components);
}

void BM_PeerBaseline(benchmark::State& state) {
    World world;
    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeerBaseline)->UseRealTime();

void BM_PeerNothing(benchmark::State& state) { RunWorkload<UpdateNothing>(state); }
void BM_PeerAccumulate(benchmark::State& state) { RunWorkload<UpdateAccumulate>(state); }
void BM_PeerAccumulateMove(benchmark::State& state) { RunWorkload<UpdateAccumulateMove>(state); }
BENCHMARK(BM_PeerNothing)->Arg(1'000)->Arg(10'000)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerAccumulate)->Arg(1'000)->Arg(10'000)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerAccumulateMove)->Arg(1'000)->Arg(10'000)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
