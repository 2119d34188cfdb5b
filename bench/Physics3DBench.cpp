// The 3D physics layer's own costs: 1,000 boxes falling onto a floor stepped through our
// components against a bare Bullet world stepping the same bodies, and 1,000 trigger volumes
// crossed by 1,000 small bodies (the cost of finding and delivering trigger moments).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kBodies = 1000;
constexpr int kSteps = 250;  // five seconds: the boxes fall, land and settle

// Where box i starts: a 40 x 25 grid, 1.5 m apart, at staggered heights and slight tilts.
Vector3 BoxStart(int i) {
    return Vector3(1.5f * static_cast<float>(i % 40) - 30.0f, 1.0f + 0.37f * static_cast<float>(i % 7),
                   1.5f * static_cast<float>(i / 40) - 18.0f);
}
Quaternion BoxTilt(int i) {
    return Quaternion::Euler(3.0f * static_cast<float>(i % 5), 7.0f * static_cast<float>(i % 11), 0);
}

// A counting listener, so that delivering a moment does some work.
class TriggerCounter : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider3D*) override { ++enters; }
    void OnTriggerStay(engine::Collider3D*) override { ++stays; }
    void OnTriggerExit(engine::Collider3D*) override { ++exits; }
    int64_t enters = 0, stays = 0, exits = 0;
};

// ---------------------------------------------------------------------------------------------
// 1,000 falling boxes

void BuildBoxesThroughComponents() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->position(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider3D>()->size = Vector3(100, 1, 100);
    for (int i = 0; i < kBodies; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->position(BoxStart(i));
        box->transform()->rotation(BoxTilt(i));
        box->AddComponent<engine::BoxCollider3D>();
        box->AddComponent<engine::Rigidbody3D>();
    }
}

void BM_FallingBoxes_Components(benchmark::State& state) {
    double allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        BuildBoxesThroughComponents();
        world->Tick(kStep);  // the bodies are built in the first step; time the rest
        bench::AllocationMeter meter;
        state.ResumeTiming();
        for (int i = 1; i < kSteps; ++i) world->Tick(kStep);
        state.PauseTiming();
        allocations = meter.PerItem(kSteps - 1);
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = kSteps - 1;
    state.counters["allocs_per_step"] = allocations;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_FallingBoxes_Components)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same bodies in a bare Bullet world set up as ours is: same shapes, masses, damping,
// sleeping thresholds and static floor.
struct RawBulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawBulletWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        // Ours drops every pair whose bounds came apart at each step; the same broadphase here.
        broadphase.m_cupdates = 100;
    }
    ~RawBulletWorld() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
    btCollisionObject* Static(btCollisionShape* shape, const btVector3& at, bool trigger) {
        shapes.emplace_back(shape);
        auto* object = new btCollisionObject();
        objects.emplace_back(object);
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(object, 1, -1);
        object->forceActivationState(ISLAND_SLEEPING);
        return object;
    }
    btRigidBody* Body(btCollisionShape* shape, const btTransform& pose, bool gravity) {
        shapes.emplace_back(shape);
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        auto* body = new btRigidBody(1, nullptr, shape, inertia);
        objects.emplace_back(body);
        body->setWorldTransform(pose);
        body->setSleepingThresholds(0.1f, 0.1f);
        // Our angular drag of 0.05 per second at this step, in Bullet's terms.
        body->setDamping(0, static_cast<btScalar>(1.0 - std::pow(1.0 / (1.0 + 0.05 * kStep), 1.0 / kStep)));
        world.addRigidBody(body, 1, -1);
        if (!gravity) body->setGravity(btVector3(0, 0, 0));
        return body;
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// The first step (contacts appear, islands form) is setup; the rest is what is timed. The world
// is torn down outside the timing too.
void TimeRawSteps(benchmark::State& state, std::unique_ptr<RawBulletWorld>& raw) {
    raw->Step();
    state.ResumeTiming();
    for (int i = 1; i < kSteps; ++i) raw->Step();
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
}

void BM_FallingBoxes_RawBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawBulletWorld>();
        raw->Static(new btBoxShape(btVector3(50, 0.5f, 50)), btVector3(0, -0.5f, 0), false);
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = BoxStart(i);
            const Quaternion q = BoxTilt(i);
            raw->Body(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)),
                      btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)), true);
        }
        TimeRawSteps(state, raw);
    }
    state.counters["steps"] = kSteps - 1;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_FallingBoxes_RawBullet)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------
// 1,000 trigger volumes crossed by 1,000 small bodies

// Trigger i: a 1 m cube on a 40 x 25 grid, 2 m apart. Body i, a 0.1 m sphere, starts at its own
// point of row i % 25 and flies along +X at 5 m/s: it is inside a cube half the time and enters
// a new one every 0.4 s.
Vector3 TriggerAt(int i) { return Vector3(2.0f * static_cast<float>(i % 40), 0, 2.0f * static_cast<float>(i / 40)); }
Vector3 RiderStart(int i) {
    return Vector3(1.3f * static_cast<float>(i % 37) - 2.0f, 0.25f * static_cast<float>(i % 3) - 0.25f,
                   2.0f * static_cast<float>(i % 25));
}
constexpr float kRiderSpeed = 5.0f;

void BM_TriggerVolumes_Components(benchmark::State& state) {
    const bool listeners = state.range(0) != 0;
    int64_t moments = 0;
    double allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        std::vector<TriggerCounter*> counters;
        for (int i = 0; i < kBodies; ++i) {
            GameObject* zone = GameObject::Create("Zone");
            zone->transform()->position(TriggerAt(i));
            auto* box = zone->AddComponent<engine::BoxCollider3D>();
            box->isTrigger = true;
            if (listeners) counters.push_back(zone->AddComponent<TriggerCounter>());
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* rider = GameObject::Create("Rider");
            rider->transform()->position(RiderStart(i));
            rider->AddComponent<engine::SphereCollider3D>()->radius = 0.1f;
            auto* body = rider->AddComponent<engine::Rigidbody3D>();
            body->useGravity = false;
            body->velocity(Vector3(kRiderSpeed, 0, 0));
            if (listeners) rider->AddComponent<TriggerCounter>();
        }
        world->Tick(kStep);
        bench::AllocationMeter meter;
        state.ResumeTiming();
        for (int i = 1; i < kSteps; ++i) world->Tick(kStep);
        state.PauseTiming();
        allocations = meter.PerItem(kSteps - 1);
        moments = 0;
        for (TriggerCounter* counter : counters) moments += counter->enters + counter->stays + counter->exits;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = kSteps - 1;
    state.counters["zone_moments_per_step"] = static_cast<double>(moments) / kSteps;
    state.counters["allocs_per_step"] = allocations;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_TriggerVolumes_Components)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("listeners")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TriggerVolumes_RawBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawBulletWorld>();
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = TriggerAt(i);
            raw->Static(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), btVector3(p.x, p.y, p.z), true);
        }
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = RiderStart(i);
            btRigidBody* body = raw->Body(new btSphereShape(0.1f),
                                          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), false);
            body->setLinearVelocity(btVector3(kRiderSpeed, 0, 0));
        }
        TimeRawSteps(state, raw);
    }
    state.counters["steps"] = kSteps - 1;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_TriggerVolumes_RawBullet)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
