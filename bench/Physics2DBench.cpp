// The 2D physics layer's own costs: 1,000 boxes falling onto a floor through the engine's
// components against Box2D stepping the same bodies directly, and trigger delivery with 1,000
// triggers each holding a body.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;
using engine::World;

constexpr float kStep = 0.02f;
constexpr int kBoxes = 1000;
constexpr int kColumns = 40;
constexpr int kSteps = 150;  // three seconds: the pile falls and mostly settles
constexpr float kGravity = -9.81f;

Vector2 BoxPosition(int i) {
    return {1.5f * static_cast<float>(i % kColumns) - 30.0f, 1.0f + 1.5f * static_cast<float>(i / kColumns)};
}

GameObject* Place(Vector2 p) {
    GameObject* object = GameObject::Create("Box");
    object->transform()->position(Vector3(p.x, p.y, 0.0f));
    return object;
}

std::vector<Rigidbody2D*> BuildPile() {
    // Sized before it starts, so that bodies are made in the same order as in the raw pile.
    GameObject* ground = Place({0.0f, -0.5f});
    ground->SetActive(false);
    ground->AddComponent<BoxCollider2D>()->size = {100.0f, 1.0f};
    ground->SetActive(true);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = Place(BoxPosition(i));
        bodies.push_back(box->AddComponent<Rigidbody2D>());
        box->AddComponent<BoxCollider2D>();
    }
    return bodies;
}

// The same bodies the components make: density-1 unit boxes (mass 1), friction 0.4, angular
// damping 0.05, a static floor.
std::vector<b2Body*> BuildRawPile(b2World& world) {
    b2FixtureDef fixture;
    b2PolygonShape shape;
    fixture.shape = &shape;
    fixture.friction = 0.4f;
    fixture.density = 1.0f;

    b2BodyDef floorDef;
    floorDef.position.Set(0.0f, -0.5f);
    shape.SetAsBox(50.0f, 0.5f);
    world.CreateBody(&floorDef)->CreateFixture(&fixture);

    shape.SetAsBox(0.5f, 0.5f);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(BoxPosition(i).x, BoxPosition(i).y);
        def.angularDamping = 0.05f;
        bodies.push_back(world.CreateBody(&def));
        bodies.back()->CreateFixture(&fixture);
    }
    return bodies;
}

// Equal for both runs exactly when they simulated the same thing.
template <typename Bodies, typename PositionOf>
double Checksum(const Bodies& bodies, PositionOf positionOf) {
    double sum = 0.0;
    for (const auto* body : bodies) {
        const auto p = positionOf(body);
        sum += static_cast<double>(p.x) * 3.0 + static_cast<double>(p.y);
    }
    return sum;
}

void BM_FallingBoxes_Components(benchmark::State& state) {
    double allocations = 0.0;
    double checksum = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        const std::vector<Rigidbody2D*> bodies = BuildPile();
        world->Tick(kStep);  // the first step builds the contacts: outside the figure, as for raw
        const bench::AllocationMeter meter;
        state.ResumeTiming();
        for (int i = 1; i < kSteps; ++i) world->Tick(kStep);
        state.PauseTiming();
        allocations = meter.PerItem(kSteps - 1);
        checksum = Checksum(bodies, [](const Rigidbody2D* b) { return b->position(); });
        world.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/step"] = allocations;
    state.counters["checksum"] = checksum;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_FallingBoxes_Components)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FallingBoxes_RawBox2D(benchmark::State& state) {
    double allocations = 0.0;
    double checksum = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, kGravity));
        const std::vector<b2Body*> bodies = BuildRawPile(*world);
        world->Step(kStep, 8, 3);
        const bench::AllocationMeter meter;
        state.ResumeTiming();
        for (int i = 1; i < kSteps; ++i) world->Step(kStep, 8, 3);
        state.PauseTiming();
        allocations = meter.PerItem(kSteps - 1);
        checksum = Checksum(bodies, [](const b2Body* b) { return b->GetPosition(); });
        world.reset();
        state.ResumeTiming();
    }
    state.counters["allocs/step"] = allocations;
    state.counters["checksum"] = checksum;
    state.SetItemsProcessed(state.iterations() * (kSteps - 1));
}
BENCHMARK(BM_FallingBoxes_RawBox2D)->Unit(benchmark::kMillisecond)->MinTime(3.0);

class StayCounter : public engine::Behaviour {
public:
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    long stays = 0;
};

// 1,000 static triggers in a row, each with a floating body inside, all pairs touching every step.
// Argument: whether the triggers' objects carry a component that listens.
void BM_TriggerStay(benchmark::State& state) {
    World world;
    const bool listening = state.range(0) != 0;
    std::vector<StayCounter*> counters;
    for (int i = 0; i < kBoxes; ++i) {
        const Vector2 at(2.0f * static_cast<float>(i % kColumns), 2.0f * static_cast<float>(i / kColumns));
        GameObject* zone = Place(at);
        auto* trigger = zone->AddComponent<BoxCollider2D>();
        trigger->isTrigger(true);
        if (listening) counters.push_back(zone->AddComponent<StayCounter>());
        GameObject* body = Place(at);
        body->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
        body->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    for (int i = 0; i < 5; ++i) world.Tick(kStep);
    auto totalStays = [&counters] {
        long stays = 0;
        for (const StayCounter* counter : counters) stays += counter->stays;
        return stays;
    };
    const long staysBefore = totalStays();
    const bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kStep);
    state.counters["allocs/step"] = meter.PerItem(state.iterations());
    state.counters["stays/step"] =
        static_cast<double>(totalStays() - staysBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_TriggerStay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same bodies without any trigger: the floor of the figures above.
void BM_TriggerStay_BodiesOnly(benchmark::State& state) {
    World world;
    for (int i = 0; i < kBoxes; ++i) {
        const Vector2 at(2.0f * static_cast<float>(i % kColumns), 2.0f * static_cast<float>(i / kColumns));
        GameObject* body = Place(at);
        body->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
        body->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    for (int i = 0; i < 5; ++i) world.Tick(kStep);
    const bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kStep);
    state.counters["allocs/step"] = meter.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_TriggerStay_BodiesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
