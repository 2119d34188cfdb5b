// Pooled bullets in the steady state: a gun fires 1,000 shots per second at 60 frames per second
// (16 or 17 Shoot calls a frame, each a PoolManager::NewPoolObject), every bullet flies straight
// for 10 s and ends (deactivates) in the first frame it is older, so about 10,000 fly at any time
// and, after warm-up, every shot reuses a bullet that has ended. The gun turns by a fixed angle
// after each shot so that the bullets fan out over a disc instead of flying in one line. One
// iteration is one frame: that frame's shots and the world's Tick, which moves and ages every
// live bullet and ends the oldest. Allocations are counted over the measured frames.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/Gun.h"
#include "kit/combat/PoolManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QuorvelGameKit::Bullet;
using QuorvelGameKit::FloatReference;
using QuorvelGameKit::Gun;
using QuorvelGameKit::PoolManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kShotsPerSecond = 1000.0;
constexpr float kLifetime = 10.0f;      // seconds: 1,000 shots a second keep about 10,000 in flight
constexpr float kTurnPerShot = 137.5f;  // degrees about Y

FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

// A stored template (an active object under an inactive holder, as a loaded prefab is): a
// Bullet, with a small 3D trigger sphere when the bullets take part in physics.
GameObject* BulletTemplate(bool withCollider) {
    GameObject* holder = GameObject::Create("Templates");
    holder->SetActive(false);
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(holder->transform());
    if (withCollider) {
        auto* sphere = shell->AddComponent<engine::SphereCollider3D>();
        sphere->radius = 0.1f;
        sphere->isTrigger = true;
    }
    auto* bullet = shell->AddComponent<Bullet>();
    bullet->_Speed = Constant(10.0f);
    bullet->_maxDestroyTime = Constant(kLifetime);
    bullet->_DamageValue = Constant(1.0f);
    return shell;
}

class Battery {
public:
    explicit Battery(bool withCollider) {
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        GameObject* turret = GameObject::Create("Turret");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(turret->transform());
        muzzle->transform()->localPosition(Vector3(0, 0, 1));
        gun_ = turret->AddComponent<Gun>();
        gun_->_firePoint = muzzle->transform();
        gun_->_BulletPrefab.Constance = BulletTemplate(withCollider);
    }

    // This frame's share of the shots.
    int64_t FireFrame() {
        int64_t shots = 0;
        credit_ += kShotsPerSecond * kFrame;
        for (; credit_ >= 1.0; credit_ -= 1.0) {
            gun_->Shoot();
            gun_->transform()->Rotate(Vector3(0, kTurnPerShot, 0));
            ++shots;
        }
        return shots;
    }

    std::size_t LiveBullets() const {
        std::size_t live = 0;
        for (const auto& copy : PoolManager::_Instance->_Poollist.at(0)._list)
            if (copy && copy->activeInHierarchy()) ++live;
        return live;
    }

    std::size_t PooledCopies() const {
        const auto& pools = PoolManager::_Instance->_Poollist;
        return pools.empty() ? 0 : pools[0]._list.size();
    }

private:
    Gun* gun_ = nullptr;
    double credit_ = 0.0;
};

// Argument: whether each bullet carries a 3D trigger collider (1) or flies without physics (0).
void BM_PooledBullets(benchmark::State& state) {
    engine::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuorvelGameKit::RegisterKitTypes(registry);
    Battery battery(state.range(0) != 0);
    // Two lifetimes and a second: the crowd, the pool and every list reach their size.
    const int warmUpFrames = static_cast<int>(2.0f * kLifetime / kFrame) + 60;
    for (int i = 0; i < warmUpFrames; ++i) {
        battery.FireFrame();
        world.Tick(kFrame);
    }
    const std::size_t copiesAfterWarmUp = battery.PooledCopies();
    int64_t shots = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        shots += battery.FireFrame();
        world.Tick(kFrame);
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["shots/frame"] = static_cast<double>(shots) / frames;
    state.counters["live bullets"] = static_cast<double>(battery.LiveBullets());
    state.counters["pooled copies"] = static_cast<double>(battery.PooledCopies());
    state.counters["copies made while measured"] = static_cast<double>(battery.PooledCopies() - copiesAfterWarmUp);
}
BENCHMARK(BM_PooledBullets)->ArgName("trigger_collider")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
