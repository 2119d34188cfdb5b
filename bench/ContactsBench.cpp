// The cost of delivering solid-contact moments. 1,000 boxes rest on a floor (3D over Bullet, 2D
// over Box2D), settled before timing; each timed iteration is one world step. Argument 0: nobody
// listens, so the world only steps (the tracker sees no solid pair); 1: each box carries a
// component that overrides the stay moment and reads its contacts. The difference divided by the
// library's touching contact points per step (counted from Bullet's manifolds, Box2D's contact
// list) is the delivery cost per contact. A third scene keeps the boxes bouncing (awake, with
// contacts that begin and end) to show enters and exits as well as stays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Seconds per world step, for settling and timed steps alike.
constexpr float kStep = 0.02f;
constexpr int kBoxes = 1000;
// The 3D boxes stand in a grid: 1,000 boxes in 40 columns make 25 rows.
constexpr int kColumns = 40;

// Counts each callback as one moment. Enters and stays also add their contact points; an exit adds
// none.
class Listener3D : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Take(c.contacts.size()); }
    void OnCollisionStay(const engine::Collision& c) override { Take(c.contacts.size()); }
    void OnCollisionExit(const engine::Collision&) override { ++moments; }
    void Take(std::size_t count) {
        ++moments;
        contacts += static_cast<int64_t>(count);
    }
    int64_t moments = 0;
    int64_t contacts = 0;
};

// The 2D twin of Listener3D, with the same counting, so the figures of both benchmarks compare
// directly.
class Listener2D : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Take(c.contacts.size()); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Take(c.contacts.size()); }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++moments; }
    void Take(std::size_t count) {
        ++moments;
        contacts += static_cast<int64_t>(count);
    }
    int64_t moments = 0;
    int64_t contacts = 0;
};

// Sums the counters over all boxes. In a silent run the list stays empty and both sums are 0, so
// the reporting code needs no special case. The pointers are borrowed from the boxes' components.
template <typename Listener>
struct Totals {
    std::vector<Listener*> listeners;
    int64_t Moments() const {
        int64_t n = 0;
        for (const Listener* l : listeners) n += l->moments;
        return n;
    }
    int64_t Contacts() const {
        int64_t n = 0;
        for (const Listener* l : listeners) n += l->contacts;
        return n;
    }
};

// Argument 0: listeners (0 or 1); argument 1: bouncing (0: resting).
void BM_Contacts3D(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    const bool bouncing = state.range(1) != 0;
    // Made before the first GameObject::Create, which is given no world; the physics system is
    // later fetched through World::Current.
    auto world = std::make_unique<engine::World>();
    GameObject* floor = GameObject::Create("Floor");
    // Centred at -0.5 and 1 high, the floor has its top at y = 0.
    floor->transform()->position(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider3D>()->size = Vector3(100, 1, 100);
    Totals<Listener3D> totals;
    std::vector<engine::Rigidbody3D*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = GameObject::Create("Box");
        // Box 85 is in column 5, row 2: x = 7.5 - 30 = -22.5 and z = 3. The grid spans x from -30
        // to 28.5 and z from 0 to 36, inside the floor's 50 to each side.
        box->transform()->position(
            Vector3(1.5f * static_cast<float>(i % kColumns) - 30.0f, 0.5f, 1.5f * static_cast<float>(i / kColumns)));
        box->AddComponent<engine::BoxCollider3D>();
        bodies.push_back(box->AddComponent<engine::Rigidbody3D>());
        // The listener is the only difference between the silent and the listening scene.
        if (listening) totals.listeners.push_back(box->AddComponent<Listener3D>());
    }
    // 50 steps of 0.02 s let the boxes settle for one simulated second.
    for (int i = 0; i < 50; ++i) world->Tick(kStep);
    auto& physics = engine::World::Current().GetOrAddSystem<engine::Physics3DWorld>();
    // Settling has already delivered moments, so the totals so far are kept and subtracted from
    // the final ones.
    const int64_t moments = totals.Moments(), contacts = totals.Contacts();
    std::size_t libraryPoints = 0;
    int64_t steps = 0;
    // Created last, so that building and settling the scene don't count as allocations.
    const bench::AllocationMeter meter;
    // When bouncing, step 0 throws boxes 0, 10, 20 and so on, step 25 throws 1, 11, 21, and step
    // 250 starts again with box 0: 100 boxes each time. The velocity is set before Tick, so it
    // takes effect in that same step.
    for (auto _ : state) {
        // Every 25 steps a tenth of the boxes is thrown up, in turn.
        if (bouncing && steps % 25 == 0)
            for (int i = static_cast<int>(steps / 25 % 10); i < kBoxes; i += 10)
                bodies[static_cast<std::size_t>(i)]->velocity(Vector3(0, 3, 0));
        world->Tick(kStep);
        // Read in silent runs as well, so its cost falls on both sides of the comparison and the
        // point count is there to divide by.
        libraryPoints += physics.solidContactPointCount();
        ++steps;
    }
    const double perStep = static_cast<double>(steps);
    state.counters["allocs/step"] = meter.PerItem(steps);
    state.counters["libraryPoints/step"] = static_cast<double>(libraryPoints) / perStep;
    state.counters["moments/step"] = static_cast<double>(totals.Moments() - moments) / perStep;
    // Contact points the listeners received, to set beside libraryPoints/step; 0 in a silent run.
    state.counters["delivered/step"] = static_cast<double>(totals.Contacts() - contacts) / perStep;
}
// Each pair is listening, then bouncing. {0, 0} and {1, 0} give the resting difference, {0, 1} and
// {1, 1} the bouncing one.
BENCHMARK(BM_Contacts3D)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"listening", "bouncing"})
    ->Unit(benchmark::kMicrosecond);

// Same procedure and counters as the 3D benchmark; the scene differs, with all boxes in a single
// row.
void BM_Contacts2D(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    const bool bouncing = state.range(1) != 0;
    auto world = std::make_unique<engine::World>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->position(Vector3(0, -0.5f, 0));
    // Wide enough for the whole row: it reaches from x = -2000 to 2000.
    floor->AddComponent<engine::BoxCollider2D>()->size = Vector2(4000, 1);
    Totals<Listener2D> totals;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = GameObject::Create("Box");
        // Box 0 stands at x = -750 and box 999 at 1498.5 - 750 = 748.5, with 1.5 between
        // neighbours.
        box->transform()->position(Vector3(1.5f * static_cast<float>(i) - 750.0f, 0.5f, 0));
        box->AddComponent<engine::BoxCollider2D>();
        bodies.push_back(box->AddComponent<engine::Rigidbody2D>());
        if (listening) totals.listeners.push_back(box->AddComponent<Listener2D>());
    }
    for (int i = 0; i < 50; ++i) world->Tick(kStep);
    auto& physics = engine::World::Current().GetOrAddSystem<engine::Physics2DWorld>();
    // Baseline after settling, as in 3D.
    const int64_t moments = totals.Moments(), contacts = totals.Contacts();
    int64_t libraryPoints = 0;
    int64_t steps = 0;
    const bench::AllocationMeter meter;
    // The throwing pattern is that of the 3D loop, so both libraries get the same rhythm of
    // contacts ending and beginning.
    for (auto _ : state) {
        if (bouncing && steps % 25 == 0)
            for (int i = static_cast<int>(steps / 25 % 10); i < kBoxes; i += 10)
                bodies[static_cast<std::size_t>(i)]->velocity(Vector2(0, 3));
        world->Tick(kStep);
        libraryPoints += physics.SolidContactPointCount();
        ++steps;
    }
    // The loop's own step count divides every total, so the figures don't depend on how many
    // iterations the library chose to run.
    const double perStep = static_cast<double>(steps);
    state.counters["allocs/step"] = meter.PerItem(steps);
    state.counters["libraryPoints/step"] = static_cast<double>(libraryPoints) / perStep;
    state.counters["moments/step"] = static_cast<double>(totals.Moments() - moments) / perStep;
    state.counters["delivered/step"] = static_cast<double>(totals.Contacts() - contacts) / perStep;
}
BENCHMARK(BM_Contacts2D)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"listening", "bouncing"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
