// The frame loop's own costs: per-component dispatch against a plain virtual-call loop, idle
// components, object churn, and handle checks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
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

// Classes that differ only in what their Update adds, so that a scene of several of them can be
// made with the objects of each class interleaved in creation order, as a real scene has them.
template <int K>
class Mixed : public Behaviour {
public:
    void Update() override { ticks += K + 1; }
    int ticks = 0;
};

template <int... K>
Component* AddMixed(GameObject* object, int kind, std::integer_sequence<int, K...>) {
    Component* made = nullptr;
    ((kind == K ? (made = object->AddComponent<Mixed<K>>(), 0) : 0), ...);
    return made;
}

// The frame loop over `range(1)` components of `range(0)` classes created interleaved (object i
// has class i mod classes), against a plain loop of virtual Update calls over the same components
// in creation order, timed in the same iterations: the time reported is the frame loop's, and
// "vs plain" is its ratio to the plain loop.
void BM_MixedDispatch(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    World world;
    const int classes = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    std::vector<Component*> components;
    components.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        components.push_back(AddMixed(world.CreateGameObject("o"), i % classes, std::make_integer_sequence<int, 10>{}));
    world.Tick(kFrame);  // everything has started
    double engineSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        world.Tick(kFrame);
        const auto middle = Clock::now();
        for (Component* component : components) component->Update();
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double engine = std::chrono::duration<double>(middle - start).count();
        engineSeconds += engine;
        plainSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(engine);
    }
    state.SetItemsProcessed(state.iterations() * count);
    const double items = static_cast<double>(state.iterations()) * count;
    state.counters["plain ns"] = plainSeconds * 1e9 / items;
    state.counters["vs plain"] = plainSeconds > 0.0 ? engineSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_MixedDispatch)
    ->ArgNames({"classes", "components"})
    ->ArgsProduct({{1, 3, 10}, {10'000, 100'000}})
    ->UseManualTime();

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
