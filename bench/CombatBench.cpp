// Pooled bullets in the steady state: a gun fires 1,000 shots per second at 60 frames per second
// (16 or 17 Shoot calls a frame, each a PoolManager::NewPoolObject), every bullet flies straight
// for 10 s and ends (deactivates) in the first frame it is older, so about 10,000 fly at any time
// and, after warm-up, every shot reuses a bullet that has ended. The gun turns by a fixed angle
// after each shot so that the bullets fan out over a disc instead of flying in one line. One
// iteration is one frame: that frame's shots and the world's Tick, which moves and ages every
// live bullet and ends the oldest. Allocations are counted over the measured frames: ours
// (operator new), and Bullet's own (its allocator hook) apart. Box2D's are not counted: its block
// allocator serves bodies and fixtures from memory it keeps.
//
// The argument says what physics each bullet carries: nothing (0), a small 3D trigger sphere (1),
// a small 2D trigger circle (2, with the gun turning about Z so the bullets fan out in the XY
// plane), or the 3D sphere on a kinematic Rigidbody3D (3).
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/Rigidbody3D.h"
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

uint64_t bulletAllocations = 0;

void* CountedBulletAlloc(std::size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}

FloatReference Constant(float value) {
    FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

enum class BulletPhysics { None, Trigger3D, Trigger2D, KinematicTrigger3D };

// A stored template (an active object under an inactive holder, as a loaded prefab is): a
// Bullet, with its trigger collider (and body) when the bullets take part in physics.
GameObject* BulletTemplate(BulletPhysics physics) {
    GameObject* holder = GameObject::Create("Templates");
    holder->SetActive(false);
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(holder->transform());
    if (physics == BulletPhysics::Trigger3D || physics == BulletPhysics::KinematicTrigger3D) {
        auto* sphere = shell->AddComponent<engine::SphereCollider3D>();
        sphere->radius = 0.1f;
        sphere->isTrigger = true;
    }
    if (physics == BulletPhysics::KinematicTrigger3D) shell->AddComponent<engine::Rigidbody3D>()->isKinematic = true;
    if (physics == BulletPhysics::Trigger2D) {
        auto* circle = shell->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.1f;
        circle->isTrigger(true);
    }
    auto* bullet = shell->AddComponent<Bullet>();
    bullet->_Speed = Constant(10.0f);
    bullet->_maxDestroyTime = Constant(kLifetime);
    bullet->_DamageValue = Constant(1.0f);
    return shell;
}

class Battery {
public:
    explicit Battery(BulletPhysics physics) {
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        GameObject* turret = GameObject::Create("Turret");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(turret->transform());
        muzzle->transform()->localPosition(Vector3(0, 0, 1));
        gun_ = turret->AddComponent<Gun>();
        gun_->_firePoint = muzzle->transform();
        gun_->_BulletPrefab.Constance = BulletTemplate(physics);
        if (physics == BulletPhysics::Trigger2D) {
            // Forward along +Y, turning about Z: the disc lies in the 2D world's plane.
            turret->transform()->rotation(engine::Quaternion::Euler(-90, 0, 0));
            turn_ = Vector3(0, 0, kTurnPerShot);
            turnSpace_ = engine::Space::World;
        }
    }

    // This frame's share of the shots.
    int64_t FireFrame() {
        int64_t shots = 0;
        credit_ += kShotsPerSecond * kFrame;
        for (; credit_ >= 1.0; credit_ -= 1.0) {
            gun_->Shoot();
            gun_->transform()->Rotate(turn_, turnSpace_);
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
    Vector3 turn_{0, kTurnPerShot, 0};
    engine::Space turnSpace_ = engine::Space::Self;
};

void BM_PooledBullets(benchmark::State& state) {
    btAlignedAllocSetCustom(CountedBulletAlloc, std::free);
    engine::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuorvelGameKit::RegisterKitTypes(registry);
    Battery battery(static_cast<BulletPhysics>(state.range(0)));
    // Two lifetimes and a second: the crowd, the pool and every list reach their size.
    const int warmUpFrames = static_cast<int>(2.0f * kLifetime / kFrame) + 60;
    for (int i = 0; i < warmUpFrames; ++i) {
        battery.FireFrame();
        world.Tick(kFrame);
    }
    const std::size_t copiesAfterWarmUp = battery.PooledCopies();
    int64_t shots = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    const uint64_t bulletAllocationsBefore = bulletAllocations;
    for (auto _ : state) {
        shots += battery.FireFrame();
        world.Tick(kFrame);
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["Bullet allocs/frame"] = static_cast<double>(bulletAllocations - bulletAllocationsBefore) / frames;
    state.counters["shots/frame"] = static_cast<double>(shots) / frames;
    state.counters["live bullets"] = static_cast<double>(battery.LiveBullets());
    state.counters["pooled copies"] = static_cast<double>(battery.PooledCopies());
    state.counters["copies made while measured"] = static_cast<double>(battery.PooledCopies() - copiesAfterWarmUp);
}
BENCHMARK(BM_PooledBullets)->ArgName("trigger_collider")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
