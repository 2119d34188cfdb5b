// Component state machines in the steady state: 1,000 machines, each alternating two WaitStates
// that switch every 10 frames (entered in one frame, nine updates, the switch carried out in the
// next). With the argument 2 both waits share a chain of two parallel states, a RotateState that
// turns the object and an AxisInputState that follows the "Horizontal" axis, so every frame runs
// three states per machine and every tenth frame leaves three and enters three; with 0 the waits
// run alone. The frame time is the fixed step, so every frame also has one physics step, in which
// each entered state forwards the step along its chain. One iteration is one World::Tick;
// allocations are counted over the measured frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "kit/state_machines/AxisInputState.h"
#include "kit/state_machines/RotateState.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/state_machines/WaitState.h"

namespace {

using engine::GameObject;
using QuorvelGameKit::AxisInputState;
using QuorvelGameKit::RotateState;
using QuorvelGameKit::StateMachine;
using QuorvelGameKit::WaitState;

constexpr int kMachines = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Nine updates pass it, eight do not, whatever the rounding of the frame time's sum.
constexpr float kWait = 8.5f * kFrame;

StateMachine* MakeGuard(bool withParallelStates) {
    GameObject* guard = GameObject::Create("Guard");
    auto* walk = guard->AddComponent<WaitState>();
    auto* rest = guard->AddComponent<WaitState>();
    for (WaitState* wait : {walk, rest}) wait->MaxTime.FloatValue = kWait;
    walk->NextState = rest;
    rest->NextState = walk;
    if (withParallelStates) {
        auto* spin = guard->AddComponent<RotateState>();
        spin->Object = guard->transform();
        spin->Rotate.Constance = engine::Vector3(0, 1, 0);
        auto* steer = guard->AddComponent<AxisInputState>();
        steer->InputName = "Horizontal";
        steer->Sensitive.FloatValue = 3.0f;
        steer->Gravity.FloatValue = 3.0f;
        spin->ParallelState = steer;
        walk->ParallelState = spin;
        rest->ParallelState = spin;
    }
    auto* machine = guard->AddComponent<StateMachine>();
    machine->CurrentState = walk;
    return machine;
}

// Argument: the parallel states behind each wait (0 or 2).
void BM_SwitchingStateMachines(benchmark::State& state) {
    engine::World world;
    engine::Time::fixedDeltaTime(kFrame);
    std::vector<StateMachine*> machines;
    for (int i = 0; i < kMachines; ++i) machines.push_back(MakeGuard(state.range(0) != 0));
    for (int i = 0; i < 120; ++i) world.Tick(kFrame);

    const StateMachine* watched = machines.front();
    const QuorvelGameKit::State* last = watched->DeltaCurrentState.Get();
    int64_t switches = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Tick(kFrame);
        const QuorvelGameKit::State* running = watched->DeltaCurrentState.Get();
        switches += running != last;
        last = running;
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames/switch"] = switches > 0 ? frames / static_cast<double>(switches) : 0.0;
    state.counters["per machine-frame"] =
        benchmark::Counter(kMachines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwitchingStateMachines)->ArgName("parallel_states")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
