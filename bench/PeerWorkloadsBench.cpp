// The per-frame workloads that bench/peers/compare_godot.sh also runs in Godot 3: N scene
// objects whose component's Update does nothing, accumulates a float, or accumulates and moves
// its transform, ticked by the world at 60 frames per second. The script subtracts the empty
// world's frame (BM_PeerBaseline) and divides by N: the cost per node per frame.
//
// Each figure ends with one checked frame: every accumulator (and position) is reset, one more
// frame runs, and "calls/node-frame" reports how many Update calls each component got in it
// (1 when the loop calls every component exactly once).
//
// BM_PeerBullets/N: the kit's pooled bullets, about N alive. A turning gun hands out N shots per
// second from the PoolManager (N / 60 a frame, the fraction carried over), each placed at the
// gun's muzzle pose; every Bullet flies forward by its speed times the frame time and
// deactivates itself once older than its lifetime of 1 s, which gives it back to the pool. The
// frames are timed once the pool has stopped growing; the script divides by the live bullets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/CombatTypes.h"
#include "kit/combat/PoolManager.h"

namespace {

using engine::Behaviour;
using engine::FrameList;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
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

// ---------------------------------------------------------------------------------------------
// Pooled bullets

constexpr float kBulletLifetime = 1.0f;  // seconds
constexpr float kBulletSpeed = 20.0f;    // units per second
constexpr float kGunTurn = 7.0f;         // degrees of yaw per frame, so that bullets fly many ways
const Vector3 kMuzzle(1.0f, 2.0f, 3.0f);
// The pool is taken as settled once it has kept its size this many frames (two lifetimes).
constexpr int kSettledFrames = 120;
constexpr int kMostWarmUpFrames = 1200;
// Frames after the timed ones in which the live bullets are counted (one lifetime).
constexpr int kCountedFrames = 60;

// Fires `shotsPerSecond` pooled copies of `bullet`, like a gun: each copy is placed at the
// muzzle (this object) with its rotation. It turns a little every frame.
class PoolGun : public Behaviour {
public:
    void Update() override {
        Transform* muzzle = transform();
        muzzle->Rotate(0.0f, kGunTurn, 0.0f);
        owed += shotsPerSecond * static_cast<double>(Time::deltaTime());
        const Vector3 at = muzzle->position();
        const Quaternion facing = muzzle->rotation();
        for (; owed >= 1.0; owed -= 1.0) {
            const Ref<GameObject> shot = QuorvelGameKit::PoolManager::_Instance->NewPoolObject(bullet);
            Transform* t = shot->transform();
            t->position(at);
            t->rotation(facing);
        }
    }

    Ref<GameObject> bullet;
    double shotsPerSecond = 0.0;
    double owed = 0.0;
};

std::size_t PoolSize(const QuorvelGameKit::PoolManager& pool) {
    std::size_t size = 0;
    for (const QuorvelGameKit::poolType& list : pool._Poollist) size += list._list.size();
    return size;
}

// The pooled bullets that are flying, and whether each has gone from the muzzle along its own
// forward axis by its speed times its age.
struct LiveBullets {
    int count = 0;
    bool moved = true;
};

LiveBullets CountLive(const QuorvelGameKit::PoolManager& pool) {
    LiveBullets live;
    for (const QuorvelGameKit::poolType& list : pool._Poollist) {
        for (const Ref<GameObject>& copy : list._list) {
            const GameObject* object = copy.Get();
            if (!object || !object->activeInHierarchy()) continue;
            ++live.count;
            const auto* bullet = object->GetComponent<QuorvelGameKit::Bullet>();
            const Transform* t = object->transform();
            const float travelled = kBulletSpeed * bullet->_destroyTime;
            const Vector3 expected = kMuzzle + t->forward() * travelled;
            const Vector3 off = t->position() - expected;
            const float error = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
            live.moved = live.moved && error <= 1e-3f * std::max(1.0f, travelled);
        }
    }
    return live;
}

void BM_PeerBullets(benchmark::State& state) {
    static const bool registered = [] {
        QuorvelGameKit::RegisterCombatTypes(engine::TypeRegistry::Global());
        return true;
    }();
    (void)registered;

    World world;
    const auto wanted = static_cast<double>(state.range(0));
    auto* pool = world.CreateGameObject("PoolManager")->AddComponent<QuorvelGameKit::PoolManager>();

    // The template waits under an inactive holder, as a stored template does: it never flies
    // itself, and its copies come out active.
    GameObject* templates = world.CreateGameObject("Templates");
    templates->SetActive(false);
    GameObject* bullet = world.CreateGameObject("Bullet");
    bullet->transform()->SetParent(templates->transform(), true);
    auto* settings = bullet->AddComponent<QuorvelGameKit::Bullet>();
    settings->_Speed.FloatValue = kBulletSpeed;
    settings->_maxDestroyTime.FloatValue = kBulletLifetime;

    GameObject* gunObject = world.CreateGameObject("Gun");
    gunObject->transform()->position(kMuzzle);
    auto* gun = gunObject->AddComponent<PoolGun>();
    gun->bullet = bullet;
    gun->shotsPerSecond = wanted / static_cast<double>(kBulletLifetime);

    std::size_t size = PoolSize(*pool);
    for (int frame = 0, unchanged = 0; unchanged < kSettledFrames; ++frame, ++unchanged) {
        if (frame == kMostWarmUpFrames) {
            state.SkipWithError("the pool is still growing after the warm-up");
            return;
        }
        world.Tick(kFrame);
        if (PoolSize(*pool) != size) unchanged = 0;
        size = PoolSize(*pool);
    }

    const bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kFrame);
    state.counters["allocs/frame"] = meter.PerItem(static_cast<int64_t>(state.iterations()));
    const std::size_t afterTimed = PoolSize(*pool);

    double live = 0.0;
    int fewest = INT32_MAX;
    int most = 0;
    bool moved = true;
    for (int i = 0; i < kCountedFrames; ++i) {
        world.Tick(kFrame);
        const LiveBullets counted = CountLive(*pool);
        live += counted.count;
        fewest = std::min(fewest, counted.count);
        most = std::max(most, counted.count);
        moved = moved && counted.moved;
    }
    state.counters["live bullets"] = live / kCountedFrames;
    state.counters["fewest live"] = fewest;
    state.counters["most live"] = most;
    state.counters["pool size"] = static_cast<double>(size);
    // Copies made during the timed frames: 0 once the pool has settled.
    state.counters["pool growth"] = static_cast<double>(afterTimed - size);
    state.counters["moved ok"] = moved ? 1.0 : 0.0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PeerBullets)->Arg(1'000)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Not part of the comparison: where a pooled bullet's frame goes. N Bullets that never expire
// (no pool, no gun), each turned its own way, at the root (depth 0) or under a chain of `depth`
// objects at rest; the pool files its copies at depth 2 (under a group under the manager). The
// difference from BM_PeerBullets is what handing out and ending bullets costs.
void BM_BulletFlightAtDepth(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    Transform* parent = nullptr;
    for (int64_t level = 0; level < state.range(1); ++level) {
        Transform* t = world.CreateGameObject("Parent")->transform();
        if (parent) t->SetParent(parent, true);
        parent = t;
    }
    std::vector<QuorvelGameKit::Bullet*> bullets;
    for (int i = 0; i < count; ++i) {
        GameObject* object = world.CreateGameObject("Bullet");
        if (parent) object->transform()->SetParent(parent, true);
        object->transform()->rotation(Quaternion::Euler(0.0f, static_cast<float>(i % 360), 0.0f));
        auto* bullet = object->AddComponent<QuorvelGameKit::Bullet>();
        bullet->_Speed.FloatValue = kBulletSpeed;
        bullet->_maxDestroyTime.FloatValue = 1e9f;
        bullets.push_back(bullet);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    int flying = 0;
    for (const QuorvelGameKit::Bullet* bullet : bullets) flying += bullet->gameObject()->activeInHierarchy() ? 1 : 0;
    state.counters["flying"] = flying;
    state.counters["update list"] = static_cast<double>(world.FrameListSize(FrameList::Update));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_BulletFlightAtDepth)
    ->Args({1'000, 0})
    ->Args({1'000, 2})
    ->Args({10'000, 0})
    ->Args({10'000, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
