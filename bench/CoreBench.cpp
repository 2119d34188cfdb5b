// The frame loop's own costs: per-component dispatch against a plain virtual-call loop, idle
// components, object churn, and handle checks.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {

using engine::Behaviour;
using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Idle : public Behaviour {
public:
    int value = 0;
};

constexpr float kFrame = 0.02f;

template <typename T>
std::vector<Component*> Populate(World& world, int count) {
    std::vector<Component*> components;
    components.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) components.push_back(world.CreateGameObject("o")->AddComponent<T>());
    world.Tick(kFrame);  // everything has started
    return components;
}

void BM_FrameDispatch(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    Populate<Ticker>(world, count);
    bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_FrameDispatch)->Arg(10'000)->Arg(100'000);

// The same components and the same virtual calls, without the engine around them.
void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<Component*> components = Populate<Ticker>(world, count);
    for (auto _ : state) {
        for (Component* component : components) component->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10'000)->Arg(100'000);

// A component that overrides no moment costs nothing per frame: compare with Arg(0).
void BM_IdleComponents(benchmark::State& state) {
    World world;
    Populate<Idle>(world, static_cast<int>(state.range(0)));
    bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kFrame);
    // Read before the counters map grows its own nodes. Items are frames here.
    const double allocations = meter.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["allocs/frame"] = allocations;
}
BENCHMARK(BM_IdleComponents)->Arg(0)->Arg(10'000);

// One object with one component made and destroyed (at the end of its frame) per frame, in a
// scene of a thousand others that stay; the frame itself is part of the cost.
void BM_ObjectChurn(benchmark::State& state) {
    World world;
    Populate<Idle>(world, 1000);
    for (int i = 0; i < 100; ++i) {  // warm-up: pools, lists and queues reach their size
        engine::Object::Destroy(world.CreateGameObject("churn")->AddComponent<Ticker>()->gameObject());
        world.Tick(kFrame);
    }
    bench::AllocationMeter meter;
    for (auto _ : state) {
        GameObject* object = world.CreateGameObject("churn");
        object->AddComponent<Ticker>();
        engine::Object::Destroy(object);
        world.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/object"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_ObjectChurn);

// The churn alone, without the frame of the thousand others: create, DestroyImmediate.
void BM_ObjectCreateDestroy(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100; ++i) engine::Object::DestroyImmediate(world.CreateGameObject("warm"));
    bench::AllocationMeter meter;
    for (auto _ : state) {
        GameObject* object = world.CreateGameObject("churn");
        object->AddComponent<Ticker>();
        engine::Object::DestroyImmediate(object);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/object"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_ObjectCreateDestroy);

void BM_RefCheckAndDereference(benchmark::State& state) {
    World world;
    std::vector<Component*> components = Populate<Ticker>(world, 1000);
    std::vector<Ref<Ticker>> refs;
    for (Component* c : components) refs.emplace_back(static_cast<Ticker*>(c));
    // A quarter of them dead, so both answers are exercised.
    for (size_t i = 0; i < refs.size(); i += 4) engine::Object::DestroyImmediate(refs[i]->gameObject());
    int sum = 0;
    for (auto _ : state) {
        for (const Ref<Ticker>& ref : refs)
            if (ref) sum += ref->ticks;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(refs.size()));
}
BENCHMARK(BM_RefCheckAndDereference);

}  // namespace

BENCHMARK_MAIN();
