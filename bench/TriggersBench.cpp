// Trigger components over busy zones: 1,000 trigger boxes in a 40 x 25 grid (2 units apart, 1
// unit across) and 1,000 kinematic spheres (0.3 radius), one per zone, each sliding along +X at
// 4 units per second and wrapping round the grid, so a sphere crosses a zone every half second
// and the world delivers about 40 enters and 40 exits each step, with about 800 pairs touching
// (a sphere touches a zone over 1.6 of every 2 units). Half of the spheres carry the "Player" tag
// and an enemy contract. One iteration is one frame of exactly one physics step (0.02 s): the
// spheres' moves, the step, the trigger delivery and the components.
//
// The argument says what sits on each zone beside its collider:
//   0  nothing (the engine's trigger books and pair diff alone: no receivers)
//   1  a component that overrides the enter and exit moments and does nothing (delivery to a
//      receiver: the floor under every trigger component)
//   2  TriggerAny3D with one runtime listener on each event
//   3  TriggerTag3D ("Player"), listened to likewise
//   4  TriggerTypeReturn3D (Enemy) keeping _Resault, listened to likewise
//   5  CollisionDetect (ByTag "Player") keeping HitObject, listened to likewise
// The components' own cost is a row's time minus row 1's; row 1 minus row 0 is delivery itself.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"
#include "kit/characters/IDamageble.h"
#include "kit/combat/CollisionDetect.h"
#include "kit/combat/TriggerAny3D.h"
#include "kit/combat/TriggerTag3D.h"
#include "kit/combat/TriggerTypeReturn3D.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuorvelGameKit;

constexpr float kStep = 0.02f;  // seconds: the default fixed step, one per frame here
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kSpacing = 2.0f;  // units between zone centres
constexpr float kSpeed = 4.0f;    // units per second
constexpr float kWidth = kColumns * kSpacing;

// Receives the moments and does nothing: what any trigger component costs before its own work.
class SilentReceiver : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider3D*) override {}
    void OnTriggerExit(engine::Collider3D*) override {}
};

class EnemySide : public engine::Behaviour, public IDamageble {
public:
    void Damage(float) override {}
};

enum class Zone { Plain, Silent, Any, Tag, TypeReturn, Detect };

int64_t raised = 0;

void AddZoneComponent(GameObject* zone, Zone kind) {
    auto note = [] { ++raised; };
    auto noteObject = [](GameObject*) { ++raised; };
    switch (kind) {
        case Zone::Plain:
            break;
        case Zone::Silent:
            zone->AddComponent<SilentReceiver>();
            break;
        case Zone::Any: {
            auto* trigger = zone->AddComponent<TriggerAny3D>();
            trigger->_OnTrggierEnter.AddListener(note);
            trigger->_OnTriggerExit.AddListener(note);
            break;
        }
        case Zone::Tag: {
            auto* trigger = zone->AddComponent<TriggerTag3D>();
            trigger->_TagName.Constance = "Player";
            trigger->_OnTrggierEnter.AddListener(note);
            trigger->_OnTriggerExit.AddListener(note);
            break;
        }
        case Zone::TypeReturn: {
            auto* trigger = zone->AddComponent<TriggerTypeReturn3D>();
            trigger->_OnTrggierEnter.AddListener(noteObject);
            trigger->_OnTriggerExit.AddListener(noteObject);
            break;
        }
        case Zone::Detect: {
            auto* detect = zone->AddComponent<CollisionDetect>();
            detect->_CollisionFilter = CollisionDetect::CollisionFilters::ByTag;
            detect->_TagName = "Player";
            detect->_WiredEventEnter.AddListener(note);
            detect->_WiredEvenyExit.AddListener(note);
            break;
        }
    }
}

class Field {
public:
    explicit Field(Zone kind) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                GameObject* zone = GameObject::Create("Zone");
                zone->transform()->position(Vector3(column * kSpacing, 0, row * kSpacing));
                auto* box = zone->AddComponent<engine::BoxCollider3D>();
                box->isTrigger = true;
                AddZoneComponent(zone, kind);
            }
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject* body = GameObject::Create("Mover");
            const int row = i % kRows;
            // Spread along the rows so that the crossings are spread over the steps.
            const float x = static_cast<float>(i / kRows) * kSpacing + static_cast<float>(row) * 0.08f;
            body->transform()->position(Vector3(x, 0, row * kSpacing));
            body->AddComponent<engine::SphereCollider3D>()->radius = 0.3f;
            body->AddComponent<engine::Rigidbody3D>()->isKinematic = true;
            if (i % 2 == 0) {
                body->tag("Player");
                body->AddComponent<EnemySide>();
            }
            movers_.push_back(body->transform());
        }
    }

    void Move() {
        for (engine::Transform* mover : movers_) {
            Vector3 position = mover->position();
            position.x += kSpeed * kStep;
            if (position.x > kWidth - kSpacing * 0.5f) position.x -= kWidth;
            mover->position(position);
        }
    }

private:
    std::vector<engine::Transform*> movers_;
};

void BM_TriggerZones(benchmark::State& state) {
    engine::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    RegisterKitTypes(registry);
    Field field(static_cast<Zone>(state.range(0)));
    // Two laps of the grid: every pair list and every event's storage reaches its size.
    const int warmUpSteps = static_cast<int>(2.0f * kWidth / kSpeed / kStep);
    for (int i = 0; i < warmUpSteps; ++i) {
        field.Move();
        world.Tick(kStep);
    }
    raised = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        field.Move();
        world.Tick(kStep);
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const auto steps = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(allocations) / steps;
    state.counters["events/step"] = static_cast<double>(raised) / steps;
}
BENCHMARK(BM_TriggerZones)->ArgName("zone")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The components' own work per contact, below the noise of a whole step: one iteration calls the
// enter and then the exit moment of one zone's component (of the same rows 1 to 5) with a
// passing visitor's collider, as the engine's delivery does, cycling over 1,000 zones.
void BM_TriggerMomentPair(benchmark::State& state) {
    engine::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    RegisterKitTypes(registry);
    const auto kind = static_cast<Zone>(state.range(0));
    std::vector<engine::Component*> receivers;
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<engine::BoxCollider3D>()->isTrigger = true;
        AddZoneComponent(zone, kind);
        receivers.push_back(zone->ComponentAt(zone->ComponentCount() - 1));
    }
    GameObject* visitor = GameObject::Create("Mover");
    visitor->tag("Player");
    visitor->AddComponent<EnemySide>();
    auto* collider = visitor->AddComponent<engine::SphereCollider3D>();
    raised = 0;
    std::size_t next = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        engine::Component* receiver = receivers[next];
        receiver->OnTriggerEnter(collider);
        receiver->OnTriggerExit(collider);
        next = next + 1 == receivers.size() ? 0 : next + 1;
    }
    const auto pairs = static_cast<double>(state.iterations());
    state.counters["allocs/pair"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / pairs;
    state.counters["events/pair"] = static_cast<double>(raised) / pairs;
}
BENCHMARK(BM_TriggerMomentPair)->ArgName("zone")->DenseRange(1, 5)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
