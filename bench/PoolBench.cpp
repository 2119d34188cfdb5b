// The object pool in its steady state: every pool holds a free copy, and one iteration asks for a
// copy of the next template in turn (round robin over all pools) and hands it back by
// deactivating it, the way a bullet or an effect comes and goes. The hand-out is the name
// look-up through the index, the head moving to the tail, the check of its group and its
// activation. Beside it: the hand-outs alone, timed in stretches; hand-outs that each follow a
// rename elsewhere, so each first rebuilds the index; the same activate/deactivate pair without
// the pool; and the look-up as defined (a walk over every pool's head). Allocations are counted
// per hand-out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/combat/PoolManager.h"

namespace QuorvelGameKit {

// The defined look-up, which the manager keeps beside its index for tests like this one.
struct PoolManagerTestAccess {
    static int32_t Walk(const PoolManager& manager, std::string_view name) { return manager.FindPoolByWalk(name); }
};

}  // namespace QuorvelGameKit

namespace {

using engine::GameObject;
using QuorvelGameKit::PoolManager;

// A world with a manager and `pools` pools, each holding one free copy of its template.
struct PoolWorld {
    explicit PoolWorld(int64_t pools) {
        manager = GameObject::Create("Pool")->AddComponent<PoolManager>();
        for (int64_t i = 0; i < pools; ++i) {
            templates.push_back(GameObject::Create("Template " + std::to_string(i)));
            manager->NewPoolObject(templates.back())->SetActive(false);
        }
    }
    engine::World world;
    PoolManager* manager = nullptr;
    std::vector<GameObject*> templates;
};

void BM_PoolHandOut(benchmark::State& state) {
    PoolWorld pool(state.range(0));
    const std::size_t count = pool.templates.size();
    std::size_t next = 0;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        GameObject* copy = pool.manager->NewPoolObject(pool.templates[next]).Get();
        copy->SetActive(false);
        benchmark::DoNotOptimize(copy);
        if (++next == count) next = 0;
    }
    state.counters["allocations/hand-out"] = allocations.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolHandOut)->Arg(1)->Arg(100)->Arg(1000);

// The hand-out alone: one timed stretch hands out every pool's copy once, and the copies go back
// untimed. Only for many pools, where the stretch is long enough for the clock.
void BM_PoolHandOutOnly(benchmark::State& state) {
    PoolWorld pool(state.range(0));
    std::vector<GameObject*> handedOut(pool.templates.size());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < pool.templates.size(); ++i)
            handedOut[i] = pool.manager->NewPoolObject(pool.templates[i]).Get();
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        for (GameObject* copy : handedOut) copy->SetActive(false);
    }
    const int64_t handOuts = state.iterations() * state.range(0);
    state.counters["ns/hand-out"] =
        benchmark::Counter(static_cast<double>(handOuts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations/hand-out"] = static_cast<double>(allocations) / static_cast<double>(handOuts);
    state.SetItemsProcessed(handOuts);
}
BENCHMARK(BM_PoolHandOutOnly)->Arg(100)->Arg(1000)->UseManualTime();

// The price of a change outside the pool: an unrelated object is renamed before every hand-out,
// so each one first rebuilds the index.
void BM_PoolHandOutAfterRename(benchmark::State& state) {
    PoolWorld pool(state.range(0));
    GameObject* bystander = GameObject::Create("Bystander");
    const std::size_t count = pool.templates.size();
    std::size_t next = 0;
    bool flip = false;
    for (auto _ : state) {
        bystander->name((flip = !flip) ? "Bystander A" : "Bystander B");
        GameObject* copy = pool.manager->NewPoolObject(pool.templates[next]).Get();
        copy->SetActive(false);
        if (++next == count) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolHandOutAfterRename)->Arg(1)->Arg(100)->Arg(1000);

// What activation alone costs: the same copies switched on and off without the pool.
void BM_PooledCopyActivation(benchmark::State& state) {
    PoolWorld pool(state.range(0));
    std::vector<GameObject*> copies;
    for (const QuorvelGameKit::poolType& entry : pool.manager->_Poollist) copies.push_back(entry._list[0].Get());
    std::size_t next = 0;
    for (auto _ : state) {
        copies[next]->SetActive(true);
        copies[next]->SetActive(false);
        if (++next == copies.size()) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PooledCopyActivation)->Arg(1)->Arg(100)->Arg(1000);

void BM_PoolWalkLookup(benchmark::State& state) {
    PoolWorld pool(state.range(0));
    const std::size_t count = pool.templates.size();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            QuorvelGameKit::PoolManagerTestAccess::Walk(*pool.manager, pool.templates[next]->name()));
        if (++next == count) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolWalkLookup)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
