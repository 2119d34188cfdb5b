// Movers in the steady state: 1,000 of them, a third each MoveTowards, LookTowards and
// FollowObject, every one moving its own object towards a target object of its own, set up so
// that none arrives while measured (MoveTowards walks 1 unit a second towards a goal 1e5 away,
// LookTowards turns 0.01 degrees a second towards a direction 170 degrees round, FollowObject
// closes 0.1 % of its gap a second). One iteration of BM_Movers is one World::Tick at 60 frames a
// second; allocations are counted over the measured frames.
//
// BM_MoversPlainLoop is the same movement written as a plain loop over the transforms: the same
// engine math on the same objects, with the transforms kept as pointers and the rates as
// constants, and no frame around it. The ratio of the two is what the components, their reads of
// the shared values and the frame loop cost beyond the work itself. The argument picks the movers:
// all three mixed (0), or 1,000 of one kind (1 MoveTowards, 2 LookTowards, 3 FollowObject).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kit/motion/FollowObject.h"
#include "kit/motion/LookTowards.h"
#include "kit/motion/MoveTowards.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using QuorvelGameKit::FloatReference;
using QuorvelGameKit::FollowObject;
using QuorvelGameKit::LookTowards;
using QuorvelGameKit::MoveTowards;

constexpr int kMovers = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr float kWalkSpeed = 1.0f;     // units per second
constexpr float kTurnSpeed = 0.01f;    // degrees per second
constexpr float kSmooth = 0.001f;      // fraction of the gap per second
constexpr float kGoalDistance = 1e5f;  // units

enum class Kind { MoveTowards, LookTowards, FollowObject };

FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

struct Pair {
    Kind kind;
    Transform* moved;
    Transform* target;
};

// The objects of one crowd: mover i stands on a ring, its target far off in its own direction
// (or, for a looker, almost behind it).
std::vector<Pair> MakeCrowd(int choice) {
    std::vector<Pair> pairs;
    pairs.reserve(kMovers);
    for (int i = 0; i < kMovers; ++i) {
        const Kind kind = choice == 0 ? static_cast<Kind>(i % 3) : static_cast<Kind>(choice - 1);
        const float angle = 0.0061f * static_cast<float>(i);
        const Vector3 out(std::cos(angle), 0.0f, std::sin(angle));
        GameObject* moved = GameObject::Create("Mover");
        moved->transform()->position(out * 10.0f);
        moved->transform()->rotation(Quaternion::LookRotation(out));
        GameObject* target = GameObject::Create("Target");
        const Vector3 far = kind == Kind::LookTowards ? Quaternion::Euler(0, 170, 0) * out : out;
        target->transform()->position(far * kGoalDistance);
        pairs.push_back({kind, moved->transform(), target->transform()});
    }
    return pairs;
}

void AddMovers(const std::vector<Pair>& pairs) {
    for (const Pair& pair : pairs) {
        GameObject* moved = pair.moved->gameObject();
        GameObject* target = pair.target->gameObject();
        switch (pair.kind) {
            case Kind::MoveTowards: {
                auto* mover = moved->AddComponent<MoveTowards>();
                mover->Object.Constance = moved;
                mover->Target.Constance = target;
                mover->Speed = Constant(kWalkSpeed);
                break;
            }
            case Kind::LookTowards: {
                auto* looker = moved->AddComponent<LookTowards>();
                looker->Object.Constance = moved;
                looker->Target.Constance = target;
                looker->Speed = Constant(kTurnSpeed);
                break;
            }
            case Kind::FollowObject: {
                auto* follower = moved->AddComponent<FollowObject>();
                follower->Object.Constance = moved;
                follower->TargetObject.Constance = target;
                follower->Smooth = Constant(kSmooth);
                break;
            }
        }
    }
}

// Movers still at work after the measured frames: none of them may have arrived.
int Working(const std::vector<Pair>& pairs) {
    int working = 0;
    for (const Pair& pair : pairs) {
        GameObject* moved = pair.moved->gameObject();
        if (auto* mover = moved->GetComponent<MoveTowards>()) working += mover->complete ? 0 : 1;
        if (auto* looker = moved->GetComponent<LookTowards>()) working += looker->complete ? 0 : 1;
        if (moved->GetComponent<FollowObject>()) ++working;
    }
    return working;
}

void Report(benchmark::State& state, uint64_t allocations) {
    const auto frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kMovers);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["ns/mover"] =
        benchmark::Counter(kMovers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Movers(benchmark::State& state) {
    engine::World world;
    const std::vector<Pair> pairs = MakeCrowd(static_cast<int>(state.range(0)));
    AddMovers(pairs);
    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kFrame);
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) world.Tick(kFrame);
    Report(state, bench::AllocationCount() - allocationsBefore);
    state.counters["working"] = static_cast<double>(Working(pairs));
}
BENCHMARK(BM_Movers)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The movers' own steps, written out.
void Step(const Pair& pair, float dt) {
    const Vector3 from = pair.moved->position();
    const Vector3 to = pair.target->position();
    switch (pair.kind) {
        case Kind::MoveTowards:
            pair.moved->position(Vector3::MoveTowards(from, to, kWalkSpeed * dt));
            benchmark::DoNotOptimize((to - pair.moved->position()).sqrMagnitude() < 0.01f);
            break;
        case Kind::LookTowards: {
            const Vector3 direction(to.x - from.x, 0.0f, to.z - from.z);
            if (direction.normalized() == Vector3::zero()) break;
            const Quaternion look = Quaternion::LookRotation(direction, Vector3::up());
            pair.moved->rotation(Quaternion::RotateTowards(pair.moved->rotation(), look, kTurnSpeed * dt));
            benchmark::DoNotOptimize(Vector3::Angle(direction, pair.moved->forward()) < 0.1f);
            break;
        }
        case Kind::FollowObject: {
            const float fraction = engine::Mathf::Clamp(kSmooth * dt, 0.0f, 1.0f);
            pair.moved->position(fraction >= 1.0f ? to : Vector3::LerpUnclamped(from, to, fraction));
            break;
        }
    }
}

void BM_MoversPlainLoop(benchmark::State& state) {
    engine::World world;
    std::vector<Pair> pairs = MakeCrowd(static_cast<int>(state.range(0)));
    // Grouped by kind, as the frame loop runs each class's components together.
    std::vector<Pair> ordered;
    for (const Kind kind : {Kind::MoveTowards, Kind::LookTowards, Kind::FollowObject})
        for (const Pair& pair : pairs)
            if (pair.kind == kind) ordered.push_back(pair);
    for (int i = 0; i < kWarmUpFrames; ++i)
        for (const Pair& pair : ordered) Step(pair, kFrame);
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        for (const Pair& pair : ordered) Step(pair, kFrame);
    Report(state, bench::AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_MoversPlainLoop)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
